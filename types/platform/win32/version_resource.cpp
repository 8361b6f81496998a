// Windows implementation of version resources: the system's own reader. Only Windows code belongs
// in this folder.
#include <windows.h>

#include "types/platform/version_resource.h"

#include <vector>

namespace TypesDll::platform {

// On Windows the system reads version resources itself.
bool systemReadsVersionResources() { return true; }

bool systemFileVersion(const std::filesystem::path& native, std::uint32_t& mostSignificant,
                       std::uint32_t& leastSignificant) {
  if (native.empty()) return false;
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(native.c_str(), &ignored);
  // Zero means the file has no version resource or cannot be read.
  if (size == 0) return false;
  std::vector<unsigned char> block(size);
  if (!::GetFileVersionInfoW(native.c_str(), 0, size, block.data())) return false;
  void* value = nullptr;
  UINT length = 0;
  // The root block "\" holds the VS_FIXEDFILEINFO; a shorter block is refused.
  if (!::VerQueryValueW(block.data(), L"\\", &value, &length) || value == nullptr ||
      length < sizeof(VS_FIXEDFILEINFO)) {
    return false;
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  // The fixed block must carry its signature before its fields are trusted.
  if (fixed->dwSignature != 0xFEEF04BD) return false;
  // The high and low DWORDs of the file version, each holding two 16-bit parts.
  mostSignificant = fixed->dwFileVersionMS;
  leastSignificant = fixed->dwFileVersionLS;
  return true;
}

}  // namespace TypesDll::platform
