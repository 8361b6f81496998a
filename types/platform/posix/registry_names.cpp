// POSIX implementation of the comparison form of registry names. Only POSIX code belongs in this
// folder.
#include "types/platform/posix/registry_names.h"

#include "types/base/detail/unicode.h"

namespace TypesDll::platform::registry::detail {

namespace {

// In ranges of alternating capital and small letters, the small one sits at the odd (or even)
// code point right after its capital.
char32_t pairUpper(char32_t c, bool capitalIsEven) {
  const bool isEven = (c % 2) == 0;
  return isEven == capitalIsEven ? c : c - 1;
}

}  // namespace

char32_t upperCase(char32_t c) {
  if (c < 0x80) return (c >= U'a' && c <= U'z') ? c - 0x20 : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x131) return U'I';
    if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x178) return c;
    if (c == 0x17F) return U'S';
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return pairUpper(c, false);
    return pairUpper(c, true);
  }
  if (c >= 0x180 && c <= 0x24F) {
    if (c >= 0x1CD && c <= 0x1DC) return pairUpper(c, false);
    if ((c >= 0x1DE && c <= 0x1EF) || (c >= 0x1F8 && c <= 0x21F) || (c >= 0x222 && c <= 0x233) ||
        (c >= 0x246 && c <= 0x24F)) {
      return pairUpper(c, true);
    }
    if (c == 0x1C6 || c == 0x1C9 || c == 0x1CC || c == 0x1F3) return c - 2;
    if (c == 0x1C5 || c == 0x1C8 || c == 0x1CB || c == 0x1F2) return c - 1;
    return c;
  }
  if (c >= 0x370 && c <= 0x3FF) {
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 0x20;
    if (c == 0x3C2) return 0x3A3;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x3D8 && c <= 0x3EF) return pairUpper(c, true);
    return c;
  }
  if (c >= 0x400 && c <= 0x52F) {
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
      return pairUpper(c, true);
    }
    if (c >= 0x4C1 && c <= 0x4CE) return pairUpper(c, false);
    if (c == 0x4CF) return 0x4C0;
    return c;
  }
  if (c >= 0x561 && c <= 0x586) return c - 0x30;
  if (c >= 0x1E00 && c <= 0x1EFF) {
    if (c <= 0x1E95 || c >= 0x1EA0) return pairUpper(c, true);
    return c;
  }
  if (c >= 0x2170 && c <= 0x217F) return c - 0x10;
  if (c >= 0x24D0 && c <= 0x24E9) return c - 0x1A;
  if (c >= 0x2C30 && c <= 0x2C5F) return c - 0x30;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
  return c;
}

std::string foldedName(std::wstring_view name) {
  std::wstring upper;
  upper.reserve(name.size());
  for (const wchar_t c : name) {
    upper.push_back(static_cast<wchar_t>(upperCase(static_cast<char32_t>(c))));
  }
  std::string bytes = TypesDll::detail::encodeUtf16le(upper);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
  return bytes;
}

}  // namespace TypesDll::platform::registry::detail
