#ifndef TYPES_PLATFORM_BINARY_FILE_H
#define TYPES_PLATFORM_BINARY_FILE_H

// Low-level binary file I/O with 64-bit positions on integer handles, opened in shared mode so
// that other processes may read and write the same file.

#include <chrono>
#include <cstddef>
#include <filesystem>

namespace TypesDll::platform {

enum class BinaryOpenMode {
  ReadOnly,        // an existing file
  ReadWrite,       // an existing file
  CreateOrOpen,    // read-write, created when missing
  CreateTruncate,  // read-write, created when missing, emptied when present
  CreateNew,       // read-write, created; fails when the file exists
  AppendText,      // write-only at the end, created when missing; for text logs
};

// A handle of at least 0, or -1 when the file cannot be opened. New files get read and write
// permission.
int openBinaryFile(const std::filesystem::path& native, BinaryOpenMode mode);
// The same, but an open that another handle refuses only for the moment is tried again for up to
// `patience`: on Windows a sharing violation, as while someone renames or deletes the file (both
// hold it with delete access for a moment) or a scanner reads it. Files without sharing modes
// (POSIX) are never refused that way.
int openBinaryFilePatiently(const std::filesystem::path& native, BinaryOpenMode mode,
                            std::chrono::milliseconds patience);
bool closeBinaryFile(int handle);
// Bytes transferred by one call: 0 at the end of the file, below 0 on failure.
long long readBinaryFile(int handle, void* buffer, std::size_t size);
long long writeBinaryFile(int handle, const void* buffer, std::size_t size);
// Hands everything written so far to the disk (not only to the operating system).
bool flushBinaryFile(int handle);
// The file's length in bytes, or -1.
long long sizeOfBinaryFile(int handle);
// Cuts the file (or lengthens it with zeros) to `size` bytes.
bool truncateBinaryFile(int handle, long long size);
// The new absolute offset, or -1.
long long seekBinaryFile(int handle, long long offset);
long long tellBinaryFile(int handle);

// What tells one file from another, whatever its name: a kept handle still belongs to a path
// when both have the same identity (the file may have been moved or deleted in between).
struct FileIdentity {
  unsigned long long volume = 0;
  unsigned long long file = 0;
  bool operator==(const FileIdentity&) const = default;
};
bool identityOfHandle(int handle, FileIdentity& identity);
bool identityOfPath(const std::filesystem::path& native, FileIdentity& identity);
// The length of the regular file the path names, or -1.
long long sizeOfPath(const std::filesystem::path& native);
// Whether others may still delete, move or replace a file while it is held open here. Where they
// may not (Windows), a handle kept open would block them, so a log closes its file after every
// write.
bool openFilesStayMovable();
// The line end of the platform's text files.
const char* textLineEnd();

}  // namespace TypesDll::platform

#endif
