#ifndef TYPES_STORAGE_BINARY_FILE_CHANNEL_H
#define TYPES_STORAGE_BINARY_FILE_CHANNEL_H

// ORBFileID is a channel to a binary file: raw bytes and length-prefixed texts, little-endian,
// unaligned, without terminators. Its error flag is sticky: after the first failed transfer every
// later Read or Write fails until the channel is opened again, so a caller can run a sequence of
// transfers and test once at the end. Wide texts are UTF-16LE on disk on every platform.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "types/export.h"

namespace TypesDll {

class TYPESDLL_API ORBFileID {
public:
  enum eMode : int {
    ReadOnly = 0,   // an existing file
    ReadWrite = 1,  // an existing file
    CreateNew = 2,  // a new, empty file; an existing one is deleted first
  };

  // Called with false whenever a channel is opened or created. Empty until the host sets it.
  static std::function<void(bool)> _fnSetIoBinErr;

  ORBFileID() = default;

  // Opens read-write, creating the file when missing and emptying it when `truncate`. With a
  // `backupName` buffer (large enough for a path), an existing file is first moved to its backup
  // name, which the buffer receives (or `path` itself when the move failed; empty when there was
  // no file). An open channel is not closed first.
  bool Create(const char* path, char* backupName, bool truncate);
  bool Create(const wchar_t* path, wchar_t* backupName, bool truncate);
  // Closes an open channel, clears the error flag and opens in the given mode. An unknown mode
  // is logged and fails.
  bool Open(const char* path, eMode mode);
  bool Open(const wchar_t* path, eMode mode);
  // Closing a closed channel is logged and answers false.
  bool Close();

  // Exactly `size` bytes. A read that reaches the end of the file fails and sets the error flag.
  bool Read(void* buffer, int size);
  bool Write(const void* buffer, std::size_t size);

  // A 32-bit count, then the units: bytes, or UTF-16 code units for wide text. A text cut short
  // by the end of the file fails and holds the whole units that arrived.
  bool Read(std::string& text);
  bool Write(const std::string& text);
  bool Read(std::wstring& text);
  bool Write(const std::wstring& text);
  // Zero-terminated texts in the same layout; a null pointer is written as an empty text and
  // read back as an array holding only the terminator.
  bool Read(std::shared_ptr<char>& text);
  bool Write(const std::shared_ptr<char>& text);
  bool Read(std::shared_ptr<wchar_t>& text);
  bool Write(const std::shared_ptr<wchar_t>& text);

  // Exactly `size` bytes into `bytes`. The text grows as data arrives, so a size that a damaged
  // file claims is never allocated before the data is there; on failure it holds what arrived.
  bool ReadBytes(std::string& bytes, std::size_t size);

  // The current byte offset, or -1 (with the error flag set when the system fails).
  long long GetCurrentPosition() const;
  // True when the error flag is not set afterwards; an earlier error is not cleared.
  bool SetPosition(long long offset);

  // Takes over a handle of the low-level I/O; the error flag is not touched.
  ORBFileID& operator=(int handle) {
    _nFileID = handle;
    return *this;
  }

  int handle() const { return _nFileID; }
  bool hasError() const { return error_; }
  bool isOpen() const { return _nFileID != -1; }

private:
  bool openWith(const std::wstring& path, eMode mode, const char* location);
  bool readCount(std::size_t unitSize, std::uint32_t& count);
  // Read with the count of bytes that arrived before a failure.
  bool readInto(unsigned char* out, std::size_t size, std::size_t& arrived);

  int _nFileID = -1;
  mutable bool error_ = false;
};

// A process-wide channel for the host's use; the library itself does not use it.
TYPESDLL_API extern ORBFileID actFileId;

}  // namespace TypesDll

#endif
