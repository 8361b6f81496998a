#ifndef TYPES_PROPERTY_DETAIL_FORMULA_SCANNER_H
#define TYPES_PROPERTY_DETAIL_FORMULA_SCANNER_H

// The character-level languages of formula tokens, written by hand for speed. Each function accepts
// exactly what its regular expression accepts (kept beside it; a differential test holds the two
// together) when that expression is compiled as ECMAScript for wide text in the "C" locale, which
// is the locale the library's patterns have always been built in:
//   whitespace        \s+                                  (\s: tab, line feed, vertical tab, form feed, carriage return, space)
//   separator         [\(\),]
//   operator          <=|>=|!=|[\+\-/\*\^=<>]
//   unit              \b[mcdk]?m[23]?|in[23]?|ft[23]?|°|rad\b   (alternatives ungrouped)
//   function          \b(SIN|COS|...|ROUNDDOWN)\b          (case-insensitive, ASCII letters only)
//   number            [+-]?[\d]+(\.[\d]*)?
//   string            ".*[^\\]?"                           (. excludes \n, \r, U+2028, U+2029)
//   quote or bracket  ["\[\]]
// Exported only so that the test can compare it with the regular expressions; not for callers.

#include <cstddef>
#include <string_view>

#include "types/export.h"

namespace TypesDll::Property::detail {

struct TextMatch {
  bool found = false;
  std::size_t start = 0;
  std::size_t end = 0;
};

TYPESDLL_API bool isFormulaSpace(wchar_t c);

// Whole-text matches.
TYPESDLL_API bool matchWhitespace(std::wstring_view text);
TYPESDLL_API bool matchSeparator(std::wstring_view text);
TYPESDLL_API bool matchOperator(std::wstring_view text);
TYPESDLL_API bool matchUnit(std::wstring_view text);
TYPESDLL_API bool matchFunction(std::wstring_view text);
TYPESDLL_API bool matchNumber(std::wstring_view text);
TYPESDLL_API bool matchString(std::wstring_view text);

// First (leftmost, then longest as the pattern prefers) occurrence.
TYPESDLL_API TextMatch searchWhitespace(std::wstring_view text);
TYPESDLL_API TextMatch searchSeparator(std::wstring_view text);
TYPESDLL_API TextMatch searchOperator(std::wstring_view text);
TYPESDLL_API TextMatch searchQuoteOrBracket(std::wstring_view text);

// Length of the number pattern's match that starts at index 0, or 0 when none starts there.
TYPESDLL_API std::size_t numberPrefixLength(std::wstring_view text);

}  // namespace TypesDll::Property::detail

#endif
