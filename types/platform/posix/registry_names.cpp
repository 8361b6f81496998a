// POSIX implementation of the comparison form of registry names. Only POSIX code belongs in this
// folder.
#include "types/platform/posix/registry_names.h"

#include "types/base/detail/unicode.h"
#include "types/platform/registry_name_case.h"

namespace TypesDll::platform::registry::detail {

std::string foldedName(std::wstring_view name) {
  std::wstring upper;
  upper.reserve(name.size());
  for (const wchar_t c : name) {
    // The registry compares UTF-16 units; the units of a pair (beyond U+FFFF) have no case.
    const auto code = static_cast<std::make_unsigned_t<wchar_t>>(c);
    upper.push_back(code <= 0xFFFF ? static_cast<wchar_t>(registryUpperCase(static_cast<char16_t>(code)))
                                   : c);
  }
  std::string bytes = TypesDll::detail::encodeUtf16le(upper);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

}  // namespace TypesDll::platform::registry::detail
