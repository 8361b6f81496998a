// POSIX implementation of the text converter: the library's own codecs, with Windows-1252
// standing for the ANSI code page. Only POSIX code belongs in this folder.
#include "types/platform/text_encoding.h"

#include "types/base/detail/unicode.h"

namespace TypesDll::platform {

std::wstring eightBitToWide(std::string_view text) {
  std::wstring wide;
  if (detail::decodeIfUtf8(text, wide) == detail::EightBitForm::Other) {
    detail::decodeWindows1252(text, wide);
  }
  return wide;
}

std::wstring utf8ToWide(std::string_view text) { return detail::decodeUtf8(text); }
std::string wideToUtf8(std::wstring_view text) { return detail::encodeUtf8(text); }
std::wstring ansiToWide(std::string_view text) { return detail::decodeWindows1252(text); }
std::string wideToAnsi(std::wstring_view text) { return detail::encodeWindows1252(text); }

}  // namespace TypesDll::platform
