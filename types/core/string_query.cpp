/*
 * Answers questions about texts: whether every character is regular or national, equality and
 * search without regard to case, and simple counts. The character-class tests go through
 * remembered, which looks up a per-text answer in one of four bounded tables under the shared
 * mutex, computes it with the lock released, then stores it. The national tests first call
 * fillNationalSetsOnce, which asks the host for its national characters once and fills the wide
 * and ANSI sets. 8-bit text that passes IsUTF8 is converted to UTF-16 and checked by the wide
 * test, so its answer is stored in both the narrow and the wide table.
 */
#include "types/core/string_query.h"

#include <algorithm>
#include <locale>
#include <mutex>
#include <optional>
#include <set>

#include "types/core/convert.h"
#include "types/core/detail/bounded_answers.h"
#include "types/core/message_text.h"

namespace TypesDll::String {
namespace {

// Consulted only for code points 1 to 127, each compared by its char value.
constexpr char kRegularPunctuation[] = "`!@#$%^&*()-=[]{};:'\"<>,./?|\"";
constexpr int kNationalCharactersDialog = 12324;

// Letters, digits, blank and underscore pass at once; anything else must lie in 1 to 0x7F and be
// listed, so every code point of 0x80 or above is not regular.
bool isRegular(wchar_t c) {
  if (c == L' ' || c == L'_') return true;
  if ((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z')) {
    return true;
  }
  if (c <= 0 || c >= 0x80) return false;
  for (const char* p = kRegularPunctuation; *p; ++p) {
    if (*p == static_cast<char>(c)) return true;
  }
  return false;
}

// The character-class tests remember their answers per text; one mutex guards every table. A
// long-running host asks about ever new texts, so each table forgets its oldest answers beyond
// kRememberedBytes.
constexpr std::size_t kRememberedBytes = 4u << 20;

// Every field is read and written under mutex, except the two sets, which are written only before
// nationalSetsFilled turns true.
struct ClassCaches {
  std::mutex mutex;
  detail::BoundedAnswers<char> regularNarrow{kRememberedBytes};
  detail::BoundedAnswers<wchar_t> regularWide{kRememberedBytes};
  detail::BoundedAnswers<char> nationalNarrow{kRememberedBytes};
  detail::BoundedAnswers<wchar_t> nationalWide{kRememberedBytes};
  bool nationalSetsFilled = false;
  std::set<char> nationalNarrowSet;     // the national characters in their ANSI form
  std::set<wchar_t> nationalWideSet;
};

// A function-local static, so it is built on first use and its construction is thread-safe by the
// language rules.
ClassCaches& caches() {
  static ClassCaches instance;
  return instance;
}

// The host's national characters, kept only when they are a real list that ANSI can carry.
std::wstring hostNationalCharacters() {
  // Without a hook the sets stay empty, and the national tests then accept exactly the regular
  // characters.
  if (!StaticFunctions::_fnfromDlgW) return {};
  const std::wstring text = StaticFunctions::_fnfromDlgW(kNationalCharactersDialog, 0);
  // An empty reply, or one containing the word "national", yields no characters.
  if (text.empty() || text.find(L"national") != std::wstring::npos) return {};
  bool lossless = false;
  // The list is kept only when TryToASCII reports it lossless.
  Convert::TryToASCII(text, &lossless);
  return lossless ? text : std::wstring();
}

// The sets are filled by the first national test; a hook assigned later does not extend them.
void fillNationalSetsOnce(ClassCaches& c) {
  {
    std::lock_guard lock(c.mutex);
    if (c.nationalSetsFilled) return;
  }
  const std::wstring national = hostNationalCharacters();  // the host is not called under the lock
  const std::string nationalAnsi = Convert::UTF16ToASCII(national);
  std::lock_guard lock(c.mutex);
  // Checked again because another thread may have filled the sets while this one was asking the
  // host; only one thread sets the flag.
  if (c.nationalSetsFilled) return;
  c.nationalWideSet.insert(national.begin(), national.end());
  c.nationalNarrowSet.insert(nationalAnsi.begin(), nationalAnsi.end());
  c.nationalSetsFilled = true;
}

template <typename Char, typename Compute>
bool remembered(detail::BoundedAnswers<Char>& table, const std::basic_string<Char>& text,
                Compute compute) {
  ClassCaches& c = caches();
  {
    std::lock_guard lock(c.mutex);
    if (const std::optional<bool> known = table.find(text)) return *known;
  }
  // The compute step runs unlocked because the UTF-8 path calls remembered again, which would
  // deadlock on the non-recursive mutex. Two threads may compute the same text and both remember
  // the same answer.
  const bool answer = compute();
  std::lock_guard lock(c.mutex);
  table.remember(text, answer);
  return answer;
}

bool allRegular(const std::wstring& text) {
  for (const wchar_t c : text) {
    if (!isRegular(c)) return false;
  }
  return true;
}

bool allRegularBytes(const std::string& text) {
  for (const char c : text) {
    // The cast through unsigned char maps bytes 0x80 to 0xFF to 128 to 255, not to negatives;
    // isRegular rejects both.
    if (!isRegular(static_cast<wchar_t>(static_cast<unsigned char>(c)))) return false;
  }
  return true;
}

template <typename Char>
std::basic_string<Char> lowerWithGlobalLocale(const std::basic_string<Char>& text) {
  // std::locale() takes the global locale as it is at this call. tolower works one character at a
  // time and keeps the length.
  const auto& facet = std::use_facet<std::ctype<Char>>(std::locale());
  std::basic_string<Char> result(text);
  facet.tolower(result.data(), result.data() + result.size());
  return result;
}

}  // namespace

bool isContainsRegularCharactersOnly(const std::wstring& text) {
  return remembered(caches().regularWide, text, [&] { return allRegular(text); });
}

bool isContainsRegularCharactersOnly(const std::string& text) {
  return remembered(caches().regularNarrow, text, [&] {
    if (Convert::IsUTF8(text.c_str())) {
      return isContainsRegularCharactersOnly(Convert::UTF8ToUTF16(text));
    }
    return allRegularBytes(text);
  });
}

bool isContainsNationalAndRegularCharactersOnly(const std::wstring& text) {
  ClassCaches& c = caches();
  fillNationalSetsOnce(c);
  return remembered(c.nationalWide, text, [&] {
    for (const wchar_t ch : text) {
      // The sets are read without the lock; fillNationalSetsOnce saw nationalSetsFilled true under
      // the mutex, and the sets no longer change after that.
      if (!isRegular(ch) && !c.nationalWideSet.count(ch)) return false;
    }
    return true;
  });
}

bool isContainsNationalAndRegularCharactersOnly(const std::string& text) {
  ClassCaches& c = caches();
  fillNationalSetsOnce(c);
  return remembered(c.nationalNarrow, text, [&] {
    if (Convert::IsUTF8(text.c_str())) {
      return isContainsNationalAndRegularCharactersOnly(Convert::UTF8ToUTF16(text));
    }
    for (const char ch : text) {
      // Bytes that are not UTF-8 are matched against the ANSI form of the national list.
      if (!isRegular(static_cast<wchar_t>(static_cast<unsigned char>(ch))) &&
          !c.nationalNarrowSet.count(ch)) {
        return false;
      }
    }
    return true;
  });
}

bool isEqualNoCase(const std::string& a, const std::string& b) {
  // Lower-casing keeps the length, so texts of different sizes are rejected before any copy is
  // made.
  return a.size() == b.size() && lowerWithGlobalLocale(a) == lowerWithGlobalLocale(b);
}

bool isEqualNoCase(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && lowerWithGlobalLocale(a) == lowerWithGlobalLocale(b);
}

bool isEqual(const std::string& narrow, const std::wstring& wide) {
  if (Convert::IsUTF8(narrow.c_str())) return Convert::UTF8ToUTF16(narrow) == wide;
  // Both conversions must match: a wide text equals an ANSI one only if it converts to it and it
  // converts back to the wide text.
  return Convert::UTF16ToASCII(wide) == narrow && Convert::ASCIIToUTF16(narrow) == wide;
}

std::size_t findNoCase(const std::string& text, const std::string& search) {
  // An empty search gives 0 even when text is empty, without lower-casing either text.
  if (search.empty()) return 0;
  return lowerWithGlobalLocale(text).find(lowerWithGlobalLocale(search));
}

std::size_t findNoCase(const std::wstring& text, const std::wstring& search) {
  if (search.empty()) return 0;
  return lowerWithGlobalLocale(text).find(lowerWithGlobalLocale(search));
}

// An empty text never ends with any character.
bool isLastChar(const std::string& text, char c) { return !text.empty() && text.back() == c; }
bool isLastChar(const std::wstring& text, wchar_t c) { return !text.empty() && text.back() == c; }

std::size_t count(const std::string& text, char c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

std::size_t count(const std::wstring& text, wchar_t c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

}  // namespace TypesDll::String
