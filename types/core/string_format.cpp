#include "types/core/string_format.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "types/core/convert.h"
#include "types/core/string_edit.h"

namespace TypesDll::String {

const char Empty[1] = "";
const wchar_t EmptyW[1] = L"";

namespace {

// Writes "{index}" into `out` and answers its length.
template <typename Char>
std::size_t writePlaceholder(std::size_t index, Char (&out)[24]) {
  char digits[20];
  std::size_t count = 0;
  do {
    digits[count++] = static_cast<char>('0' + index % 10);
    index /= 10;
  } while (index != 0);
  std::size_t length = 0;
  out[length++] = Char('{');
  while (count != 0) out[length++] = Char(digits[--count]);
  out[length++] = Char('}');
  return length;
}

// "%f" (six decimals) with the trailing zeros of the fraction removed: 2.0 gives 2.
std::string fixedWithoutZeros(double value) {
  char small[64];
  int length = std::snprintf(small, sizeof small, "%f", value);
  std::string text;
  if (length < static_cast<int>(sizeof small)) {
    text.assign(small, static_cast<std::size_t>(length));
  } else {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::snprintf(text.data(), text.size(), "%f", value);
    text.resize(static_cast<std::size_t>(length));
  }
  RemoveZerosFromFloatString(text);
  return text;
}

double doubleOf(long long number) {
  double value;
  std::memcpy(&value, &number, sizeof value);
  return value;
}

float floatOf(long long number) {
  const auto low = static_cast<unsigned int>(number);
  float value;
  std::memcpy(&value, &low, sizeof value);
  return value;
}

// Removes every "{digits}" left over, as a regular expression \{[0-9]+\} would.
template <typename Char>
void removeUnfilledPlaceholders(std::basic_string<Char>& text) {
  std::size_t open = text.find(Char('{'));
  if (open == std::basic_string<Char>::npos) return;
  std::basic_string<Char> result;
  result.reserve(text.size());
  std::size_t copied = 0;
  while (open != std::basic_string<Char>::npos) {
    std::size_t end = open + 1;
    while (end < text.size() && text[end] >= Char('0') && text[end] <= Char('9')) ++end;
    if (end > open + 1 && end < text.size() && text[end] == Char('}')) {
      result.append(text, copied, open - copied);
      copied = end + 1;
      open = text.find(Char('{'), copied);
    } else {
      open = text.find(Char('{'), open + 1);
    }
  }
  result.append(text, copied, std::basic_string<Char>::npos);
  text.swap(result);
}

template <typename Char, typename ArgumentAt>
std::basic_string<Char> formatWith(const std::basic_string<Char>& pattern, std::size_t count,
                                   ArgumentAt argumentAt) {
  using Text = std::basic_string<Char>;
  Text text = pattern;
  Text replaced;
  for (std::size_t i = 0; i < count; ++i) {
    Char key[24];
    const std::basic_string_view<Char> placeholder(key, writePlaceholder(i, key));
    std::size_t position = text.find(placeholder);
    if (position == Text::npos) continue;
    Text rendering;
    if constexpr (sizeof(Char) == 1) {
      rendering = argumentAt(i).toString();
    } else {
      rendering = argumentAt(i).toWString();
    }
    // Left to right; the search goes on after the inserted text.
    replaced.clear();
    std::size_t copied = 0;
    while (position != Text::npos) {
      replaced.append(text, copied, position - copied);
      replaced.append(rendering);
      copied = position + placeholder.size();
      position = text.find(placeholder, copied);
    }
    replaced.append(text, copied, Text::npos);
    text.swap(replaced);
  }
  removeUnfilledPlaceholders(text);
  return text;
}

template <typename Char>
std::basic_string<Char> formatList(const std::basic_string<Char>& pattern,
                                   std::initializer_list<const any*> arguments) {
  return formatWith(pattern, arguments.size(),
                    [&arguments](std::size_t i) -> const any& { return *arguments.begin()[i]; });
}

}  // namespace

any::any(float value) : type(Float), number(0) {
  unsigned int bits;
  std::memcpy(&bits, &value, sizeof bits);
  number = static_cast<long long>(bits);
}

any::any(double value) : type(Double), number(0) { std::memcpy(&number, &value, sizeof number); }

std::string any::toString() const {
  switch (type) {
    case Int: return std::to_string(static_cast<int>(static_cast<unsigned int>(number)));
    case Int64: return std::to_string(number);
    case UInt64: return std::to_string(static_cast<unsigned long long>(number));
    case Float: return fixedWithoutZeros(static_cast<double>(floatOf(number)));
    case Double: return fixedWithoutZeros(doubleOf(number));
    case NarrowString: return narrow;
    case WideString: return Convert::UTF16ToUTF8(wide);
    default: return {};
  }
}

std::wstring any::toWString() const {
  switch (type) {
    case NarrowString: return Convert::UTF8ToUTF16(narrow);
    case WideString: return wide;
    default: {
      const std::string ascii = toString();
      return std::wstring(ascii.begin(), ascii.end());
    }
  }
}

std::string formatArguments(const std::string& pattern, const any* arguments, std::size_t count) {
  return formatWith(pattern, count,
                    [arguments](std::size_t i) -> const any& { return arguments[i]; });
}

std::wstring formatArguments(const std::wstring& pattern, const any* arguments, std::size_t count) {
  return formatWith(pattern, count,
                    [arguments](std::size_t i) -> const any& { return arguments[i]; });
}

std::string format(const std::string& pattern, const any& a0) { return formatList(pattern, {&a0}); }

std::string format(const std::string& pattern, const any& a0, const any& a1) {
  return formatList(pattern, {&a0, &a1});
}

std::string format(const std::string& pattern, const any& a0, const any& a1, const any& a2) {
  return formatList(pattern, {&a0, &a1, &a2});
}

std::string format(const std::string& pattern, const any& a0, const any& a1, const any& a2,
                   const any& a3) {
  return formatList(pattern, {&a0, &a1, &a2, &a3});
}

std::string format(const std::string& pattern, const any& a0, const any& a1, const any& a2,
                   const any& a3, const any& a4) {
  return formatList(pattern, {&a0, &a1, &a2, &a3, &a4});
}

std::wstring format(const std::wstring& pattern, const any& a0) {
  return formatList(pattern, {&a0});
}

std::wstring format(const std::wstring& pattern, const any& a0, const any& a1) {
  return formatList(pattern, {&a0, &a1});
}

std::wstring format(const std::wstring& pattern, const any& a0, const any& a1, const any& a2) {
  return formatList(pattern, {&a0, &a1, &a2});
}

std::wstring format(const std::wstring& pattern, const any& a0, const any& a1, const any& a2,
                    const any& a3) {
  return formatList(pattern, {&a0, &a1, &a2, &a3});
}

std::wstring format(const std::wstring& pattern, const any& a0, const any& a1, const any& a2,
                    const any& a3, const any& a4) {
  return formatList(pattern, {&a0, &a1, &a2, &a3, &a4});
}

std::wstring format(const std::wstring& pattern, const any& a0, const any& a1, const any& a2,
                    const any& a3, const any& a4, const any& a5) {
  return formatList(pattern, {&a0, &a1, &a2, &a3, &a4, &a5});
}

std::wstring format(const std::wstring& pattern, const any& a0, const any& a1, const any& a2,
                    const any& a3, const any& a4, const any& a5, const any& a6) {
  return formatList(pattern, {&a0, &a1, &a2, &a3, &a4, &a5, &a6});
}

std::wstring format(const std::wstring& pattern, const any& a0, const any& a1, const any& a2,
                    const any& a3, const any& a4, const any& a5, const any& a6, const any& a7) {
  return formatList(pattern, {&a0, &a1, &a2, &a3, &a4, &a5, &a6, &a7});
}

std::wstring format(const std::wstring& pattern, const any& a0, const any& a1, const any& a2,
                    const any& a3, const any& a4, const any& a5, const any& a6, const any& a7,
                    const any& a8) {
  return formatList(pattern, {&a0, &a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8});
}

std::wstring format(const std::wstring& pattern, const any& a0, const any& a1, const any& a2,
                    const any& a3, const any& a4, const any& a5, const any& a6, const any& a7,
                    const any& a8, const any& a9) {
  return formatList(pattern, {&a0, &a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9});
}

std::wstring format(const std::wstring& pattern, const any& a0, const any& a1, const any& a2,
                    const any& a3, const any& a4, const any& a5, const any& a6, const any& a7,
                    const any& a8, const any& a9, const any& a10) {
  return formatList(pattern, {&a0, &a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9, &a10});
}

std::wstring format(const std::wstring& pattern, const any& a0, const any& a1, const any& a2,
                    const any& a3, const any& a4, const any& a5, const any& a6, const any& a7,
                    const any& a8, const any& a9, const any& a10, const any& a11) {
  return formatList(pattern, {&a0, &a1, &a2, &a3, &a4, &a5, &a6, &a7, &a8, &a9, &a10, &a11});
}

}  // namespace TypesDll::String
