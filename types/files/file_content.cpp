// Whole-file loading and saving, appending, opening streams, comparing and searching contents.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <regex>

#include "types/core/utf16le.h"
#include "types/files/detail/path_reading.h"
#include "types/files/path.h"
#include "types/platform/file_system.h"

namespace TypesDll {

using namespace files_detail;

namespace {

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
    if (wanted >= static_cast<unsigned long long>(SIZE_MAX)) ok = false;
  }
  if (ok) {
    data = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(wanted) + 1));
    ok = data != nullptr;
  }
  if (ok) {
    // The file may shrink while it is read: what arrived is kept and the answer is false.
    size = std::fread(data, 1, static_cast<std::size_t>(wanted), stream);
    data[size] = 0;
    ok = size == wanted;
  }
  std::fclose(stream);
  return ok;
}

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

bool writeAll(std::FILE* stream, const unsigned char* data, unsigned long long size) {
  while (size > 0) {
    const std::size_t chunk =
        static_cast<std::size_t>(size > (1ULL << 30) ? (1ULL << 30) : size);
    if (std::fwrite(data, 1, chunk, stream) != chunk) return false;
    data += chunk;
    size -= chunk;
  }
  return true;
}

template <typename Path>
bool saveBytes(const Path& path, const unsigned char* data, unsigned long long size,
               bool overwrite) {
  if (path.empty() || (size > 0 && data == nullptr)) return false;
  if (!overwrite && File::is_exists(path)) return false;
  std::FILE* stream = nullptr;
  // Without overwrite the file is created exclusively, so a file that appears in the meantime is
  // not replaced either.
  if (platform::openStream(nativeOf(path), overwrite ? "wb" : "wbx", stream) != 0) return false;
  bool ok = writeAll(stream, data, size);
  ok = std::fflush(stream) == 0 && ok;
  ok = std::fclose(stream) == 0 && ok;
  return ok;
}

template <typename Path>
bool saveWide(const Path& path, const std::wstring& text, bool overwrite) {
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
// a failure half-way cannot lose what the file already held.
bool File::append_to_file(const std::string& path, const std::string& text, unsigned long long) {
  if (path.empty()) return false;
  std::FILE* stream = nullptr;
  if (platform::openStream(nativeOf(path), "ab", stream) != 0) return false;
  unsigned long long existing = 0;
  bool ok = platform::streamSize(stream, existing);
  if (ok && existing > 0) ok = std::fputc('\n', stream) != EOF;
  if (ok) ok = writeAll(stream, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  ok = std::fclose(stream) == 0 && ok;
  return ok;
}

int File::open_file(std::FILE** stream, const std::string& path, const char* mode) {
  if (mode == nullptr) return EFAULT;
  if (stream == nullptr) return EINVAL;
  *stream = nullptr;
  return platform::openStream(nativeOf(path), mode, *stream);
}

bool File::compare_content(const std::string& a, const std::string& b) {
  std::string first;
  std::string second;
  if (!load_file(a, first) || !load_file(b, second)) return false;
  return first == second;
}

bool File::is_contains(const std::string& path, const std::string& expression,
                       unsigned long long limit) {
  std::string content;
  if (!load_file(path, content, limit)) return false;
  const std::size_t end = content.find('\0');
  if (end != std::string::npos) content.resize(end);
  try {
    const std::regex pattern(expression, std::regex::ECMAScript);
    return std::regex_search(content, pattern);
  } catch (...) {
    return false;
  }
}

}  // namespace TypesDll
