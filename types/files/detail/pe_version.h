#ifndef TYPES_FILES_DETAIL_PE_VERSION_H
#define TYPES_FILES_DETAIL_PE_VERSION_H

// Reader of the version resource of PE images (Windows executables and libraries) over any
// source of bytes. Every read is checked against the source's size.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace TypesDll::files_detail {

class ByteSource {
public:
  virtual ~ByteSource() = default;
  // Exactly `size` bytes at `offset`, or false when they are not all there.
  virtual bool read(std::uint64_t offset, void* out, std::size_t size) const = 0;
};

struct FixedVersion {
  std::uint32_t mostSignificant = 0;
  std::uint32_t leastSignificant = 0;
};

std::optional<FixedVersion> readFixedVersion(const ByteSource& source);
// Four decimal numbers joined by '.'.
std::string versionText(const FixedVersion& version);

}  // namespace TypesDll::files_detail

#endif
