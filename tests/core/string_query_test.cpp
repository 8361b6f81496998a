// Each test runs in its own process, so the process-wide character-class caches and the national
// character set start empty in every test.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "types/core/convert.h"
#include "types/core/message_text.h"
#include "types/core/string_query.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::String;

// Counts calls of the hook, so tests can show how often the national set is filled.
std::atomic<int> nationalLookups{0};
std::wstring nationalText;

// Only one id and context pair gets the list; any other request gets empty text.
std::wstring dialogText(int id, unsigned long long context) {
  if (id != 12324 || context != 0) return L"";
  ++nationalLookups;
  return nationalText;
}

class NationalCharacters : public ::testing::Test {
protected:
  // Clears the process-wide hook, so no test leaves its list for a later lookup.
  void TearDown() override { StaticFunctions::_fnfromDlgW = nullptr; }
  static void useNationalText(const std::wstring& text) {
    // The text is set before the hook is assigned, so the first call of the hook already sees it.
    nationalText = text;
    StaticFunctions::_fnfromDlgW = dialogText;
  }
};

TEST(StringQuery, RegularCharactersAreLettersDigitsAndSomePunctuation) {
  struct Case {
    std::string text;
    bool regular;
  };
  const Case cases[] = {
      {"", true},
      {"A_b 9", true},
      {"`!@#$%^&*()-=[]{};:'\"<>,./?|", true},
      {"~", false},
      {"a\tb", false},
      {"a\\b", false},
      {"a+b", false},
      {"\xC3\xA9", false},  // UTF-8 é
      {"\xE9", false},      // ANSI é
      {"x\xC3\xA9", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isContainsRegularCharactersOnly(c.text), c.regular) << c.text;
    // The second call with the same text must give the same answer once that answer has been
    // remembered.
    EXPECT_EQ(isContainsRegularCharactersOnly(c.text), c.regular) << c.text << " (remembered)";
    EXPECT_EQ(isContainsRegularCharactersOnly(Convert::UTF8ToUTF16(c.text)), c.regular) << c.text;
    // Without national characters the second test answers the same.
    EXPECT_EQ(isContainsNationalAndRegularCharactersOnly(c.text), c.regular) << c.text;
  }  // A NUL inside the text is no regular character in either width.
  EXPECT_FALSE(isContainsRegularCharactersOnly(std::string("a\0b", 3)));
  EXPECT_FALSE(isContainsRegularCharactersOnly(std::wstring(L"a\0b", 3)));
}

// The list is given as wide text; both the UTF-8 and the ANSI spelling of ö and ß are accepted in
// each width.
TEST_F(NationalCharacters, TheHostsNationalCharactersAreAllowedInBothWidths) {
  useNationalText(L"\u00E4\u00F6\u00FC\u00DF\u00C4\u00D6\u00DC");
  struct Case {
    std::string text;
    bool allowed;
  };
  const Case cases[] = {
      {"Gr\xC3\xB6\xC3\x9F" "e 1", true},   // UTF-8 Größe
      {"Gr\xF6\xDF" "e 1", true},           // ANSI Größe
      {"caf\xC3\xA9", false},               // é is not in the host's list
      {"caf\xE9", false},
      {"~", false},
      {"", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isContainsNationalAndRegularCharactersOnly(c.text), c.allowed) << c.text;
    EXPECT_EQ(isContainsNationalAndRegularCharactersOnly(Convert::UTF8ToUTF16(c.text)), c.allowed)
        << c.text;
    // The regular-only test never accepts a text that the national test refuses.
    EXPECT_FALSE(isContainsRegularCharactersOnly(c.text) && !c.allowed);
  }
  // More than a dozen queries lead to a single call of the hook, because the set is filled on
  // first use.
  EXPECT_EQ(nationalLookups.load(), 1);  // the set is filled once
}

TEST_F(NationalCharacters, AHookAssignedAfterTheFirstTestDoesNotExtendTheSet) {
  // The first query fills the set while no hook is assigned, so the set stays empty and the hook
  // is never called later.
  EXPECT_FALSE(isContainsNationalAndRegularCharactersOnly(std::wstring(L"\u00E4")));
  useNationalText(L"\u00E4");
  EXPECT_FALSE(isContainsNationalAndRegularCharactersOnly(std::wstring(L"\u00E4\u00E4")));
  EXPECT_EQ(nationalLookups.load(), 0);
}

// A host without a real list answers with a placeholder text such as "<national characters>".
TEST_F(NationalCharacters, AListContainingTheWordNationalIsIgnored) {
  // The word itself still passes, because its letters are regular characters.
  useNationalText(L"national \u00E4");
  EXPECT_FALSE(isContainsNationalAndRegularCharactersOnly(std::wstring(L"\u00E4")));
  EXPECT_TRUE(isContainsNationalAndRegularCharactersOnly(std::wstring(L"national")));
}

TEST_F(NationalCharacters, AListWithACharacterAnsiLacksIsIgnored) {
  // One character with no ANSI form makes the whole list count as absent, so even ä is refused.
  useNationalText(L"\u00E4\u4E2D");
  EXPECT_FALSE(isContainsNationalAndRegularCharactersOnly(std::wstring(L"\u00E4")));
  EXPECT_FALSE(isContainsNationalAndRegularCharactersOnly(std::wstring(L"\u4E2D")));
}

TEST_F(NationalCharacters, AnEmptyListAllowsNoNationalCharacter) {
  useNationalText(L"");
  EXPECT_FALSE(isContainsNationalAndRegularCharactersOnly(std::wstring(L"\u00E4")));
  EXPECT_TRUE(isContainsNationalAndRegularCharactersOnly(std::wstring(L"a b")));
}

TEST_F(NationalCharacters, AnswersAreRememberedPerText) {
  useNationalText(L"\u00E4");
  // "\xE4" is ANSI ä, which the list allows.
  EXPECT_TRUE(isContainsNationalAndRegularCharactersOnly(std::string("\xE4")));
  nationalText = L"";  // the set is filled already; the remembered answer stays anyway
  EXPECT_TRUE(isContainsNationalAndRegularCharactersOnly(std::string("\xE4")));
}

TEST(StringQuery, CharacterClassTestsMayRunOnManyThreads) {
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &wrong] {
      for (int i = 0; i < 500; ++i) {
        // Indices 0 to 1999 taken modulo 700 repeat across threads, so threads share remembered
        // texts: thread 1 at i = 200 asks for "t0", as thread 0 did at i = 0.
        const std::string text = "t" + std::to_string((t * 500 + i) % 700);
        if (!isContainsRegularCharactersOnly(text)) ++wrong;
        if (isContainsNationalAndRegularCharactersOnly(text + "~")) ++wrong;
        if (!isContainsNationalAndRegularCharactersOnly(Convert::UTF8ToUTF16(text))) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(StringQuery, IsEqualNoCaseAndFindNoCase) {
  EXPECT_TRUE(isEqualNoCase("AbC", "aBc"));
  EXPECT_FALSE(isEqualNoCase("abc", "abcd"));
  EXPECT_TRUE(isEqualNoCase(std::wstring(L"ZULUFT"), std::wstring(L"zuluft")));
  EXPECT_TRUE(isEqualNoCase("", ""));
  EXPECT_FALSE(isEqualNoCase("abc", "abd"));
  EXPECT_FALSE(isEqualNoCase(std::wstring(L"abc"), std::wstring(L"ab")));
  EXPECT_FALSE(isEqualNoCase(std::wstring(L"abc"), std::wstring(L"abd")));

  struct Case {
    std::string text, search;
    std::size_t position;
  };
  const Case cases[] = {
      {"Hello World", "WORLD", 6}, {"abc", "", 0},  {"", "", 0},
      {"abc", "d", std::string::npos}, {"", "a", std::string::npos}, {"aAa", "AA", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(findNoCase(c.text, c.search), c.position) << c.text << " / " << c.search;
    EXPECT_EQ(findNoCase(Convert::UTF8ToUTF16(c.text), Convert::UTF8ToUTF16(c.search)),
              c.position);
  }
}

TEST(StringQuery, IsEqualComparesUtf8OrAnsiTextWithWideText) {
  struct Case {
    std::string narrow;
    std::wstring wide;
    bool equal;
  };
  // The narrow side is read as UTF-8 or as ANSI, and it equals the wide text when either reading
  // matches.
  const Case cases[] = {
      {"Gr\xC3\xB6\xC3\x9F" "e", L"Gr\u00F6\u00DFe", true},  // UTF-8
      {"Gr\xF6\xDF" "e", L"Gr\u00F6\u00DFe", true},          // ANSI
      {"abc", L"abc", true},
      {"abc", L"abd", false},
      {"", L"", true},
      {"", L"a", false},
      {"?", L"\u4E2D", false},  // ANSI writes '?' for it, but '?' reads back as '?'
      {"\x80", L"\u20AC", true},
      {"\xF6", L"x", false},  // ANSI that differs already as ANSI
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isEqual(c.narrow, c.wide), c.equal) << c.narrow;
  }
}

TEST(StringQuery, LastCharacterAndCount) {
  EXPECT_TRUE(isLastChar(std::string("ab"), 'b'));
  EXPECT_FALSE(isLastChar(std::string("ab"), 'a'));
  // Empty text has no last character, so even '\0' does not match.
  EXPECT_FALSE(isLastChar(std::string(), '\0'));
  EXPECT_TRUE(isLastChar(std::wstring(L"a\u00E9"), L'\u00E9'));
  EXPECT_FALSE(isLastChar(std::wstring(), L'a'));
  EXPECT_FALSE(isLastChar(std::wstring(L"ab"), L'a'));
  EXPECT_EQ(count(std::string("a.b.c."), '.'), 3u);
  EXPECT_EQ(count(std::string(), '.'), 0u);
  EXPECT_EQ(count(std::wstring(L"\u00E9x\u00E9"), L'\u00E9'), 2u);
}

}  // namespace
