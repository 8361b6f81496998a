/*
 * Compares properties, recognizes the protected names and converts text to and from the escaped
 * stored form. ConvertFromStore undoes ConvertToStore for any text: every '{' and '}' inside a
 * value is escaped, so an unescaped '{' can mark where the next item begins.
 */
#include "types/property/property_info.h"

#include <array>
#include <string_view>

#include "types/property/detail/ascii_case.h"

namespace TypesDll::Property {

bool Info::IsLogicallyEqual(const Info& other) const {
  // Values compare by the text they would be stored as.
  return name == other.name && kind == other.kind && text3 == other.text3 &&
         readOnly == other.readOnly && value.GetDataToStore() == other.value.GetDataToStore();
}

bool Info::IsProtectedParameter(const std::wstring& name) {
  static constexpr std::array<std::wstring_view, 5> kProtected = {
      L"articlenumber", L"description", L"manufacturer", L"name", L"price"};
  for (const auto protectedName : kProtected) {
    if (detail::equalAsciiNoCase(name, protectedName)) return true;
  }
  return false;
}

std::wstring Info::ConvertToStore(const std::wstring& text) {
  std::wstring stored;
  // The escaped text is never shorter than the input.
  stored.reserve(text.size());
  for (const wchar_t c : text) {
    switch (c) {
      case L'"': stored += L"&quot;"; break;
      case L'&': stored += L"&amp;"; break;
      case L'<': stored += L"&lt;"; break;
      case L'>': stored += L"&gt;"; break;
      case L'{': stored += L"&beg;"; break;
      case L'}': stored += L"&end;"; break;
      default: stored += c; break;
    }
  }
  return stored;
}

std::wstring Info::ConvertFromStore(const std::wstring& text, std::size_t& position) {
  std::wstring decoded;
  while (position < text.size() && text[position] != L'{') {
    const wchar_t c = text[position];
    if (c != L'&') {
      decoded += c;
      ++position;
      continue;
    }
    // Only the letter after '&' picks the character, so "&lt;" and "&l;" both give '<'; an unknown
    // letter, or a '&' at the very end, adds nothing.
    if (position + 1 < text.size()) {
      switch (text[position + 1]) {
        case L'a': decoded += L'&'; break;
        case L'b': decoded += L'{'; break;
        case L'e': decoded += L'}'; break;
        case L'g': decoded += L'>'; break;
        case L'l': decoded += L'<'; break;
        case L'q': decoded += L'"'; break;
        default: break;
      }
    }
    // An entity runs to the next ';'; an unterminated one runs to the end of the text.
    const std::size_t end = text.find(L';', position + 1);
    // For "x&amp;y{z" from 0, the result is "x&y" and position stops at 7, on the '{'.
    position = end == std::wstring::npos ? text.size() : end + 1;
  }
  return decoded;
}

}  // namespace TypesDll::Property
