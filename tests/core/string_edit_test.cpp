/*
 * Tests the string editing helpers in TypesDll::String for narrow and wide text. They cover
 * flag-driven Manipulate, trailing-zero removal, search-and-replace, marker spans with a callback,
 * character removal, trimming, case mapping, no-break space replacement, owned copies, random
 * strings and DeveloperString. Most tests run the same cases through the std::string and
 * std::wstring overloads, converting inputs and expectations with UTF8ToUTF16 so both widths must
 * agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "types/core/context.h"
#include "types/core/convert.h"
#include "types/core/developer_string.h"
#include "types/core/string_edit.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::String;

TEST(StringEdit, ManipulateAppliesItsStepsInOrder) {
  struct Case {
    std::string text;
    std::size_t flags;
    std::string expected;
  };
  // Flag 2 upper-cases a leading lower-case letter, 4 drops one trailing punctuation character,
  // and 8 turns a trailing '.' or '?' into ':' or appends one. Flags 16 and 64 add a leading and a
  // trailing blank, 32 adds missing parentheses, and 128 appends '!'. So "a" with 8|128|64 becomes
  // "a:! ", and a character that is already present is not added twice.
  const Case cases[] = {
      {"name", 2 | 32, "(Name)"},
      {"", 32, "()"},
      {"Size?", 8, "Size:"},
      {"Name.", 8, "Name:"},
      {"a", 16 | 64, " a "},
      {"", 32 | 16, "() "},
      {"", 16, " "},
      {"", 8 | 64 | 128, ""},          // steps 4 to 6 skip an empty text
      {"", 32 | 8 | 64, "()"},         // also when it was empty before the parentheses
      {"x", 1, "x"},                   // bit 1 does nothing
      {"a!", 4, "a"},
      {"a..", 4, "a."},                // one character only
      {"a:", 8, "a:"},
      {"a", 8 | 128 | 64, "a:! "},
      {"a ", 64, "a "},
      {" a", 16, " a"},
      {"(a)", 32, "(a)"},
      {"(a", 32, "(a)"},
      {"Abc", 2, "Abc"},
      {"1abc", 2, "1abc"},
      {"?", 4 | 32, "()"},             // empty after step 2: the later steps are skipped
      {"?", 4 | 16, " "},
      {"\xE9t\xE9", 2, "\xE9t\xE9"},   // ANSI é is no lower-case letter in the C locale
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    Manipulate(text, c.flags);
    EXPECT_EQ(text, c.expected) << '"' << c.text << "\" " << c.flags;

    // For the wide run, the ANSI é first decodes to U+00E9 and must stay lower-case there too.
    std::wstring wide = Convert::UTF8ToUTF16(c.text);
    Manipulate(wide, c.flags);
    EXPECT_EQ(wide, Convert::UTF8ToUTF16(c.expected)) << '"' << c.text << "\" " << c.flags;
  }
}

TEST(StringEdit, ManipulateEditsUtf8AsCharacters) {
  std::string text = "gr\xC3\xB6\xC3\x9F" "e\xE2\x80\xA6";  // ends in U+2026, not a full stop
  // Flag 8 appends ':' after the three-byte ellipsis instead of treating its last byte as
  // punctuation, and the two-byte characters stay intact.
  Manipulate(text, 2 | 8 | 32);
  EXPECT_EQ(text, "(Gr\xC3\xB6\xC3\x9F" "e\xE2\x80\xA6):");
  std::string accent = "\xC3\xA9t\xC3\xA9.";  // été.
  Manipulate(accent, 8);
  EXPECT_EQ(accent, "\xC3\xA9t\xC3\xA9:");
}

TEST(StringEdit, RemoveZerosFromFloatStringInAllFourForms) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Only zeros after the last '.' are removed, along with that '.' when nothing else follows it.
  // Text without a point, text with an exponent letter after it, and text ending in a bare point
  // stay as they are.
  const Case cases[] = {
      {"1.500", "1.5"},  {"2.000", "2"},      {"0.0", "0"},        {"100", "100"},
      {"1.0e10", "1.0e10"}, {"10.0100", "10.01"}, {"10", "10"}, {"", ""},
      {"1.5", "1.5"},    {"1,000", "1,000"},  {".000", ""},         {"2.50E0", "2.50E0"},
      {"1e5.00", "1e5"}, {"3,5.0", "3,5"},    {"0,0.0", "0,0"},     {"7.", "7."},
      {"1.2.30", "1.2.3"},
  };
  for (const Case& c : cases) {
    std::string narrow = c.text;
    RemoveZerosFromFloatString(narrow);
    EXPECT_EQ(narrow, c.expected) << c.text;

    std::wstring wide = Convert::UTF8ToUTF16(c.text);
    RemoveZerosFromFloatString(wide);
    EXPECT_EQ(wide, Convert::UTF8ToUTF16(c.expected)) << c.text;

    // The buffer forms edit in place; swprintf's %s takes the narrow text, which is all ASCII
    // here.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s", c.text);
    RemoveZerosFromFloatString(buffer);
    EXPECT_STREQ(buffer, c.expected) << c.text;

    wchar_t wideBuffer[32];
    std::swprintf(wideBuffer, 32, L"%s", c.text);
    RemoveZerosFromFloatString(wideBuffer);
    EXPECT_EQ(std::wstring(wideBuffer), Convert::UTF8ToUTF16(c.expected)) << c.text;
  }
  // Null buffers are accepted.
  RemoveZerosFromFloatString(static_cast<char*>(nullptr));
  RemoveZerosFromFloatString(static_cast<wchar_t*>(nullptr));
}

TEST(StringEdit, ReplaceInPlaceNeverSearchesTheInsertedText) {
  struct Case {
    std::string text, search, replacement, expected;
  };
  // Matches are found left to right without overlap, and the search resumes after the inserted
  // text. So replacing a with aa in "aaa" gives six a's instead of looping.
  const Case cases[] = {
      {"a.b.c", ".", "..", "a..b..c"},
      {"aaa", "a", "aa", "aaaaaa"},
      {"aaaa", "aa", "b", "bb"},
      {"abc", "x", "y", "abc"},
      {"abc", "abc", "", ""},
      {"abc", "", "y", "abc"},  // an empty search text leaves the text unchanged
      {"", "a", "b", ""},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    Replace(text, c.search, c.replacement);
    EXPECT_EQ(text, c.expected) << c.text << " / " << c.search;

    std::wstring wide = Convert::UTF8ToUTF16(c.text);
    Replace(wide, Convert::UTF8ToUTF16(c.search), Convert::UTF8ToUTF16(c.replacement));
    EXPECT_EQ(wide, Convert::UTF8ToUTF16(c.expected));
  }
}

TEST(StringEdit, ReplaceBetweenMarkersCallsTheCallbackPerSpan) {
  const auto upper = [](const std::string& inner) {
    std::string result = inner;
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
  };
  struct Case {
    std::string text, opening, closing, expected;
  };
  // Each span from an opening marker to the next closing marker, markers included, is replaced by
  // the callback's result for the inner text. An unclosed opening marker and a lone closing marker
  // stay as they are. In "[[a]]" the inner text is "[a", which gives "[A" plus the trailing "]".
  const Case cases[] = {
      {"a[x]b[y]", "[", "]", "aXbY"},
      {"ab[cd", "[", "]", "ab[cd"},
      {"a[x]b[cd", "[", "]", "aXb[cd"},
      {"plain", "[", "]", "plain"},
      {"[]", "[", "]", ""},
      {"a]b[c]", "[", "]", "a]bC"},
      {"x${name}y${other}", "${", "}", "xNAMEyOTHER"},
      {"[[a]]", "[", "]", "[A]"},
      {"a]b]c", "", "]", "AB" "c"},  // an empty opening marker matches where the scan stands
      {"abc", "", "", "abc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Replace(c.text, c.opening, c.closing, upper), c.expected) << c.text;
  }
  // Without a callback, each span is dropped.
  EXPECT_EQ(Replace("a[x]b", "[", "]", nullptr), "ab");
}

TEST(StringEdit, RemoveDeletesEveryMemberOfTheSet) {
  std::string narrow = "a-b_c\xE9\xA0";
  Remove(narrow, {'-', '_', '\xE9'});  // upper-half members go too
  EXPECT_EQ(narrow, "abc\xA0");
  std::wstring wide = L"a-b\u00E9\u4E2D";
  Remove(wide, {L'-', L'\u4E2D', L'\u00E9'});
  EXPECT_EQ(wide, L"ab");
  std::string untouched = "abc";
  Remove(untouched, {});
  EXPECT_EQ(untouched, "abc");
}

TEST(StringEdit, TrimRemovesBlanksOnly) {
  struct Case {
    std::string text, expected;
  };
  // trim removes blanks only, so tabs at either end survive.
  const Case cases[] = {
      {"  a b  ", "a b"}, {"\ta ", "\ta"}, {"   ", ""}, {"", ""}, {"x", "x"}, {" \t ", "\t"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trim(c.text), c.expected);
    EXPECT_EQ(trim(Convert::UTF8ToUTF16(c.text)), Convert::UTF8ToUTF16(c.expected));
  }
}

TEST(StringEdit, StrtrimCopiesWithoutBlanksAndTabsAndMayWorkInPlace) {
  struct Case {
    const char* source;
    const char* expected;
  };
  // strtrim drops blanks and tabs at both ends but keeps other control characters such as the
  // newline; the target may be the source itself.
  const Case cases[] = {
      {" \t a b \t ", "a b"}, {"", ""}, {" \t", ""}, {"x", "x"}, {"\ta\n", "a\n"},
  };
  for (const Case& c : cases) {
    char target[32] = "garbage";
    strtrim(target, c.source);
    EXPECT_STREQ(target, c.expected);

    char inPlace[32];
    std::snprintf(inPlace, sizeof inPlace, "%s", c.source);
    strtrim(inPlace, inPlace);
    EXPECT_STREQ(inPlace, c.expected);

    wchar_t wideInPlace[32];
    std::swprintf(wideInPlace, 32, L"%s", c.source);
    wstrtrim(wideInPlace, wideInPlace);
    EXPECT_EQ(std::wstring(wideInPlace), Convert::UTF8ToUTF16(c.expected));
  }
  char target[4] = "abc";
  // A null source leaves an empty target.
  strtrim(target, nullptr);
  EXPECT_STREQ(target, "");
  wchar_t wideTarget[4] = L"abc";
  wstrtrim(wideTarget, nullptr);
  EXPECT_STREQ(wideTarget, L"");
}

TEST(StringEdit, ToLowerUsesTheSingleByteMapping) {
  EXPECT_EQ(to_lower("AbC-Z\xC9"), "abc-z\xC9");  // the C locale leaves ANSI É alone
  // Only ASCII letters change in the wide form as well: U+0100 keeps its case.
  EXPECT_EQ(to_lower(std::wstring(L"AbC\u0100\u4E2D")), L"abc\u0100\u4E2D");
}

TEST(StringEdit, ReplaceHtmlSpacesTurnsNoBreakSpacesIntoBlanks) {
  std::string narrow = "a\xA0" "b\xA0";
  replace_html_spaces(narrow);
  EXPECT_EQ(narrow, "a b ");
  // Wide text replaces only U+00A0; other spaces such as U+2007 stay.
  std::wstring wide = L"a\u00A0b\u2007";
  replace_html_spaces(wide);
  EXPECT_EQ(wide, L"a b\u2007");
}

TEST(StringEdit, StrsaveStrNewMakesAnOwnedCopy) {
  const char source[] = "copy me";
  // The test frees each copy through unique_ptr<T[]>, that is with delete[]; a null source returns
  // null.
  std::unique_ptr<char[]> copy(strsaveStrNew(source));
  ASSERT_NE(copy.get(), nullptr);
  EXPECT_NE(copy.get(), source);
  EXPECT_STREQ(copy.get(), source);
  std::unique_ptr<wchar_t[]> wideCopy(strsaveStrNew(L"wide"));
  EXPECT_STREQ(wideCopy.get(), L"wide");
  std::unique_ptr<char[]> empty(strsaveStrNew(""));
  EXPECT_STREQ(empty.get(), "");
  EXPECT_EQ(strsaveStrNew(static_cast<const char*>(nullptr)), nullptr);
  EXPECT_EQ(strsaveStrNew(static_cast<const wchar_t*>(nullptr)), nullptr);
}

TEST(StringEdit, GenerateRandomUsesTheChosenAlphabet) {
  const std::string alphanumeric =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const std::string full = alphanumeric + "`~!@#$%^&*()-=[]{};:'\"<>,./?|\" ";
  // A length of zero or below gives empty text. true restricts draws to letters and digits, and
  // false adds the punctuation and blank listed in full.
  EXPECT_EQ(generate_random(0, true), "");
  EXPECT_EQ(generate_random(-5, false), "");

  const std::string a = generate_random(8, true);
  ASSERT_EQ(a.size(), 8u);
  EXPECT_EQ(a.find_first_not_of(alphanumeric), std::string::npos) << a;

  const std::string many = generate_random(4000, false);
  ASSERT_EQ(many.size(), 4000u);
  EXPECT_EQ(many.find_first_not_of(full), std::string::npos);
  // 4000 draws from 93 characters reach past the letters and digits.
  EXPECT_NE(many.find_first_not_of(alphanumeric), std::string::npos);
  // Two 32-character alphanumeric draws are expected to differ.
  EXPECT_NE(generate_random(32, true), generate_random(32, true));
}

TEST(StringEdit, DeveloperStringKeepsTextOnlyInADeveloperProgram) {
  // setDeveloperProgram sets a global switch. While it is off, construction, appending and
  // assignment leave a DeveloperString empty or unchanged, and text set while it was on is kept.
  // The test ends with the switch off.
  setDeveloperProgram(false);
  DeveloperString off("x");
  off += "y";
  EXPECT_EQ(off, "");
  off = "z";
  EXPECT_EQ(off, "");

  setDeveloperProgram(true);
  DeveloperString on("x");
  on += "y";
  EXPECT_EQ(on, "xy");
  on = std::string("z");
  EXPECT_EQ(on, "z");

  setDeveloperProgram(false);
  on += "lost";
  on = std::string("lost");
  EXPECT_EQ(on, "z");  // kept as it was
}

}  // namespace
