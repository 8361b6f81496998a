#ifndef TYPES_BASE_DETAIL_UNICODE_H
#define TYPES_BASE_DETAIL_UNICODE_H

// Portable text codecs under the public conversions and the binary forms. A wide string holds
// code points where wchar_t has 32 bits and UTF-16 where it has 16.

#include <cstddef>
#include <string>
#include <string_view>

#include "types/base/detail/text_kernels.h"

namespace TypesDll::detail {

// The library's UTF-8 test: at least one multi-byte sequence, every lead byte of length 2 to 6
// followed by its continuation bytes. Scans the whole view (NUL is an ordinary 7-bit byte).
bool isUtf8(std::string_view text);

// UTF-8 to wide text; each maximal subpart of an ill-formed sequence becomes one U+FFFD.
std::wstring decodeUtf8(std::string_view text);

// What decodeIfUtf8 found: 7-bit text only, text that isUtf8 accepts, or other 8-bit text.
enum class EightBitForm { Ascii, Utf8, Other };
// isUtf8 and decodeUtf8 in one pass. For Ascii and Utf8 `result` holds the decoded text (7-bit
// text reads the same in every ANSI code page); for Other its contents are unspecified.
EightBitForm decodeIfUtf8(std::string_view text, std::wstring& result);

// Wide text to UTF-8; a surrogate pair is one character, a lone surrogate or a value beyond
// U+10FFFF becomes U+FFFD.
std::string encodeUtf8(std::wstring_view text);

// The three above with the vector kernels named (the forms above use bestTextKernels()), so that
// every level can be checked against Plain. The answers are the same at every level.
std::wstring decodeUtf8(std::string_view text, TextKernels kernels);
EightBitForm decodeIfUtf8(std::string_view text, std::wstring& result, TextKernels kernels);
std::string encodeUtf8(std::wstring_view text, TextKernels kernels);

// Windows-1252 exactly as Windows maps it, including the five undefined bytes that map to
// U+0081, U+008D, U+008F, U+0090 and U+009D. Characters it lacks encode as '?'.
std::wstring decodeWindows1252(std::string_view text);
// The same into `result`, reusing its storage.
void decodeWindows1252(std::string_view text, std::wstring& result);
std::string encodeWindows1252(std::wstring_view text);

// UTF-16LE, the binary form of wide text on every platform. Code points above U+FFFF become
// surrogate pairs; pairs are joined when read; a lone surrogate passes through both ways.
std::size_t utf16UnitCount(std::wstring_view text);
// Writes utf16UnitCount(text) units, two bytes each, to `out`.
void writeUtf16le(std::wstring_view text, unsigned char* out);
std::string encodeUtf16le(std::wstring_view text);
std::wstring decodeUtf16le(const unsigned char* bytes, std::size_t units);

}  // namespace TypesDll::detail

#endif
