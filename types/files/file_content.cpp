// Whole-file loading and saving, appending, opening streams and comparing contents.
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "types/core/utf16le.h"
#include "types/files/detail/path_reading.h"
#include "types/files/path.h"
#include "types/platform/binary_file.h"
#include "types/platform/file_system.h"
#include "types/platform/whole_file.h"

namespace TypesDll {

using namespace files_detail;

namespace {

// Opens the file in binary mode, sizes it and reads at most `limit` bytes, where 0 means the whole
// file. For example, limit 100 on a 1000-byte file reads 100 bytes and succeeds with size 100. The
// caller owns `data` and must std::free it even when false is returned, since a short read still
// leaves the buffer allocated.
bool loadBytes(const std::filesystem::path& native, unsigned char*& data,
               unsigned long long& size, unsigned long long limit) {
  data = nullptr;
  size = 0;
  std::FILE* stream = nullptr;
  if (platform::openStream(native, "rb", stream) != 0) return false;
  unsigned long long wanted = 0;
  bool ok = platform::streamSize(stream, wanted);
  if (ok) {
    if (limit != 0 && limit < wanted) wanted = limit;
    // The buffer is one byte larger than the content, so a size of SIZE_MAX would wrap the
    // allocation size to 0.
    if (wanted >= static_cast<unsigned long long>(SIZE_MAX)) ok = false;
  }
  if (ok) {
    data = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(wanted) + 1));
    ok = data != nullptr;
  }
  if (ok) {
    // The file may shrink while it is read: what arrived is kept and the answer is false.
    size = std::fread(data, 1, static_cast<std::size_t>(wanted), stream);
    // The extra byte allocated above holds a terminating zero, so the buffer can also be read as a
    // C string.
    data[size] = 0;
    ok = size == wanted;
  }
  std::fclose(stream);
  return ok;
}

// Copies the bytes into `text` and frees the buffer on every path, including when assign throws.
// On any failure `text` stays empty, because the copy is made only after a complete read.
bool loadText(const std::filesystem::path& native, std::string& text, unsigned long long limit) {
  text.clear();
  unsigned char* data = nullptr;
  unsigned long long size = 0;
  const bool ok = loadBytes(native, data, size, limit);
  try {
    if (ok) text.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
  } catch (...) {
    std::free(data);
    return false;
  }
  std::free(data);
  return ok;
}

bool loadWide(const std::filesystem::path& native, std::wstring& text, unsigned long long limit) {
  text.clear();
  std::string bytes;
  // The limit counts wide characters, each of two bytes in UTF-16LE, so limit 10 reads 20 bytes. A
  // limit above half the largest value would overflow when doubled, so it becomes 0, which means
  // no limit.
  const unsigned long long byteLimit = limit > ~0ULL / 2 ? 0 : limit * 2;
  const bool ok = loadText(native, bytes, byteLimit);
  if (!ok) return false;
  try {
    text = Convert::UTF16LEToWide(bytes);
  } catch (...) {
    return false;
  }
  return true;
}

template <typename Path>
bool saveBytes(const Path& path, const unsigned char* data, unsigned long long size,
               bool overwrite) {
  // An empty path fails, and so does a null buffer with a nonzero size; size 0 with null data
  // writes an empty file.
  if (path.empty() || (size > 0 && data == nullptr)) return false;
  // writeWhole takes a size_t, so a size beyond SIZE_MAX cannot be passed without truncation.
  if (size > static_cast<unsigned long long>(SIZE_MAX)) return false;
  if (!overwrite && File::is_exists(path)) return false;
  // Written whole or not at all: the previous file stays as it was until the new one is complete
  // on the disk; without overwrite the file is created exclusively, so a file that appears in the
  // meantime is not replaced either.
  return platform::saveFileWhole(nativeOf(path), overwrite, [&](int handle) {
    return platform::writeWhole(handle, data, static_cast<std::size_t>(size));
  });
}

template <typename Path>
bool saveWide(const Path& path, const std::wstring& text, bool overwrite) {
  // Encodes the text to UTF-16LE bytes first; an exception while encoding fails the save before
  // anything is touched on disk.
  std::string bytes;
  try {
    bytes = Convert::WideToUTF16LE(text);
  } catch (...) {
    return false;
  }
  return saveBytes(path, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                   overwrite);
}

}  // namespace

// Each load_file overload only converts the path to its native form and shares one loader, so
// narrow and wide paths behave alike.
bool File::load_file(const std::string& path, unsigned char*& data, unsigned long long& size,
                     unsigned long long limit) {
  return loadBytes(nativeOf(path), data, size, limit);
}

bool File::load_file(const std::wstring& path, unsigned char*& data, unsigned long long& size,
                     unsigned long long limit) {
  return loadBytes(nativeOf(path), data, size, limit);
}

bool File::load_file(const std::string& path, std::string& text, unsigned long long limit) {
  return loadText(nativeOf(path), text, limit);
}

bool File::load_file(const std::wstring& path, std::string& text, unsigned long long limit) {
  return loadText(nativeOf(path), text, limit);
}

bool File::load_file(const std::string& path, std::wstring& text, unsigned long long limit) {
  return loadWide(nativeOf(path), text, limit);
}

bool File::load_file(const std::wstring& path, std::wstring& text, unsigned long long limit) {
  return loadWide(nativeOf(path), text, limit);
}

bool File::save_to_file(const std::string& path, const unsigned char* data,
                        unsigned long long size, bool overwrite) {
  return saveBytes(path, data, size, overwrite);
}

bool File::save_to_file(const std::wstring& path, const unsigned char* data,
                        unsigned long long size, bool overwrite) {
  return saveBytes(path, data, size, overwrite);
}

bool File::save_to_file(const std::string& path, const std::string& text, bool overwrite) {
  return saveBytes(path, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                   overwrite);
}

bool File::save_to_file(const std::wstring& path, const std::string& text, bool overwrite) {
  return saveBytes(path, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                   overwrite);
}

bool File::save_to_file(const std::string& path, const std::wstring& text, bool overwrite) {
  return saveWide(path, text, overwrite);
}

bool File::save_to_file(const std::wstring& path, const std::wstring& text, bool overwrite) {
  return saveWide(path, text, overwrite);
}

// The text goes to the end of the file instead of rewriting it whole: the bytes are the same, and
// a failure half-way cannot lose what the file already held; what was added is taken back.
bool File::append_to_file(const std::string& path, const std::string& text, unsigned long long) {
  if (path.empty()) return false;
  const std::filesystem::path native = nativeOf(path);
  // A file this call creates is removed again when the text cannot be written.
  int handle = platform::openBinaryFile(native, platform::BinaryOpenMode::CreateNew);
  const bool created = handle != -1;
  if (!created) handle = platform::openBinaryFile(native, platform::BinaryOpenMode::AppendText);
  if (handle == -1) return false;
  // A negative size means the size could not be read, and nothing is written then.
  const long long existing = platform::sizeOfBinaryFile(handle);
  bool ok = existing >= 0;
  if (ok) {
    // A newline separates the new text from existing content only. Appending "x" to a file holding
    // "hello" gives "hello\nx", while appending it to an empty or new file gives "x".
    const std::string added = existing > 0 ? '\n' + text : text;
    ok = platform::appendWhole(handle, added.data(), added.size());
  }
  // The handle is closed on every path, and a failed close also makes the call fail.
  ok = platform::closeBinaryFile(handle) && ok;
  if (!ok && created) platform::deleteFile(native);
  return ok;
}

// A null mode answers EFAULT and a null stream pointer answers EINVAL; otherwise *stream is reset
// and the platform's open result is returned, 0 on success.
int File::open_file(std::FILE** stream, const std::string& path, const char* mode) {
  if (mode == nullptr) return EFAULT;
  if (stream == nullptr) return EINVAL;
  *stream = nullptr;
  return platform::openStream(nativeOf(path), mode, *stream);
}

// Both files are loaded whole as bytes. When either cannot be read the answer is false, so two
// missing files never compare equal.
bool File::compare_content(const std::string& a, const std::string& b) {
  std::string first;
  std::string second;
  if (!load_file(a, first) || !load_file(b, second)) return false;
  return first == second;
}

}  // namespace TypesDll
