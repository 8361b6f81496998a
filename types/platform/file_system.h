#ifndef TYPES_PLATFORM_FILE_SYSTEM_H
#define TYPES_PLATFORM_FILE_SYSTEM_H

// The file system as the library needs it: library path text ('\' separators) turned into native
// paths and back, file facts, opening streams, deletion, copies, access rights, free space and
// the kind of file system a path lies on.

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace TypesDll::platform {

// The native path of library path text; empty (naming nothing) when the text has no native
// equivalent: a drive-letter root where there are no drives, or a zero character.
std::filesystem::path nativePath(std::wstring_view pathText);
// Library path text of a native path: wide, and 8-bit as UTF-8.
std::wstring pathTextFromNative(const std::filesystem::path& native);
// The 8-bit form into a text whose storage is reused (for walks over many entries).
void utf8PathTextFromNative(const std::filesystem::path& native, std::string& pathText);
inline std::string utf8PathTextFromNative(const std::filesystem::path& native) {
  std::string text;
  utf8PathTextFromNative(native, text);
  return text;
}

// Whether the file system takes names that differ only in case for the same file.
bool fileNamesIgnoreCase();

struct FileFacts {
  bool isDirectory = false;
  bool isRegularFile = false;
  unsigned long long size = 0;
  long long modifiedSeconds = 0;      // since 1970-01-01 UTC
  long long modifiedNanoseconds = 0;  // within that second
};
// False when the path names nothing that can be looked at.
bool fileFacts(const std::filesystem::path& native, FileFacts& facts);

// Opens a C stream; answers 0 or the C library's error number. Folders cannot be opened.
int openStream(const std::filesystem::path& native, const char* mode, std::FILE*& stream);
// The size of an open stream from its end position; the position is put back at the start.
bool streamSize(std::FILE* stream, unsigned long long& size);
// Reads exactly `size` bytes at a 64-bit offset.
bool readAt(std::FILE* stream, unsigned long long offset, void* out, std::size_t size);

bool deleteFile(const std::filesystem::path& native);
// Creates a file for binary writing that must not exist yet; answers 0 or the C library's error
// number (EEXIST when the path exists).
int createNewStream(const std::filesystem::path& native, std::FILE*& stream);
// Writes the stream's buffers out and waits until the system has the bytes on disk.
bool flushToDisk(std::FILE* stream);
// Moves a file over another in one step: `to` is either its old self or the whole of `from`,
// never a mixture or missing. A target that the caller may not write is refused, as opening it
// for writing would be. On POSIX the target's permission bits carry over to the new file.
bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);
// Never copies a file onto itself. With failIfExists the target is created exclusively.
bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
              bool failIfExists);
bool allowEveryoneAllAccess(const std::filesystem::path& native);
bool freeSpace(const std::filesystem::path& native, unsigned long long& freeForCaller,
               unsigned long long& total, unsigned long long& totalFree);
// Whether the path (or its nearest existing folder) lies on a network file system.
bool isOnRemoteFileSystem(const std::filesystem::path& native);

// Value of an environment variable that names a path, as a native path (so the wide value of a
// Windows variable is never read through an 8-bit code page).
std::optional<std::filesystem::path> environmentPath(const char* name);
// The user's profile (home) folder; empty when unknown.
std::filesystem::path userProfileFolder();

}  // namespace TypesDll::platform

#endif
