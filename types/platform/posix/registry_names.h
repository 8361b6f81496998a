#ifndef TYPES_PLATFORM_POSIX_REGISTRY_NAMES_H
#define TYPES_PLATFORM_POSIX_REGISTRY_NAMES_H

// Comparison form of the registry store's key and value names (POSIX store only).

#include <string>
#include <string_view>

namespace TypesDll::platform::registry::detail {

// The simple upper-case mapping of one code point, for the scripts whose letters have case in
// everyday Western, Central and Eastern European text (Latin, Greek, Cyrillic, Armenian) and a
// few symbol ranges; every other character maps to itself. The mapping is fixed here rather than
// taken from the C library's locale, so every process compares names the same way.
char32_t upperCase(char32_t c);

// The upper-cased name as UTF-16 big-endian bytes: compared byte by byte they order like UTF-16
// units, the order in which the registry lists subkeys.
std::string foldedName(std::wstring_view name);

}  // namespace TypesDll::platform::registry::detail

#endif
