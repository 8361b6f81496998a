/*
 * Converts text between 8-bit, UTF-8 and wide forms, handing most of the work to the platform
 * codecs and adding null handling and checks around them. Null pointers are read as empty text
 * through viewOf, and empty input skips the platform call entirely. ASCIIToUTF8 returns its input
 * unchanged when the input is 7-bit or already UTF-8. The Try functions report through an optional
 * flag whether their result is accepted. CutInvalidUTF8Chars trims a buffer in place.
 */
#include <algorithm>
#include <cstring>

#include "types/base/detail/unicode.h"
#include "types/core/convert.h"
#include "types/core/string_query.h"
#include "types/platform/text_encoding.h"

namespace TypesDll::Convert {
namespace {

std::wstring eightBitToWide(std::string_view text) {
  if (text.empty()) return {};
  return platform::eightBitToWide(text);
}

std::string_view viewOf(const char* s) { return s ? std::string_view(s) : std::string_view(); }
std::wstring_view viewOf(const wchar_t* w) {
  return w ? std::wstring_view(w) : std::wstring_view();
}

}  // namespace

// The length comes from the lead byte alone, and the 5- and 6-byte forms are counted. A
// continuation byte (10xxxxxx) or 0xFE/0xFF gives 0. Example: 0xE2 & 0xF0 is 0xE0, so the length
// is 3.
int VRUTF8::GetCharLength(char lead) {
  const auto byte = static_cast<unsigned char>(lead);
  if (byte < 0x80) return 1;
  if ((byte & 0xE0) == 0xC0) return 2;
  if ((byte & 0xF0) == 0xE0) return 3;
  if ((byte & 0xF8) == 0xF0) return 4;
  if ((byte & 0xFC) == 0xF8) return 5;
  if ((byte & 0xFE) == 0xFC) return 6;
  return 0;
}

bool IsUTF8(const char* s) { return s && detail::isUtf8(s); }

void CutInvalidUTF8Chars(char* s) {
  if (!s) return;
  const std::size_t size = std::strlen(s);
  std::size_t i = 0;
  while (i < size) {
    const int length = VRUTF8::GetCharLength(s[i]);
    // A byte that cannot start a sequence stops the scan, and the text is left unchanged from
    // there on.
    if (length == 0) return;
    for (int k = 1; k < length; ++k) {
      // A truncated or broken sequence ends the string at its lead byte, so everything after it is
      // dropped. Example: "a\xC3" becomes "a".
      if (i + k >= size || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        s[i] = '\0';
        return;
      }
    }
    i += static_cast<std::size_t>(length);
  }
}

// The UTF8 and ASCII variants share one path, so the platform's eight-bit decoder alone decides
// how the bytes are read.
std::wstring UTF8ToUTF16(const char* s) { return eightBitToWide(viewOf(s)); }
std::wstring ASCIIToUTF16(const char* s) { return eightBitToWide(viewOf(s)); }
std::wstring UTF8ToUTF16(const std::string& s) { return eightBitToWide(s); }
std::wstring ASCIIToUTF16(const std::string& s) { return eightBitToWide(s); }
std::awstring UTF8ToaUTF16(const std::string& s) { return eightBitToWide(s); }
std::awstring ASCIIToaUTF16(const std::string& s) { return eightBitToWide(s); }

std::string ASCIIToUTF8(const std::string& s) {
  // 7-bit text reads the same in UTF-8 and in every ANSI code page: nothing to convert.
  const bool sevenBit =
      std::all_of(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
  if (sevenBit || detail::isUtf8(s)) return s;
  // Any other bytes are read in the ANSI code page and encoded again as UTF-8.
  return platform::wideToUtf8(platform::ansiToWide(s));
}
std::string ASCIIToUTF8(const char* s) { return ASCIIToUTF8(std::string(viewOf(s))); }

std::string UTF16ToUTF8(const wchar_t* w) { return platform::wideToUtf8(viewOf(w)); }
std::string UTF16ToUTF8(const std::wstring& w) { return platform::wideToUtf8(w); }
std::string UTF16ToUTF8(const std::awstring& w) { return platform::wideToUtf8(w); }

std::string UTF16ToASCII(const wchar_t* w) { return platform::wideToAnsi(viewOf(w)); }
std::string UTF16ToASCII(const std::wstring& w) { return platform::wideToAnsi(w); }

std::wstring TryToUTF16(const std::string& s, bool* ok) {
  // The text is accepted when the bytes are UTF-8 or hold only characters the string query allows.
  // Otherwise the result is empty and *ok is false.
  const bool convertible =
      IsUTF8(s.c_str()) || String::isContainsNationalAndRegularCharactersOnly(s);
  if (ok) *ok = convertible;
  return convertible ? UTF8ToUTF16(s) : std::wstring();
}

std::string TryToASCII(const std::wstring& w, bool* ok) {
  std::string ansi = UTF16ToASCII(w);
  // The conversion counts as lossless only if decoding the 8-bit bytes again gives the same wide
  // text. Any character the code page cannot hold makes this comparison fail.
  const bool lossless = UTF8ToUTF16(ansi) == w;
  if (ok) *ok = lossless;
  return lossless ? ansi : std::string();
}

}  // namespace TypesDll::Convert
