/*
 * Reads and writes a binary file through a platform handle. Create and Open set _nFileID, which is
 * -1 when no file is open, and Close releases the handle. Read and Write move raw bytes or
 * length-prefixed texts. A text is stored as a 4-byte little-endian count followed by its body:
 * narrow texts as their bytes, wide texts as UTF-16LE with the count in 16-bit units. Once a
 * transfer or a position query fails, error_ stays set, and later non-empty reads and writes fail
 * until Open or a successful Create clears it. The host's _fnSetIoBinErr hook receives false
 * whenever a file is opened or created.
 */
#include "types/storage/binary_file_channel.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "types/core/convert.h"
#include "types/base/detail/unicode.h"
#include "types/files/path.h"
#include "types/log/error_log.h"
#include "types/platform/binary_file.h"
#include "types/files/native_path.h"

namespace TypesDll {

std::function<void(bool)> ORBFileID::_fnSetIoBinErr;
ORBFileID actFileId;

namespace {

// Counts at or beyond these cannot be real texts.
constexpr std::uint32_t kMaxTextBytes = 0x80000000u;
// Texts are read in pieces of this size, so a damaged count fails at the end of the file instead
// of first allocating what it claims.
constexpr std::size_t kReadPiece = 1 << 20;

// Passes false to the host's error hook, when one is assigned, each time a file is opened or
// created.
void announceOpen() {
  if (ORBFileID::_fnSetIoBinErr) ORBFileID::_fnSetIoBinErr(false);
}

template <typename Char>
std::size_t terminatedLength(const Char* text) {
  // A null pointer counts as empty, so writing a null text stores a count of 0.
  if (!text) return 0;
  std::size_t length = 0;
  while (text[length] != Char(0)) ++length;
  return length;
}

template <typename Char>
void copyTerminated(Char* target, const std::basic_string<Char>& text) {
  std::copy(text.begin(), text.end(), target);
  target[text.size()] = Char(0);
}

}  // namespace

namespace {

// Moves an existing file aside to its backup name, which `backupName` receives. False when the
// file exists and could not be moved: it must then not be emptied, or its content would be lost
// with no backup.
template <typename Char>
bool moveAside(const Char* path, Char* backupName) {
  // Emptied first, so the caller sees an empty name when there was no file to move.
  backupName[0] = Char(0);
  const std::basic_string<Char> file(path);
  if (!File::is_exists(file)) return true;
  const std::basic_string<Char> backup = File::makeBackupFileName(file);
  const bool moved = File::unix_rename_file(file, backup);
  // When the move fails, the buffer receives the original file name instead of a backup name.
  copyTerminated(backupName, moved ? backup : file);
  return moved;
}

int createHandle(const std::filesystem::path& native, bool truncate) {
  // With truncate set, an existing file is emptied; otherwise its content is kept and the file is
  // created only when missing.
  return platform::openBinaryFile(
      native,
      truncate ? platform::BinaryOpenMode::CreateTruncate : platform::BinaryOpenMode::CreateOrOpen);
}

}  // namespace

// Without a backup buffer, an existing file is opened in place. A null path returns false without
// touching _nFileID. A failed move leaves the channel closed and the file untouched.
bool ORBFileID::Create(const char* path, char* backupName, bool truncate) {
  if (!path) return false;
  if (backupName && !moveAside(path, backupName)) {
    _nFileID = -1;
    return false;
  }
  return adoptCreated(createHandle(pathTextToNative(std::string(path)), truncate));
}

bool ORBFileID::Create(const wchar_t* path, wchar_t* backupName, bool truncate) {
  if (!path) return false;
  if (backupName && !moveAside(path, backupName)) {
    _nFileID = -1;
    return false;
  }
  return adoptCreated(createHandle(pathTextToNative(path), truncate));
}

// error_ is cleared only on success, so a failed create keeps the channel's earlier error state.
bool ORBFileID::adoptCreated(int handle) {
  _nFileID = handle;
  if (_nFileID == -1) return false;
  error_ = false;
  announceOpen();
  return true;
}

// The narrow path is taken as UTF-8 and converted to UTF-16. The last argument identifies this
// call site in the error log.
bool ORBFileID::Open(const char* path, eMode mode) {
  return openWith(Convert::UTF8ToUTF16(path), mode,
                  "B5E89FDB-5E2A-4C69-8A10-A7E5DF59D315");
}

bool ORBFileID::Open(const wchar_t* path, eMode mode) {
  // A null path is passed on as an empty path.
  return openWith(path ? std::wstring(path) : std::wstring(), mode,
                  "B5E89FDB-5E2A-4C69-8A10-A7E5DF59D316");
}

bool ORBFileID::openWith(const std::wstring& path, eMode mode, const char* location) {
  // A handle already held is closed first. error_ is then reset before the mode is tried, so a
  // failed open leaves error_ false and _nFileID at -1.
  if (_nFileID != -1) {
    platform::closeBinaryFile(_nFileID);
    _nFileID = -1;
  }
  error_ = false;
  announceOpen();
  const std::filesystem::path native = pathTextToNative(path);
  switch (mode) {
    case ReadOnly:
      _nFileID = platform::openBinaryFile(native, platform::BinaryOpenMode::ReadOnly);
      break;
    case ReadWrite:
      _nFileID = platform::openBinaryFile(native, platform::BinaryOpenMode::ReadWrite);
      break;
    case CreateNew:
      if (File::is_exists(path)) File::delete_file(path);
      // Emptied as well, so the new file is empty even when the old one could not be deleted.
      _nFileID = platform::openBinaryFile(native, platform::BinaryOpenMode::CreateTruncate);
      break;
    default:
      // An unknown mode is logged under the caller's location and leaves the channel closed.
      LogErrorForMorvik(Log::ThemeBinaryFile, Log::LocationID(location),
                        Log::kAlwaysWriteFlag | Log::PriorityHighest, "");
      return false;
  }
  return _nFileID != -1;
}

bool ORBFileID::Close() {
  // A second Close logs an error and returns false.
  if (_nFileID == -1) {
    LogError("ORBFileID::Close - _nFileID is -1 !");
    return false;
  }
  const bool closed = platform::closeBinaryFile(_nFileID);
  // The handle is forgotten even when the platform reports that the close failed.
  _nFileID = -1;
  return closed;
}

bool ORBFileID::Read(void* buffer, int size) {
  // A size of 0 succeeds even on a failed channel. A negative size marks the channel failed.
  if (size == 0) return true;
  if (size < 0) {
    error_ = true;
    return false;
  }
  std::size_t arrived = 0;
  return readInto(static_cast<unsigned char*>(buffer), static_cast<std::size_t>(size), arrived);
}

bool ORBFileID::readInto(unsigned char* out, std::size_t size, std::size_t& arrived) {
  arrived = 0;
  if (error_) return false;
  // Loops because the platform may deliver fewer bytes than asked. A result of 0 (end of file) or
  // below is a failure. `arrived` tells the caller how much landed before the failure: asking for
  // 10 bytes with 6 left gives 6 and false.
  while (arrived < size) {
    const long long got = platform::readBinaryFile(_nFileID, out + arrived, size - arrived);
    if (got <= 0) {
      error_ = true;
      return false;
    }
    arrived += static_cast<std::size_t>(got);
  }
  return true;
}

bool ORBFileID::Write(const void* buffer, std::size_t size) {
  if (size == 0) return true;
  if (error_) return false;
  const auto* in = static_cast<const unsigned char*>(buffer);
  // The same partial-transfer loop as readInto. A zero-byte write counts as failure, so the loop
  // cannot spin forever.
  while (size > 0) {
    const long long written = platform::writeBinaryFile(_nFileID, in, size);
    if (written <= 0) {
      error_ = true;
      return false;
    }
    in += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool ORBFileID::readCount(std::size_t unitSize, std::uint32_t& count) {
  count = 0;
  unsigned char bytes[4];
  if (!Read(bytes, 4)) return false;
  // Assembled byte by byte, so the format does not depend on the machine's byte order. bytes[3] is
  // widened to unsigned 32 bits before the shift, because shifting an int by 24 can overflow.
  count = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
  // The limit is divided by the unit size. A wide count of 0x40000000 units (2^31 bytes) is
  // refused, and so is a narrow count of 0x80000000.
  if (count >= kMaxTextBytes / unitSize) {
    error_ = true;
    return false;
  }
  return true;
}

bool ORBFileID::ReadBytes(std::string& bytes, std::size_t size) {
  bytes.clear();
  // Example: asking for 3 MiB with 2.5 MiB left reads two full pieces and half of the third, then
  // returns false with 2.5 MiB kept.
  while (bytes.size() < size) {
    const std::size_t piece = std::min(kReadPiece, size - bytes.size());
    const std::size_t at = bytes.size();
    bytes.resize(at + piece);
    std::size_t arrived = 0;
    if (!readInto(reinterpret_cast<unsigned char*>(bytes.data() + at), piece, arrived)) {
      bytes.resize(at + arrived);
      return false;
    }
  }
  return true;
}

namespace {

// The little-endian mirror of readCount.
bool writeCount(ORBFileID& channel, std::uint32_t count) {
  const unsigned char bytes[4] = {static_cast<unsigned char>(count),
                                  static_cast<unsigned char>(count >> 8),
                                  static_cast<unsigned char>(count >> 16),
                                  static_cast<unsigned char>(count >> 24)};
  return channel.Write(bytes, 4);
}

bool writeWide(ORBFileID& channel, std::wstring_view text) {
  // The count is in UTF-16 units, not characters: a character outside the Basic Multilingual Plane
  // takes two units and four bytes.
  const std::size_t units = TypesDll::detail::utf16UnitCount(text);
  std::string bytes(units * 2, '\0');
  TypesDll::detail::writeUtf16le(text, reinterpret_cast<unsigned char*>(bytes.data()));
  const bool countWritten = writeCount(channel, static_cast<std::uint32_t>(units));
  return countWritten && channel.Write(bytes.data(), bytes.size());
}

std::wstring wideOf(const std::string& utf16le) {
  // An odd trailing byte is dropped by the halving.
  return TypesDll::detail::decodeUtf16le(reinterpret_cast<const unsigned char*>(utf16le.data()),
                                         utf16le.size() / 2);
}

}  // namespace

bool ORBFileID::Write(const std::string& text) {
  // The count is the byte count. Zero bytes inside the text are written like any others.
  const bool countWritten = writeCount(*this, static_cast<std::uint32_t>(text.size()));
  return countWritten && Write(text.data(), text.size());
}

bool ORBFileID::Write(const std::wstring& text) { return writeWide(*this, text); }

bool ORBFileID::Write(const std::shared_ptr<char>& text) {
  // Only the part before the first zero char is stored.
  const std::size_t length = terminatedLength(text.get());
  const bool countWritten = writeCount(*this, static_cast<std::uint32_t>(length));
  return countWritten && Write(text.get(), length);
}

bool ORBFileID::Write(const std::shared_ptr<wchar_t>& text) {
  return writeWide(*this, std::wstring_view(text.get(), terminatedLength(text.get())));
}

// When the body read fails, text still receives the bytes that arrived. Only a failed count leaves
// text unchanged.
bool ORBFileID::Read(std::string& text) {
  std::uint32_t count;
  if (!readCount(1, count)) return false;
  std::string bytes;
  const bool read = ReadBytes(bytes, count);
  text = std::move(bytes);
  return read;
}

bool ORBFileID::Read(std::wstring& text) {
  std::uint32_t count;
  if (!readCount(2, count)) return false;
  std::string bytes;
  const bool read = ReadBytes(bytes, std::size_t(count) * 2);
  // Partial bytes are decoded too, so after a failure text holds whatever arrived.
  text = wideOf(bytes);
  return read;
}

bool ORBFileID::Read(std::shared_ptr<char>& text) {
  std::uint32_t count;
  if (!readCount(1, count)) return false;
  std::string bytes;
  const bool read = ReadBytes(bytes, count);
  // Unlike the std::string reader, this one gives an empty text when the body read fails.
  if (!read) bytes.clear();
  // Allocated with room for a terminator and freed with delete[] through the deleter.
  std::shared_ptr<char> array(new char[bytes.size() + 1], std::default_delete<char[]>());
  copyTerminated(array.get(), bytes);
  text = std::move(array);
  return read;
}

bool ORBFileID::Read(std::shared_ptr<wchar_t>& text) {
  std::uint32_t count;
  if (!readCount(2, count)) return false;
  std::string bytes;
  const bool read = ReadBytes(bytes, std::size_t(count) * 2);
  // A failed body read gives an empty, terminated text, as in the narrow version.
  const std::wstring wide = read ? wideOf(bytes) : std::wstring();
  std::shared_ptr<wchar_t> array(new wchar_t[wide.size() + 1], std::default_delete<wchar_t[]>());
  copyTerminated(array.get(), wide);
  text = std::move(array);
  return read;
}

long long ORBFileID::GetCurrentPosition() const {
  // A failed channel answers -1 without asking the platform, and a failing tell marks the channel
  // failed.
  if (error_) return -1;
  const long long position = platform::tellBinaryFile(_nFileID);
  if (position < 0) {
    error_ = true;
    return -1;
  }
  return position;
}

bool ORBFileID::SetPosition(long long offset) {
  // Seeks even on a failed channel, but answers false while error_ stays set.
  if (platform::seekBinaryFile(_nFileID, offset) < 0) error_ = true;
  return !error_;
}

}  // namespace TypesDll
