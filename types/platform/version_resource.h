#ifndef TYPES_PLATFORM_VERSION_RESOURCE_H
#define TYPES_PLATFORM_VERSION_RESOURCE_H

// The fixed file version in an executable's version resource, where the system reads version
// resources itself. Elsewhere the library reads the file format on its own.

#include <cstdint>
#include <filesystem>

namespace TypesDll::platform {

// Whether the system has a reader of version resources.
bool systemReadsVersionResources();

// The two 32-bit halves of the fixed file version; false when the file has no version resource
// that the system can read (or the system has no reader).
bool systemFileVersion(const std::filesystem::path& native, std::uint32_t& mostSignificant,
                       std::uint32_t& leastSignificant);

}  // namespace TypesDll::platform

#endif
