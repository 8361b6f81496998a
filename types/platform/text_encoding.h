#ifndef TYPES_PLATFORM_TEXT_ENCODING_H
#define TYPES_PLATFORM_TEXT_ENCODING_H

// The platform's converter between 8-bit text and wide text: UTF-8 and the ANSI code page.

#include <string>
#include <string_view>

namespace TypesDll::platform {

// 8-bit text as the library reads it: UTF-8 when the library's UTF-8 test accepts it, else the
// ANSI code page.
std::wstring eightBitToWide(std::string_view text);

std::wstring utf8ToWide(std::string_view text);
std::string wideToUtf8(std::wstring_view text);
std::wstring ansiToWide(std::string_view text);
// Characters the code page lacks become '?', never a look-alike.
std::string wideToAnsi(std::wstring_view text);

}  // namespace TypesDll::platform

#endif
