/*
 * Checks the 8-bit text helpers of TypesDll::Convert: the UTF-8 lead-byte table, the UTF-8
 * detector and truncator, and conversions among UTF-8, ANSI and wide text. The 8-bit readers
 * decode text as UTF-8 when it passes IsUTF8 and as ANSI otherwise, and the expectations assume an
 * ANSI code page where 0x80 is the euro sign. TryToUTF16 can also accept national characters that
 * the host supplies through the _fnfromDlgW hook, so the last test installs that hook and clears
 * it again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "types/core/convert.h"
#include "types/core/message_text.h"

namespace {

using namespace TypesDll::Convert;

// Builds a std::string from raw byte values, so bytes above 0x7F can be listed without casts to
// char.
std::string bytes(std::initializer_list<unsigned char> list) {
  return std::string(list.begin(), list.end());
}

TEST(ConvertText, GetCharLengthFollowsTheLeadBytePatterns) {
  struct Case {
    unsigned char lead;
    int length;
  };
  // Lead bytes map to 1 for 7-bit values, to 0 for continuation bytes 0x80–0xBF and for 0xFE and
  // 0xFF, and to 2 through 6 for the multi-byte ranges; each range is checked at both ends.
  const Case cases[] = {
      {0x00, 1}, {0x41, 1}, {0x7F, 1}, {0x80, 0}, {0xBF, 0}, {0xC0, 2}, {0xC2, 2},
      {0xDF, 2}, {0xE0, 3}, {0xEF, 3}, {0xF0, 4}, {0xF7, 4}, {0xF8, 5}, {0xFB, 5},
      {0xFC, 6}, {0xFD, 6}, {0xFE, 0}, {0xFF, 0},
  };
  for (const Case& c : cases) {
    // The cast hands the byte over as plain char, which is negative where char is signed; on
    // failure the lead byte is printed in hex.
    EXPECT_EQ(VRUTF8::GetCharLength(static_cast<char>(c.lead)), c.length)
        << std::hex << int(c.lead);
  }
}

TEST(ConvertText, IsUTF8NeedsOneWellFormedMultiByteSequenceAndNoBrokenOne) {
  struct Case {
    std::string text;
    bool utf8;
  };
  // IsUTF8 is true only for text holding at least one complete multi-byte sequence and no broken
  // one. It checks shape only, so overlong forms, encoded surrogates and five- and six-byte forms
  // pass. Pure 7-bit text and the empty text do not pass.
  const Case cases[] = {
      {"", false},
      {"abc", false},                                        // 7-bit text is not called UTF-8
      {bytes({0xC3, 0xA9}), true},                           // é
      {bytes({0xC3, 0x41}), false},                          // continuation byte missing
      {bytes({0x80}), false},                                // lone continuation byte
      {bytes({0xE9}), false},                                // Latin-1 é
      {"ab" + bytes({0xE2, 0x82}), false},                   // truncated at the end
      {"ab" + bytes({0xE2, 0x82, 0xAC}) + "cd", true},       // €
      {bytes({0xF0, 0x9F, 0x98, 0x80}), true},               // U+1F600
      {bytes({0xC0, 0x80}), true},                           // overlong, but shaped right
      {bytes({0xED, 0xA0, 0x80}), true},                     // encoded surrogate
      {bytes({0xF8, 0x88, 0x80, 0x80, 0x80}), true},         // five-byte form
      {bytes({0xFC, 0x84, 0x80, 0x80, 0x80, 0x80}), true},   // six-byte form
      {bytes({0xFE}), false},
      {bytes({0xFF, 0xC3, 0xA9}), false},
      {"0123456789abcdef" + bytes({0xC3, 0xA9}), true},      // after a run of ASCII words
      {"0123456789abcdef" + bytes({0xC3}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsUTF8(c.text.c_str()), c.utf8) << ::testing::PrintToString(c.text);
  }
  // A null pointer counts as not UTF-8.
  EXPECT_FALSE(IsUTF8(nullptr));
}

TEST(ConvertText, IsUTF8StopsAtTheTerminatingZero) {
  // The lone continuation byte after the zero would make the text fail, so a true result shows
  // that the scan ends at the terminator.
  const std::string text = bytes({0xC3, 0xA9, 0x00, 0x80});
  EXPECT_TRUE(IsUTF8(text.c_str()));
}

TEST(ConvertText, CutInvalidUTF8CharsCutsAtTheFirstIncompleteSequence) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // The scan walks whole sequences and cuts at the lead byte of the first one whose continuation
  // bytes are missing or wrong. A byte of length 0, such as 0x80 or 0xFF, ends the scan without
  // cutting, so the broken E2 82 behind 0xFF survives.
  const Case cases[] = {
      {"ab" + bytes({0xE2, 0x82}), "ab"},
      {"ab" + bytes({0x80}) + "cd", "ab" + bytes({0x80}) + "cd"},  // cannot start: scan ends
      {"ab" + bytes({0xC3, 0xA9}) + "cd", "ab" + bytes({0xC3, 0xA9}) + "cd"},
      {"x" + bytes({0xC3, 0x41, 0x42}), "x"},                   // a following byte is no continuation
      {bytes({0xC3, 0xA9, 0xF0, 0x9F, 0x98}), bytes({0xC3, 0xA9})},
      {bytes({0xFF}) + bytes({0xE2, 0x82}), bytes({0xFF, 0xE2, 0x82})},
      {"plain", "plain"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // The function writes a terminator in place, so each case gets its own writable
    // zero-terminated buffer.
    std::vector<char> buffer(c.text.begin(), c.text.end());
    buffer.push_back('\0');
    CutInvalidUTF8Chars(buffer.data());
    EXPECT_EQ(std::string(buffer.data()), c.expected) << ::testing::PrintToString(c.text);
  }
  // A null buffer is accepted and left alone.
  CutInvalidUTF8Chars(nullptr);
}

TEST(ConvertText, EightBitTextIsDecodedAsUtf8WhenItIsUtf8AndAsAnsiOtherwise) {
  struct Case {
    std::string text;
    std::wstring wide;
  };
  // Each case runs through all six overloads. C3 41 fails IsUTF8, so it decodes byte by byte as
  // ANSI and gives U+00C3 followed by A.
  const Case cases[] = {
      {"", L""},
      {"abc", L"abc"},
      {bytes({0xC3, 0xA9}), L"\u00E9"},
      {bytes({0xE9}), L"\u00E9"},                      // Latin-1 byte, read as ANSI
      {bytes({0x80, 0x41}), L"\u20ACA"},               // ANSI euro sign
      {bytes({0xC3, 0x41}), L"\u00C3A"},               // broken UTF-8 falls back to ANSI
      {bytes({0xE2, 0x82, 0xAC}), L"\u20AC"},
      {bytes({0xF0, 0x9F, 0x98, 0x80}), L"\U0001F600"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UTF8ToUTF16(c.text), c.wide) << ::testing::PrintToString(c.text);
    EXPECT_EQ(ASCIIToUTF16(c.text), c.wide);
    EXPECT_EQ(UTF8ToUTF16(c.text.c_str()), c.wide);
    EXPECT_EQ(ASCIIToUTF16(c.text.c_str()), c.wide);
    EXPECT_EQ(std::wstring(UTF8ToaUTF16(c.text)), c.wide);
    EXPECT_EQ(std::wstring(ASCIIToaUTF16(c.text)), c.wide);
  }
  // Null pointers give empty results.
  EXPECT_EQ(UTF8ToUTF16(static_cast<const char*>(nullptr)), L"");
  EXPECT_EQ(ASCIIToUTF16(static_cast<const char*>(nullptr)), L"");
}

TEST(ConvertText, ASCIIToUTF8KeepsUtf8AndRecodesAnsi) {
  // Text that is already UTF-8 comes back unchanged, and its ANSI spelling F6 DF is recoded to the
  // same bytes.
  const std::string utf8 = "Gr" + bytes({0xC3, 0xB6, 0xC3, 0x9F}) + "e";
  EXPECT_EQ(ASCIIToUTF8(utf8), utf8);
  EXPECT_EQ(ASCIIToUTF8(utf8.c_str()), utf8);
  EXPECT_EQ(ASCIIToUTF8("Gr" + bytes({0xF6, 0xDF}) + "e"), utf8);
  EXPECT_EQ(ASCIIToUTF8(bytes({0x80})), bytes({0xE2, 0x82, 0xAC}));
  EXPECT_EQ(ASCIIToUTF8("plain"), "plain");
  // The std::string overload keeps an embedded zero: the four 7-bit bytes come back with length 4.
  EXPECT_EQ(ASCIIToUTF8(std::string("a\0b\x7F", 4)), std::string("a\0b\x7F", 4));
  EXPECT_EQ(ASCIIToUTF8(""), "");
  EXPECT_EQ(ASCIIToUTF8(static_cast<const char*>(nullptr)), "");
}

TEST(ConvertText, UTF16ToUTF8AcceptsEveryWideForm) {
  // Mixes one-, two-, three- and four-byte UTF-8 characters. U+1F600 is a surrogate pair where
  // wchar_t is 16 bits, and it must still come out as one 4-byte sequence.
  const std::wstring wide = L"a\u00E9\u20AC\U0001F600";
  const std::string utf8 = "a" + bytes({0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80});
  EXPECT_EQ(UTF16ToUTF8(wide), utf8);
  EXPECT_EQ(UTF16ToUTF8(wide.c_str()), utf8);
  EXPECT_EQ(UTF16ToUTF8(std::awstring(wide)), utf8);
  EXPECT_EQ(UTF16ToUTF8(static_cast<const wchar_t*>(nullptr)), "");
  EXPECT_EQ(UTF16ToUTF8(std::wstring()), "");
}

TEST(ConvertText, UTF16ToASCIIWritesAQuestionMarkForWhatAnsiLacks) {
  struct Case {
    std::wstring wide;
    std::string ansi;
  };
  // Characters that the ANSI page has map to its single bytes, such as U+20AC to 0x80 and U+2122
  // to 0x99; anything else becomes '?'.
  const Case cases[] = {
      {L"abc", "abc"},
      {L"\u00E9\u00FF", bytes({0xE9, 0xFF})},
      {L"\u20AC\u2122", bytes({0x80, 0x99})},
      {L"\u4E2D\u6587", "??"},
      {L"\uFF0F\uFF02", "??"},  // fullwidth solidus and quotation mark: no look-alikes
      // One '?' for the character; where wide text is UTF-16 the system writes one per unit.
      {L"\U0001F600", sizeof(wchar_t) == 2 ? "??" : "?"},
      {L"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UTF16ToASCII(c.wide), c.ansi) << ::testing::PrintToString(UTF16ToUTF8(c.wide));
    EXPECT_EQ(UTF16ToASCII(c.wide.c_str()), c.ansi);
  }
  EXPECT_EQ(UTF16ToASCII(static_cast<const wchar_t*>(nullptr)), "");
}

TEST(ConvertText, TryToASCIISucceedsOnlyWhenTheTripBackGivesTheSameText) {
  // Success is reported through ok; a failed conversion returns empty text, and a null ok pointer
  // is allowed.
  bool ok = false;
  EXPECT_EQ(TryToASCII(L"Gr\u00F6\u00DFe", &ok), "Gr" + bytes({0xF6, 0xDF}) + "e");
  EXPECT_TRUE(ok);
  EXPECT_EQ(TryToASCII(L"\u4E2D", &ok), "");
  EXPECT_FALSE(ok);
  EXPECT_EQ(TryToASCII(L"x", nullptr), "x");
  // Ã© in ANSI is C3 A9, which reads back as UTF-8 é: not the same text.
  EXPECT_EQ(TryToASCII(L"\u00C3\u00A9", &ok), "");
  EXPECT_FALSE(ok);
}

TEST(ConvertText, TryToUTF16AcceptsUtf8AndRegularOrNationalText) {
  // Text is accepted when it is valid UTF-8 or when it consists only of regular characters such as
  // letters, digits, underscore and blank. The '~' case shows that not every 7-bit character
  // qualifies. A rejection returns empty text and clears ok.
  bool ok = false;
  EXPECT_EQ(TryToUTF16(bytes({0xC3, 0xA9}), &ok), L"\u00E9");
  EXPECT_TRUE(ok);
  EXPECT_EQ(TryToUTF16("A_b 9", &ok), L"A_b 9");
  EXPECT_TRUE(ok);
  // Latin-1 é is neither UTF-8 nor a regular character, and no national set is known.
  EXPECT_EQ(TryToUTF16(bytes({0xE9}), &ok), L"");
  EXPECT_FALSE(ok);
  EXPECT_EQ(TryToUTF16("~", &ok), L"");
  EXPECT_FALSE(ok);
  EXPECT_EQ(TryToUTF16("ok", nullptr), L"ok");
}

// Host hook for the test: returns four German letters for id 12324, whatever the context, and
// empty text for any other id.
std::wstring nationalCharacters(int id, unsigned long long) {
  return id == 12324 ? L"\u00E4\u00F6\u00FC\u00DF" : L"";
}

TEST(ConvertText, TryToUTF16AcceptsAnsiTextOfTheHostsNationalCharacters) {
  // With this set installed, ANSI F6 DF decode to characters in the set and are accepted, while E9
  // still fails. Only EXPECTs come before the reset, so the hook is cleared even when an
  // expectation fails.
  TypesDll::String::StaticFunctions::_fnfromDlgW = nationalCharacters;
  bool ok = false;
  EXPECT_EQ(TryToUTF16("Gr" + bytes({0xF6, 0xDF}) + "e", &ok), L"Gr\u00F6\u00DFe");
  EXPECT_TRUE(ok);
  EXPECT_EQ(TryToUTF16(bytes({0xE9}), &ok), L"");
  EXPECT_FALSE(ok);
  TypesDll::String::StaticFunctions::_fnfromDlgW = nullptr;
}

}  // namespace
