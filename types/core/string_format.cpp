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

#include "types/core/detail/float_zeros.h"
#include "types/platform/text_encoding.h"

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
  return detail::lengthWithoutZeros(out, length);
}

// The text of a number argument in `out`; 0 for other tags.
std::size_t writeNumber(const detail::FormatArgument& argument, char (&out)[kNumberSize]) {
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

// Appends to a text through a pointer: the text is sized ahead and cut to length when the writer
// ends, so a piece costs a copy rather than a call into the string.
template <typename Char>
class TextWriter {
public:
  TextWriter(std::basic_string<Char>& text, std::size_t expected)
      : text_(text), size_(text.size()) {
    text_.resize(size_ + expected);
  }
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;
  ~TextWriter() { text_.resize(size_); }

  // Units of the other width must be 7-bit: they are copied one for one.
  template <typename Source>
  void append(const Source* units, std::size_t count) {
    Char* out = room(count);
    if constexpr (std::is_same_v<Char, Source>) {
      std::copy(units, units + count, out);
    } else {
      for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<Char>(units[i]);
    }
  }
  void append(std::basic_string_view<Char> units) { append(units.data(), units.size()); }

  std::basic_string_view<Char> written() const { return {text_.data(), size_}; }

private:
  Char* room(std::size_t count) {
    if (count > text_.size() - size_) text_.resize(std::max(2 * text_.size(), size_ + count));
    Char* out = text_.data() + size_;
    size_ += count;
    return out;
  }

  std::basic_string<Char>& text_;
  std::size_t size_;
};

bool isText(const detail::FormatArgument& argument) {
  return argument.type == any::NarrowString || argument.type == any::WideString;
}

// Appends an argument's text in the writer's width, as format writes it. Only text of the other
// width that is not 7-bit needs a converted copy.
template <typename Char>
void appendRendering(TextWriter<Char>& out, const detail::FormatArgument& argument) {
  constexpr bool narrow = sizeof(Char) == 1;
  if (argument.type == (narrow ? any::NarrowString : any::WideString)) {
    if constexpr (narrow) out.append(argument.narrow); else out.append(argument.wide);
  } else if (argument.type == (narrow ? any::WideString : any::NarrowString)) {
    if constexpr (narrow) {
      if (isSevenBit(argument.wide)) {
        out.append(argument.wide.data(), argument.wide.size());
      } else {
        out.append(platform::wideToUtf8(argument.wide));
      }
    } else {
      if (isSevenBit(argument.narrow)) {
        out.append(argument.narrow.data(), argument.narrow.size());
      } else {
        out.append(platform::eightBitToWide(argument.narrow));
      }
    }
  } else {
    char digits[kNumberSize];
    out.append(digits, writeNumber(argument, digits));
  }
}

// Replaces `text` by the argument's rendering, keeping its storage.
template <typename Char>
void render(std::basic_string<Char>& text, const detail::FormatArgument& argument) {
  text.clear();
  TextWriter<Char> out(text, 0);
  appendRendering(out, argument);
}

// A placeholder "{digits}" of the pattern: where it ends (0 when the brace opens none) and the
// argument it names, `kNoArgument` for an index with a leading zero or beyond the arguments.
constexpr std::size_t kNoArgument = static_cast<std::size_t>(-1);

struct Placeholder {
  std::size_t end;
  std::size_t index;
};

template <typename Char>
Placeholder readPlaceholder(std::basic_string_view<Char> text, std::size_t open, std::size_t count) {
  std::size_t i = open + 1;
  std::size_t index = 0;
  while (i < text.size() && text[i] >= Char('0') && text[i] <= Char('9')) {
    if (index < count) index = index * 10 + static_cast<std::size_t>(text[i] - Char('0'));
    ++i;
  }
  if (i == open + 1 || i == text.size() || text[i] != Char('}')) return {0, 0};
  if (index >= count || (text[open + 1] == Char('0') && i > open + 2)) index = kNoArgument;
  return {i + 1, index};
}

// Fills the placeholders in one pass over the pattern. That equals filling them index by index as
// long as no step can make a new placeholder, which holds when every '{' of the pattern opens a
// placeholder and no argument's text holds a '{': every '{' is then the start of a placeholder of
// the pattern, untouched until it is filled. Answers false, with `text` half built, otherwise.
template <typename Char, typename ArgumentAt>
bool fillInOnePass(std::basic_string_view<Char> pattern, std::size_t count, ArgumentAt argumentAt,
                   std::basic_string<Char>& text) {
  // Room for short renderings, so the result is usually allocated once.
  TextWriter<Char> out(text, pattern.size() + 16 * count);
  std::size_t copied = 0;
  for (std::size_t open = 0; open < pattern.size(); ++open) {
    if (pattern[open] != Char('{')) continue;
    const Placeholder placeholder = readPlaceholder(pattern, open, count);
    if (placeholder.end == 0) return false;
    out.append(pattern.data() + copied, open - copied);
    if (placeholder.index != kNoArgument) {
      const detail::FormatArgument argument = argumentAt(placeholder.index);
      const std::size_t start = out.written().size();
      appendRendering(out, argument);
      // A plain loop: renderings are short, and the library's search costs a call in each width.
      const std::basic_string_view<Char> rendering = out.written().substr(start);
      if (isText(argument) &&
          std::find(rendering.begin(), rendering.end(), Char('{')) != rendering.end()) {
        return false;
      }
    }
    copied = placeholder.end;
    open = placeholder.end - 1;
  }
  out.append(pattern.data() + copied, pattern.size() - copied);
  return true;
}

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

// Fills the placeholders index by index, each in the text as the earlier ones left it, then
// removes those left over.
template <typename Char, typename ArgumentAt>
void fillStepByStep(std::basic_string_view<Char> pattern, std::size_t count,
                    ArgumentAt argumentAt, std::basic_string<Char>& text) {
  using Text = std::basic_string<Char>;
  // Room for short renderings, so the text is usually allocated once.
  text.reserve(pattern.size() + 16 * count);
  text.assign(pattern);
  // Text before the first brace never changes: every search starts there.
  const std::size_t firstBrace = text.find(Char('{'));
  if (firstBrace == Text::npos) return;
  Text rendering;
  Text rebuilt;
  for (std::size_t i = 0; i < count; ++i) {
    Char key[24];
    const std::basic_string_view<Char> placeholder(key, writePlaceholder(i, key));
    std::size_t position = findPlaceholder(text, placeholder, firstBrace);
    if (position == Text::npos) continue;
    render(rendering, argumentAt(i));
    std::size_t next = findPlaceholder(text, placeholder, position + placeholder.size());
    if (next == Text::npos) {
      text.replace(position, placeholder.size(), rendering);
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
}

template <typename Char, typename ArgumentAt>
std::basic_string<Char> formatWith(std::basic_string_view<Char> pattern, std::size_t count,
                                   ArgumentAt argumentAt) {
  std::basic_string<Char> text;
  if (!fillInOnePass(pattern, count, argumentAt, text)) {
    text.clear();
    fillStepByStep(pattern, count, argumentAt, text);
  }
  return text;
}

template <typename Char>
std::basic_string<Char> formatList(const std::basic_string<Char>& pattern,
                                   std::initializer_list<const any*> arguments) {
  return formatWith(std::basic_string_view<Char>(pattern), arguments.size(),
                    [&arguments](std::size_t i) -> detail::FormatArgument {
                      return *arguments.begin()[i];
                    });
}

template <typename Char>
std::basic_string<Char> formatViews(const std::basic_string<Char>& pattern,
                                    const detail::FormatArgument* arguments, std::size_t count) {
  return formatWith(std::basic_string_view<Char>(pattern), count,
                    [arguments](std::size_t i) -> const detail::FormatArgument& {
                      return arguments[i];
                    });
}

}  // namespace

any::any(float value) : type(Float), number(0) {
  unsigned int bits;
  std::memcpy(&bits, &value, sizeof bits);
  number = static_cast<long long>(bits);
}

any::any(double value) : type(Double), number(0) { std::memcpy(&number, &value, sizeof number); }

std::string any::toString() const {
  std::string text;
  render(text, *this);
  return text;
}

std::wstring any::toWString() const {
  std::wstring text;
  render(text, *this);
  return text;
}

std::string formatArguments(const std::string& pattern, const any* arguments, std::size_t count) {
  return formatWith(std::string_view(pattern), count,
                    [arguments](std::size_t i) -> detail::FormatArgument { return arguments[i]; });
}

std::wstring formatArguments(const std::wstring& pattern, const any* arguments, std::size_t count) {
  return formatWith(std::wstring_view(pattern), count,
                    [arguments](std::size_t i) -> detail::FormatArgument { return arguments[i]; });
}

namespace detail {

std::string formatArguments(const std::string& pattern, const FormatArgument* arguments,
                            std::size_t count) {
  return formatViews(pattern, arguments, count);
}

std::wstring formatArguments(const std::wstring& pattern, const FormatArgument* arguments,
                             std::size_t count) {
  return formatViews(pattern, arguments, count);
}

}  // namespace detail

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
