// POSIX has no reader of Windows version resources; the library reads the file format itself.
// Only POSIX code belongs in this folder.
#include "types/platform/version_resource.h"

namespace TypesDll::platform {

bool systemReadsVersionResources() { return false; }

bool systemFileVersion(const std::filesystem::path&, std::uint32_t&, std::uint32_t&) {
  return false;
}

}  // namespace TypesDll::platform
