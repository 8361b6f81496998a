#ifndef TYPES_CORE_STRING_QUERY_H
#define TYPES_CORE_STRING_QUERY_H

// Questions about texts: allowed characters, comparisons without regard to case, searches and
// counts. 8-bit text that is UTF-8 is looked at as characters.

#include <string>

#include "types/export.h"

namespace TypesDll::String {

// Every character is a regular one: blank, underscore, digits, ASCII letters and
// `!@#$%^&*()-=[]{};:'"<>,./?| (no tilde). An empty text is true. Answers are remembered per text.
TYPESDLL_API bool isContainsRegularCharactersOnly(const std::string& text);
TYPESDLL_API bool isContainsRegularCharactersOnly(const std::wstring& text);
// As above, or one of the host's national characters (dialog text 12324).
TYPESDLL_API bool isContainsNationalAndRegularCharactersOnly(const std::string& text);
TYPESDLL_API bool isContainsNationalAndRegularCharactersOnly(const std::wstring& text);

// Equal after lower-casing both with the global locale.
TYPESDLL_API bool isEqualNoCase(const std::string& a, const std::string& b);
TYPESDLL_API bool isEqualNoCase(const std::wstring& a, const std::wstring& b);
// The same characters, whether the 8-bit text is UTF-8 or ANSI.
TYPESDLL_API bool isEqual(const std::string& narrow, const std::wstring& wide);

// Position of the first occurrence without regard to case, or npos; an empty search gives 0.
TYPESDLL_API std::size_t findNoCase(const std::string& text, const std::string& search);
TYPESDLL_API std::size_t findNoCase(const std::wstring& text, const std::wstring& search);

TYPESDLL_API bool isLastChar(const std::string& text, char c);
TYPESDLL_API bool isLastChar(const std::wstring& text, wchar_t c);
TYPESDLL_API std::size_t count(const std::string& text, char c);
TYPESDLL_API std::size_t count(const std::wstring& text, wchar_t c);

}  // namespace TypesDll::String

#endif
