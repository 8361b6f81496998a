#ifndef TYPES_CORE_STRING_EDIT_H
#define TYPES_CORE_STRING_EDIT_H

// Small edits of texts: labels, number texts, search and replace, trimming, case, copies and
// random strings. Each exists for 8-bit and wide text; 8-bit UTF-8 is edited as characters.

#include <functional>
#include <set>
#include <string>

#include "types/export.h"

namespace TypesDll::String {

// Flag bits of Manipulate, applied in this order.
enum ManipulateFlags : std::size_t {
  CapitalizeFirst = 2,        // a lower-case first letter becomes upper case
  DropFinalPunctuation = 4,   // one final '.', ',', '?' or '!' is removed
  AppendColon = 8,            // final punctuation is removed and ':' appended
  PrependBlank = 16,          // a blank in front
  Parenthesize = 32,          // "(" in front and ")" behind
  AppendBlank = 64,           // a blank behind
  AppendExclamation = 128,    // '!' behind
};

TYPESDLL_API void Manipulate(std::string& text, std::size_t flags);
TYPESDLL_API void Manipulate(std::wstring& text, std::size_t flags);

// Drops the trailing zeros of a decimal fraction, and then a bare '.' or ',':
// "1.500" gives "1.5", "2.000" gives "2"; "100" and "1.0e10" stay unchanged.
TYPESDLL_API void RemoveZerosFromFloatString(char* text);
TYPESDLL_API void RemoveZerosFromFloatString(wchar_t* text);
TYPESDLL_API void RemoveZerosFromFloatString(std::string& text);
TYPESDLL_API void RemoveZerosFromFloatString(std::wstring& text);

// Replaces every occurrence left to right; the inserted text is never searched again. An empty
// search text leaves the text unchanged.
TYPESDLL_API void Replace(std::string& text, const std::string& search,
                          const std::string& replacement);
TYPESDLL_API void Replace(std::wstring& text, const std::wstring& search,
                          const std::wstring& replacement);

// Replaces every span from an opening marker to the next closing marker by the callback's result
// for the text between them. An opening marker without a closing one ends the scan, the rest
// copied unchanged. An empty callback gives empty text; two empty markers leave the text unchanged.
TYPESDLL_API std::string Replace(const std::string& text, const std::string& opening,
                                 const std::string& closing,
                                 std::function<std::string(const std::string&)> callback);

// Deletes every occurrence of each character of the set.
TYPESDLL_API void Remove(std::string& text, const std::set<char>& characters);
TYPESDLL_API void Remove(std::wstring& text, const std::set<wchar_t>& characters);

// Copy without leading and trailing blanks (the space character only).
TYPESDLL_API std::string trim(const std::string& text);
TYPESDLL_API std::wstring trim(const std::wstring& text);

// Copies source (or an empty text for null) into target without its leading blanks and tabs, then
// cuts the target's trailing blanks and tabs. Target and source may be the same buffer.
TYPESDLL_API void strtrim(char* target, const char* source);
TYPESDLL_API void wstrtrim(wchar_t* target, const wchar_t* source);

// The C library's single-byte lower-case mapping; wide characters beyond it stay unchanged.
TYPESDLL_API std::string to_lower(const std::string& text);
TYPESDLL_API std::wstring to_lower(const std::wstring& text);

// Every no-break space (160) becomes a blank.
TYPESDLL_API void replace_html_spaces(std::string& text);
TYPESDLL_API void replace_html_spaces(std::wstring& text);

// A copy on the heap, released by the caller with delete[]; null gives null.
TYPESDLL_API char* strsaveStrNew(const char* text);
TYPESDLL_API wchar_t* strsaveStrNew(const wchar_t* text);

// `length` characters from the C library's generator, seeded once per process: 0-9, A-Z, a-z,
// and with `alphanumericOnly` false 31 punctuation characters and the blank as well.
TYPESDLL_API std::string generate_random(int length, bool alphanumericOnly);

}  // namespace TypesDll::String

#endif
