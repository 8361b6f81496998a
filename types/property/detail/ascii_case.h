#ifndef TYPES_PROPERTY_DETAIL_ASCII_CASE_H
#define TYPES_PROPERTY_DETAIL_ASCII_CASE_H

// Property and set names are compared without regard to case by lowering ASCII letters only, so
// the answer does not depend on the locale the host has set.

#include <string_view>

namespace TypesDll::Property::detail {

inline wchar_t lowerAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c; }

inline bool equalAsciiNoCase(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace TypesDll::Property::detail

#endif
