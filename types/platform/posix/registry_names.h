#ifndef TYPES_PLATFORM_POSIX_REGISTRY_NAMES_H
#define TYPES_PLATFORM_POSIX_REGISTRY_NAMES_H

// Comparison form of the registry store's key and value names (POSIX store only).

#include <string>
#include <string_view>

namespace TypesDll::platform::registry::detail {

// The name upper-cased as the registry compares names (registry_name_case.h), as UTF-16
// big-endian bytes: compared byte by byte they order like UTF-16 units, the order in which the
// registry lists subkeys.
std::string foldedName(std::wstring_view name);

}  // namespace TypesDll::platform::registry::detail

#endif
