#include "types/core/string_format.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <type_traits>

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

// Holds "%f" of any double: up to 309 integer digits, sign, point and six decimals.
constexpr std::size_t kNumberSize = 384;

template <typename Number>
std::size_t writeInteger(Number value, char (&out)[kNumberSize]) {
  return static_cast<std::size_t>(std::to_chars(out, out + kNumberSize, value).ptr - out);
}

// "%f" (six decimals) with the trailing zeros of the fraction removed: 2.0 gives 2. The C
// formatter follows the C locale's decimal point; the exact shortcut is taken only where that
// point is '.', which is also the only case in which the zeros are removed.
std::size_t writeFixed(double value, char (&out)[kNumberSize]) {
  const char* point = std::localeconv()->decimal_point;
  std::size_t length;
  if (std::isfinite(value) && point[0] == '.' && point[1] == '\0') {
    length = static_cast<std::size_t>(
        std::to_chars(out, out + kNumberSize - 1, value, std::chars_format::fixed, 6).ptr - out);
  } else {
    const int written = std::snprintf(out, kNumberSize, "%f", value);
    length = written < 0 ? 0 : std::min(static_cast<std::size_t>(written), kNumberSize - 1);
  }
  out[length] = '\0';
  RemoveZerosFromFloatString(out);
  return std::strlen(out);
}

// The text of a number argument in `out`; 0 for other tags.
std::size_t writeNumber(const any& argument, char (&out)[kNumberSize]) {
  switch (argument.type) {
    case any::Int: return writeInteger(static_cast<int>(static_cast<unsigned int>(argument.number)), out);
    case any::Int64: return writeInteger(argument.number, out);
    case any::UInt64: return writeInteger(static_cast<unsigned long long>(argument.number), out);
    case any::Float: return writeFixed(static_cast<double>(floatOf(argument.number)), out);
    case any::Double: return writeFixed(doubleOf(argument.number), out);
    default: return 0;
  }
}

bool isSevenBit(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
}

bool isSevenBit(std::wstring_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](wchar_t c) { return static_cast<std::uint32_t>(c) < 0x80; });
}

// An argument's text in the width of the pattern, as format writes it. Numbers and 7-bit text of
// the other width are written into the object itself, so rendering allocates only for other text
// that must be converted.
template <typename Char>
class Rendering {
public:
  explicit Rendering(const any& argument) {
    using Other = std::conditional_t<sizeof(Char) == 1, std::wstring, std::string>;
    const std::basic_string<Char>& same = sameWidth(argument);
    const Other& other = otherWidth(argument);
    if (argument.type == sameTag()) {
      view_ = same;
    } else if (argument.type == otherTag()) {
      if (other.size() <= kNumberSize && isSevenBit(other)) {
        std::copy(other.begin(), other.end(), buffer_);
        view_ = {buffer_, other.size()};
      } else {
        if constexpr (sizeof(Char) == 1) {
          converted_ = Convert::UTF16ToUTF8(other);
        } else {
          converted_ = Convert::UTF8ToUTF16(other);
        }
        view_ = converted_;
      }
    } else {
      char digits[kNumberSize];
      const std::size_t length = writeNumber(argument, digits);
      std::copy(digits, digits + length, buffer_);
      view_ = {buffer_, length};
    }
  }
  Rendering(const Rendering&) = delete;
  Rendering& operator=(const Rendering&) = delete;

  std::basic_string_view<Char> view() const { return view_; }

private:
  static int sameTag() { return sizeof(Char) == 1 ? any::NarrowString : any::WideString; }
  static int otherTag() { return sizeof(Char) == 1 ? any::WideString : any::NarrowString; }
  static const auto& sameWidth(const any& a) {
    if constexpr (sizeof(Char) == 1) return a.narrow; else return a.wide;
  }
  static const auto& otherWidth(const any& a) {
    if constexpr (sizeof(Char) == 1) return a.wide; else return a.narrow;
  }

  Char buffer_[kNumberSize];
  std::basic_string<Char> converted_;
  std::basic_string_view<Char> view_;
};

// Removes every "{digits}" left over, as one pass of the regular expression \{[0-9]+\} would:
// matches are found in the text as it was, so a removal that joins a new placeholder leaves it.
template <typename Char>
void removeUnfilledPlaceholders(std::basic_string<Char>& text) {
  std::size_t open = text.find(Char('{'));
  if (open == std::basic_string<Char>::npos) return;
  // Removing only shortens the text, so it is compacted in place: the writer never passes the
  // reader.
  std::size_t written = open;
  std::size_t read = open;
  while (read < text.size()) {
    std::size_t end = read + 1;
    if (text[read] == Char('{')) {
      while (end < text.size() && text[end] >= Char('0') && text[end] <= Char('9')) ++end;
      if (end > read + 1 && end < text.size() && text[end] == Char('}')) {
        read = end + 1;
        continue;
      }
      end = read + 1;
    }
    text[written++] = text[read];
    read = end;
  }
  text.resize(written);
}

// The first "{index}" at or after `from`, or npos. Patterns are short messages, for which a plain
// loop beats the library's search with its calls per candidate brace.
template <typename Char>
std::size_t findPlaceholder(const std::basic_string<Char>& text, std::basic_string_view<Char> key,
                            std::size_t from) {
  const Char* data = text.data();
  const std::size_t size = text.size();
  for (std::size_t i = from; i + key.size() <= size; ++i) {
    if (data[i] != Char('{')) continue;
    std::size_t k = 1;
    while (k < key.size() && data[i + k] == key[k]) ++k;
    if (k == key.size()) return i;
  }
  return std::basic_string<Char>::npos;
}

template <typename Char, typename ArgumentAt>
std::basic_string<Char> formatWith(const std::basic_string<Char>& pattern, std::size_t count,
                                   ArgumentAt argumentAt) {
  using Text = std::basic_string<Char>;
  Text text;
  // Room for short renderings, so the result is usually allocated once.
  text.reserve(pattern.size() + 16 * count);
  text.assign(pattern);
  // Text before the first brace never changes: every search starts there.
  const std::size_t firstBrace = text.find(Char('{'));
  if (firstBrace == Text::npos) return text;
  Text rebuilt;
  for (std::size_t i = 0; i < count; ++i) {
    Char key[24];
    const std::basic_string_view<Char> placeholder(key, writePlaceholder(i, key));
    std::size_t position = findPlaceholder(text, placeholder, firstBrace);
    if (position == Text::npos) continue;
    const Rendering<Char> argument(argumentAt(i));
    const std::basic_string_view<Char> rendering = argument.view();
    std::size_t next = findPlaceholder(text, placeholder, position + placeholder.size());
    if (next == Text::npos) {
      text.replace(position, placeholder.size(), rendering.data(), rendering.size());
      continue;
    }
    // Several occurrences: one pass into a second text keeps the work linear. Left to right; the
    // search goes on after the inserted text.
    rebuilt.clear();
    rebuilt.reserve(text.size() + 16);
    std::size_t copied = 0;
    while (position != Text::npos) {
      rebuilt.append(text, copied, position - copied);
      rebuilt.append(rendering);
      copied = position + placeholder.size();
      position = next;
      next = position == Text::npos ? Text::npos
                                    : findPlaceholder(text, placeholder, position + placeholder.size());
    }
    rebuilt.append(text, copied, Text::npos);
    text.swap(rebuilt);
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

std::string any::toString() const { return std::string(Rendering<char>(*this).view()); }

std::wstring any::toWString() const { return std::wstring(Rendering<wchar_t>(*this).view()); }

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
