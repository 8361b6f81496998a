// Version resources of Windows executables and libraries: the system reads them where it can,
// the library's own reader of the file format does elsewhere and for images in memory.
#include "types/files/file_version.h"

#include <cstring>

#include "types/files/detail/path_reading.h"
#include "types/files/detail/pe_version.h"
#include "types/files/path.h"
#include "types/platform/file_system.h"
#include "types/platform/version_resource.h"

namespace TypesDll {
namespace {

class MemorySource : public files_detail::ByteSource {
public:
  MemorySource(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

  bool read(std::uint64_t offset, void* out, std::size_t size) const override {
    if (data_ == nullptr || offset > size_ || size > size_ - offset) return false;
    if (size > 0) std::memcpy(out, data_ + offset, size);
    return true;
  }

private:
  const unsigned char* data_;
  std::size_t size_;
};

// Reads only the parts of the file that the reader asks for: executables can be large.
class StreamSource : public files_detail::ByteSource {
public:
  StreamSource(std::FILE* stream, unsigned long long size) : stream_(stream), size_(size) {}

  bool read(std::uint64_t offset, void* out, std::size_t size) const override {
    if (offset > size_ || size > size_ - offset) return false;
    return size == 0 || platform::readAt(stream_, offset, out, size);
  }

private:
  std::FILE* stream_;
  unsigned long long size_;
};

}  // namespace

std::string fileVersionFromImage(const unsigned char* image, std::size_t size) {
  try {
    const auto version = files_detail::readFixedVersion(MemorySource(image, size));
    return version ? files_detail::versionText(*version) : std::string();
  } catch (...) {
    return {};
  }
}

std::string File::get_version(const std::wstring& path) {
  const std::filesystem::path native = files_detail::nativeOf(path);
  if (platform::systemReadsVersionResources()) {
    files_detail::FixedVersion version;
    return platform::systemFileVersion(native, version.mostSignificant, version.leastSignificant)
               ? files_detail::versionText(version)
               : std::string();
  }
  std::FILE* stream = nullptr;
  if (platform::openStream(native, "rb", stream) != 0) return {};
  std::string text;
  try {
    unsigned long long size = 0;
    if (platform::streamSize(stream, size)) {
      const auto version = files_detail::readFixedVersion(StreamSource(stream, size));
      if (version) text = files_detail::versionText(*version);
    }
  } catch (...) {
    text.clear();
  }
  std::fclose(stream);
  return text;
}

}  // namespace TypesDll
