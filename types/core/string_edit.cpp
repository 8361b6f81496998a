/*
 * Carries out the 8-bit and wide text edits, each with one template shared by both public
 * overloads. Manipulate alone first converts 8-bit text that Convert::IsUTF8 accepts to UTF-16,
 * edits it there and converts it back, so a multi-byte first character stays whole. Classification
 * and case mapping use the C library's single-byte functions. Zero trimming relies on
 * detail::lengthWithoutZeros, and generate_random seeds std::rand only once per process.
 */
#include "types/core/string_edit.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <mutex>

#include "types/core/convert.h"
#include "types/core/detail/float_zeros.h"
#include "types/core/detail/lower_byte.h"
#include "types/platform/system.h"

namespace TypesDll::String {
namespace {

// The C library's single-byte classification, applied to wide characters too.
template <typename Char>
bool isLowerByte(Char c) {
  // Going through the unsigned type keeps negative chars away from std::islower, and wide codes
  // above 0xFF count as not lower case instead of being cut to a byte.
  const auto code = static_cast<std::make_unsigned_t<Char>>(c);
  return code <= 0xFF && std::islower(static_cast<unsigned char>(code));
}

template <typename Char>
Char upperByte(Char c) {
  // Called only for characters that isLowerByte accepted, so the cast to unsigned char loses
  // nothing.
  return static_cast<Char>(std::toupper(static_cast<unsigned char>(c)));
}

using detail::lengthWithoutZeros;
using detail::lowerByte;

template <typename Char>
bool startsWith(const std::basic_string<Char>& text, Char c) {
  return !text.empty() && text.front() == c;
}

template <typename Char>
bool endsWith(const std::basic_string<Char>& text, Char c) {
  return !text.empty() && text.back() == c;
}

template <typename Char>
void manipulate(std::basic_string<Char>& text, std::size_t flags) {
  // Recorded before any step, because Parenthesize can fill an empty text before PrependBlank
  // looks at it.
  const bool emptyAtStart = text.empty();
  if ((flags & CapitalizeFirst) && !text.empty() && isLowerByte(text.front())) {
    text.front() = upperByte(text.front());
  }
  // Only one character is removed: "Why?!" with DropFinalPunctuation gives "Why?".
  if ((flags & (DropFinalPunctuation | AppendColon)) && !text.empty()) {
    const Char last = text.back();
    if (last == Char('.') || last == Char(',') || last == Char('?') || last == Char('!')) {
      text.pop_back();
    }
  }
  // Taken after the punctuation removal: a text that was only "." becomes empty, so Parenthesize
  // still gives "()" but no colon, '!' or blank is appended.
  const bool emptyBeforeParentheses = text.empty();
  if (flags & Parenthesize) {
    if (text.empty()) {
      text = {Char('('), Char(')')};
    } else {
      // Each parenthesis is added only where it is missing, so "(a" becomes "(a)" and a second
      // call changes nothing.
      if (!startsWith(text, Char('('))) text.insert(text.begin(), Char('('));
      if (!endsWith(text, Char(')'))) text.push_back(Char(')'));
    }
  }
  if (!emptyBeforeParentheses) {
    if ((flags & AppendColon) && !endsWith(text, Char(':'))) text.push_back(Char(':'));
    if ((flags & AppendExclamation) && !endsWith(text, Char('!'))) text.push_back(Char('!'));
    if ((flags & AppendBlank) && !endsWith(text, Char(' '))) text.push_back(Char(' '));
  }
  if (flags & PrependBlank) {
    // With the emptiness from the start, an empty text with Parenthesize and PrependBlank ends as
    // "() ", with the blank behind.
    if (emptyAtStart) {
      text.push_back(Char(' '));
    } else if (!startsWith(text, Char(' '))) {
      text.insert(text.begin(), Char(' '));
    }
  }
}

template <typename Char>
void replaceAll(std::basic_string<Char>& text, const std::basic_string<Char>& search,
                const std::basic_string<Char>& replacement) {
  // An empty search text would match at every position.
  if (search.empty()) return;
  std::size_t position = text.find(search);
  if (position == std::basic_string<Char>::npos) return;
  std::basic_string<Char> result;
  result.reserve(text.size());
  std::size_t copied = 0;
  // Building a second text keeps the work linear. The search resumes after the matched span in the
  // original, so replacing "aa" by "b" in "aaa" gives "ba".
  while (position != std::basic_string<Char>::npos) {
    result.append(text, copied, position - copied);
    result.append(replacement);
    copied = position + search.size();
    position = text.find(search, copied);
  }
  result.append(text, copied, std::basic_string<Char>::npos);
  text.swap(result);
}

template <typename Char, typename Set>
void removeAll(std::basic_string<Char>& text, const Set& characters) {
  std::erase_if(text, [&characters](Char c) { return characters.count(c) != 0; });
}

template <typename Char>
std::basic_string<Char> trimBlanks(const std::basic_string<Char>& text) {
  // Only the space character counts; a text of blanks alone, or an empty text, gives empty text.
  const std::size_t first = text.find_first_not_of(Char(' '));
  if (first == std::basic_string<Char>::npos) return {};
  const std::size_t last = text.find_last_not_of(Char(' '));
  return text.substr(first, last - first + 1);
}

template <typename Char>
void trimBlanksAndTabs(Char* target, const Char* source, std::size_t (*length)(const Char*)) {
  // A null source is read as this empty text, so the target becomes empty.
  static const Char empty[1] = {Char(0)};
  if (!source) source = empty;
  while (*source == Char(' ') || *source == Char('\t')) ++source;
  std::size_t size = length(source);
  // memmove is used because target and source may overlap, for example when source is the target
  // advanced past its leading blanks; the terminator is copied too.
  std::memmove(target, source, (size + 1) * sizeof(Char));
  while (size > 0 && (target[size - 1] == Char(' ') || target[size - 1] == Char('\t'))) --size;
  target[size] = Char(0);
}

std::size_t narrowLength(const char* text) { return std::strlen(text); }
std::size_t wideLength(const wchar_t* text) { return std::wcslen(text); }

template <typename Char>
Char* copyOnHeap(const Char* text, std::size_t length) {
  if (!text) return nullptr;
  // Allocates length + 1 units so the terminator is copied as well.
  Char* copy = new Char[length + 1];
  std::memcpy(copy, text, (length + 1) * sizeof(Char));
  return copy;
}

template <typename Char>
void replaceNoBreakSpaces(std::basic_string<Char>& text) {
  for (Char& c : text) {
    // Compared as unsigned, so a signed char that holds byte 160 matches too.
    if (static_cast<std::make_unsigned_t<Char>>(c) == 160) c = Char(' ');
  }
}

}  // namespace

void Manipulate(std::string& text, std::size_t flags) {
  if (Convert::IsUTF8(text.c_str())) {
    std::wstring wide = Convert::UTF8ToUTF16(text);
    manipulate(wide, flags);
    text = Convert::UTF16ToUTF8(wide);
    return;
  }
  manipulate(text, flags);
}

void Manipulate(std::wstring& text, std::size_t flags) { manipulate(text, flags); }

void RemoveZerosFromFloatString(char* text) {
  if (!text) return;
  // lengthWithoutZeros answers the length to keep; a terminator written there cuts the buffer in
  // place.
  text[lengthWithoutZeros(text, std::strlen(text))] = '\0';
}

void RemoveZerosFromFloatString(wchar_t* text) {
  if (!text) return;
  text[lengthWithoutZeros(text, std::wcslen(text))] = L'\0';
}

void RemoveZerosFromFloatString(std::string& text) {
  text.resize(lengthWithoutZeros(text.data(), text.size()));
}

void RemoveZerosFromFloatString(std::wstring& text) {
  text.resize(lengthWithoutZeros(text.data(), text.size()));
}

void Replace(std::string& text, const std::string& search, const std::string& replacement) {
  replaceAll(text, search, replacement);
}

void Replace(std::wstring& text, const std::wstring& search, const std::wstring& replacement) {
  replaceAll(text, search, replacement);
}

std::string Replace(const std::string& text, const std::string& opening,
                    const std::string& closing,
                    std::function<std::string(const std::string&)> callback) {
  // Two empty markers would match the same empty span forever.
  if (opening.empty() && closing.empty()) return text;
  std::string result;
  std::size_t position = 0;
  for (;;) {
    const std::size_t open = text.find(opening, position);
    if (open == std::string::npos) {
      result.append(text, position, std::string::npos);
      break;
    }
    const std::size_t innerStart = open + opening.size();
    // The closing marker is searched only after the opening one, so with "$" as both markers
    // "$a$b$" pairs the first two and leaves "b$" unchanged.
    const std::size_t close = text.find(closing, innerStart);
    if (close == std::string::npos) {
      result.append(text, position, std::string::npos);
      break;
    }
    result.append(text, position, open - position);
    const std::string inner = text.substr(innerStart, close - innerStart);
    result.append(callback ? callback(inner) : std::string());
    // The callback's result goes into result and not into text, so markers it produces are not
    // scanned.
    position = close + closing.size();
  }
  return result;
}

void Remove(std::string& text, const std::set<char>& characters) { removeAll(text, characters); }
void Remove(std::wstring& text, const std::set<wchar_t>& characters) {
  removeAll(text, characters);
}

std::string trim(const std::string& text) { return trimBlanks(text); }
std::wstring trim(const std::wstring& text) { return trimBlanks(text); }

void strtrim(char* target, const char* source) {
  trimBlanksAndTabs(target, source, narrowLength);
}
void wstrtrim(wchar_t* target, const wchar_t* source) {
  trimBlanksAndTabs(target, source, wideLength);
}

std::string to_lower(const std::string& text) {
  std::string result(text);
  for (char& c : result) c = lowerByte(c);
  return result;
}

std::wstring to_lower(const std::wstring& text) {
  std::wstring result(text);
  for (wchar_t& c : result) c = lowerByte(c);
  return result;
}

void replace_html_spaces(std::string& text) { replaceNoBreakSpaces(text); }
void replace_html_spaces(std::wstring& text) { replaceNoBreakSpaces(text); }

char* strsaveStrNew(const char* text) {
  return copyOnHeap(text, text ? std::strlen(text) : 0);
}
wchar_t* strsaveStrNew(const wchar_t* text) {
  return copyOnHeap(text, text ? std::wcslen(text) : 0);
}

std::string generate_random(int length, bool alphanumericOnly) {
  static constexpr char alphabet[] =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
      "`~!@#$%^&*()-=[]{};:'\"<>,./?|\" ";
  // Ties 93, the modulus below, to the literal's length, so any change to the alphabet must update
  // both.
  static_assert(sizeof alphabet - 1 == 93);
  static std::once_flag seeded;
  // std::call_once seeds std::rand once per process, even when several threads make their first
  // call at the same time.
  std::call_once(seeded, [] {
    const auto now = static_cast<std::uint32_t>(std::time(nullptr));
    // The seed multiplies the process id by the current time in seconds.
    std::srand(platform::processId() * now);
  });
  // Checked after seeding, so even a call with a length below 1 seeds the generator.
  if (length < 1) return {};
  // The first 62 characters of the alphabet are digits and letters, so a modulus of 62 keeps the
  // result alphanumeric.
  const int size = alphanumericOnly ? 62 : 93;
  std::string result(static_cast<std::size_t>(length), '\0');
  for (char& c : result) c = alphabet[std::rand() % size];
  return result;
}

}  // namespace TypesDll::String
