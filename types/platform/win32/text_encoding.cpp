// Windows implementation of the text converter: the system's own converter for UTF-8 and the
// ANSI code page. Only Windows code belongs in this folder.
#include <windows.h>

#include "types/platform/text_encoding.h"

#include <climits>
#include <stdexcept>

#include "types/base/detail/unicode.h"

namespace TypesDll::platform {
namespace {

int checkedLength(std::size_t size) {
  if (size > static_cast<std::size_t>(INT_MAX)) throw std::length_error("text too long to convert");
  return static_cast<int>(size);
}

std::wstring toWide(UINT codePage, std::string_view text) {
  if (text.empty()) return {};
  const int inLength = checkedLength(text.size());
  const int length = ::MultiByteToWideChar(codePage, 0, text.data(), inLength, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(codePage, 0, text.data(), inLength, wide.data(), length);
  return wide;
}

std::string fromWide(UINT codePage, DWORD flags, const char* defaultChar, std::wstring_view text) {
  if (text.empty()) return {};
  const int inLength = checkedLength(text.size());
  const int length = ::WideCharToMultiByte(codePage, flags, text.data(), inLength, nullptr, 0,
                                           defaultChar, nullptr);
  if (length <= 0) return {};
  std::string narrow(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(codePage, flags, text.data(), inLength, narrow.data(), length,
                        defaultChar, nullptr);
  return narrow;
}

}  // namespace

std::wstring eightBitToWide(std::string_view text) {
  return detail::isUtf8(text) ? utf8ToWide(text) : ansiToWide(text);
}

std::wstring utf8ToWide(std::string_view text) { return toWide(CP_UTF8, text); }
std::string wideToUtf8(std::wstring_view text) { return fromWide(CP_UTF8, 0, nullptr, text); }
std::wstring ansiToWide(std::string_view text) { return toWide(CP_ACP, text); }

std::string wideToAnsi(std::wstring_view text) {
  // No best fit: a look-alike such as '/' for the fullwidth solidus could turn checked text into
  // a path step or a quote.
  return fromWide(CP_ACP, WC_NO_BEST_FIT_CHARS, "?", text);
}

}  // namespace TypesDll::platform
