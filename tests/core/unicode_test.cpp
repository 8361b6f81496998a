// The codecs under the conversions: ill-formed UTF-8, unpaired surrogates, the Windows-1252 table
// and the UTF-16LE binary form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "types/core/convert.h"
#include "types/core/utf16le.h"

namespace {

using namespace TypesDll::Convert;

std::string bytes(std::initializer_list<unsigned char> list) {
  return std::string(list.begin(), list.end());
}

// Wide text is UTF-16 where wchar_t has 16 bits and code points where it has 32.
constexpr bool kWideIsUtf16 = sizeof(wchar_t) == 2;

// The platform's wide text of these values: a code point above U+FFFF becomes a surrogate pair in
// UTF-16; every other value is one unit as it stands.
std::wstring wide(std::initializer_list<unsigned> values) {
  std::wstring text;
  for (const unsigned value : values) {
    if (kWideIsUtf16 && value > 0xFFFF) {
      text.push_back(static_cast<wchar_t>(0xD800 + ((value - 0x10000) >> 10)));
      text.push_back(static_cast<wchar_t>(0xDC00 + ((value - 0x10000) & 0x3FF)));
    } else {
      text.push_back(static_cast<wchar_t>(value));
    }
  }
  return text;
}

constexpr unsigned R = 0xFFFD;

// What ANSI text gets for a character above U+FFFF that the code page lacks: one '?' per
// character, or per UTF-16 unit where the system converter does the work.
const std::string kAnsiForPair = kWideIsUtf16 ? "??" : "?";

// How many U+FFFD an ill-formed sequence decodes to is the converter's choice where the system
// converter does the work (UTF-16 platforms): there, only replacements must come out, at most one
// per byte.
void expectReplacements(const std::wstring& decoded, const std::wstring& expected,
                        std::size_t byteCount, const char* what) {
  if (!kWideIsUtf16) {
    EXPECT_EQ(decoded, expected) << what;
    return;
  }
  EXPECT_FALSE(decoded.empty()) << what;
  EXPECT_LE(decoded.size(), byteCount) << what;
  EXPECT_EQ(decoded.find_first_not_of(wchar_t(R)), std::wstring::npos) << what;
}

// Input that passes IsUTF8 but is not well-formed: each maximal subpart becomes one U+FFFD.
TEST(Unicode, IllFormedUtf8BecomesOneReplacementPerMaximalSubpart) {
  struct Case {
    const char* what;
    std::string text;
    std::wstring expected;
  };
  const Case cases[] = {
      {"overlong two-byte NUL", bytes({0xC0, 0x80}), wide({R, R})},
      {"overlong two-byte slash", bytes({0xC1, 0xAF}), wide({R, R})},
      {"overlong three-byte", bytes({0xE0, 0x80, 0xAF}), wide({R, R, R})},
      {"overlong four-byte", bytes({0xF0, 0x80, 0x80, 0xAF}), wide({R, R, R, R})},
      {"encoded high surrogate", bytes({0xED, 0xA0, 0x80}), wide({R, R, R})},
      {"encoded low surrogate", bytes({0xED, 0xBF, 0xBF}), wide({R, R, R})},
      {"above U+10FFFF", bytes({0xF4, 0x90, 0x80, 0x80}), wide({R, R, R, R})},
      {"F5 lead", bytes({0xF5, 0x80, 0x80, 0x80}), wide({R, R, R, R})},
      {"five-byte form", bytes({0xF8, 0x88, 0x80, 0x80, 0x80}), wide({R, R, R, R, R})},
      {"six-byte form", bytes({0xFC, 0x84, 0x80, 0x80, 0x80, 0x80}), wide({R, R, R, R, R, R})},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(IsUTF8(c.text.c_str())) << c.what;
    expectReplacements(UTF8ToUTF16(c.text), c.expected, c.text.size(), c.what);
  }
  // Well-formed text around an ill-formed sequence comes through unchanged.
  const std::wstring between = UTF8ToUTF16("a" + bytes({0xC0, 0x80}) + "b" + bytes({0xC3, 0xA9}));
  ASSERT_GE(between.size(), 4u);
  EXPECT_EQ(between.front(), L'a');
  EXPECT_EQ(between.substr(between.size() - 2), wide({'b', 0xE9}));
  expectReplacements(between.substr(1, between.size() - 3), wide({R, R}), 2, "between valid text");
}

TEST(Unicode, WellFormedUtf8AtTheEdgesOfEachLengthDecodes) {
  EXPECT_EQ(UTF8ToUTF16(bytes({0xED, 0x9F, 0xBF, 0xEE, 0x80, 0x80, 0xF4, 0x8F, 0xBF, 0xBF})),
            wide({0xD7FF, 0xE000, 0x10FFFF}));
  EXPECT_EQ(UTF8ToUTF16(bytes({0xC2, 0x80, 0xE0, 0xA0, 0x80, 0xF0, 0x90, 0x80, 0x80})),
            wide({0x80, 0x800, 0x10000}));
}

TEST(Unicode, LoneSurrogatesAndNonCharactersEncodeAsReplacementInUtf8) {
  const std::string replacement = bytes({0xEF, 0xBF, 0xBD});
  struct Case {
    const char* what;
    std::wstring text;
    std::string expected;
  };
  const Case cases[] = {
      {"lone high surrogate", wide({0xD800}), replacement},
      {"lone low surrogate", wide({0xDC00}), replacement},
      {"high surrogate before a letter", wide({0xDBFF, 'a'}), replacement + "a"},
      {"reversed pair", wide({0xDC00, 0xD800}), replacement + replacement},
      {"high surrogate before U+E000", wide({0xD800, 0xE000}), replacement + bytes({0xEE, 0x80, 0x80})},
      {"U+FFFF stays", wide({0xFFFF}), bytes({0xEF, 0xBF, 0xBF})},
  };
  for (const Case& c : cases) EXPECT_EQ(UTF16ToUTF8(c.text), c.expected) << c.what;
  // Only 32-bit wide text can hold a value that is no code point.
  if (!kWideIsUtf16) {
    EXPECT_EQ(UTF16ToUTF8(wide({0x110000})), replacement);
  }
}

// Each place where a sequence of three or four bytes can break, in text that goes on after it: the
// text is not UTF-8 and reads as ANSI (Windows-1252) byte for byte.
TEST(Unicode, ASequenceBrokenAtAnyOfItsBytesMakesTheTextAnsi) {
  struct Case {
    const char* what;
    std::string text;
    std::wstring ansi;
  };
  const Case cases[] = {
      {"E0, second byte above its range", bytes({0xE0, 0xC0, 0x80}), wide({0xE0, 0xC0, 0x20AC})},
      {"ED, 7-bit second byte", bytes({0xED, 0x41, 0x42}), wide({0xED, 0x41, 0x42})},
      {"E1, 7-bit third byte", bytes({0xE1, 0x80, 0x41}), wide({0xE1, 0x20AC, 0x41})},
      {"F0, second byte above its range", bytes({0xF0, 0xC0, 0x80, 0x80}),
       wide({0xF0, 0xC0, 0x20AC, 0x20AC})},
      {"F4, 7-bit second byte", bytes({0xF4, 0x41, 0x42, 0x43}), wide({0xF4, 0x41, 0x42, 0x43})},
      {"F0, 7-bit third byte", bytes({0xF0, 0x90, 0x41, 0x42}), wide({0xF0, 0x90, 0x41, 0x42})},
      {"F0, 7-bit fourth byte", bytes({0xF0, 0x90, 0x80, 0x41}), wide({0xF0, 0x90, 0x20AC, 0x41})},
  };
  for (const Case& c : cases) {
    for (const std::size_t before : {0, 17}) {
      const std::string text = std::string(before, 'a') + c.text + "zz";
      EXPECT_FALSE(IsUTF8(text.c_str())) << c.what;
      EXPECT_EQ(UTF8ToUTF16(text), std::wstring(before, L'a') + c.ansi + L"zz") << c.what;
    }
  }
  // The leads between F0 and F4 take the whole range of continuation bytes.
  const std::string middle = bytes({0xF2, 0x80, 0x80, 0x80, 0xF3, 0xBF, 0xBF, 0xBF}) + "zz";
  EXPECT_TRUE(IsUTF8(middle.c_str()));
  EXPECT_EQ(UTF8ToUTF16(middle), wide({0x80000, 0xFFFFF, 'z', 'z'}));
}

TEST(Unicode, ValidUtf8RoundTripsThroughWideText) {
  const std::string text = "Zuluft " + bytes({0xC3, 0xA4, 0xE2, 0x82, 0xAC, 0xE4, 0xB8, 0xAD, 0xF0,
                                              0x9F, 0x98, 0x80, 0xF4, 0x8F, 0xBF, 0xBF});
  EXPECT_EQ(UTF16ToUTF8(UTF8ToUTF16(text)), text);
}

// Every byte of the code page, as Windows maps it: the five undefined bytes stand for the C1
// controls of the same value.
TEST(Unicode, Windows1252DecodesEveryByteAndEncodesBack) {
  const unsigned high[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                             0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                             0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                             0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  for (unsigned byte = 1; byte < 256; ++byte) {
    const std::string ansi(1, static_cast<char>(byte));
    const unsigned expected = (byte >= 0x80 && byte < 0xA0) ? high[byte - 0x80] : byte;
    const std::wstring decoded = ASCIIToUTF16(ansi);
    ASSERT_EQ(decoded.size(), 1u) << byte;
    EXPECT_EQ(static_cast<unsigned>(decoded[0]), expected) << std::hex << byte;
    EXPECT_EQ(UTF16ToASCII(decoded), ansi) << std::hex << byte;
  }
}

TEST(Unicode, Windows1252WritesAQuestionMarkForCharactersItLacks) {
  struct Case {
    std::wstring text;
    std::string expected;
  };
  const Case cases[] = {
      {wide({0x80}), "?"},  // a C1 control the code page has no byte for
      {wide({0x9F}), "?"},
      {wide({0x100}), "?"},   // Latin Extended-A beyond the table
      {wide({0x2215}), "?"},  // division slash, no look-alike '/'
      {wide({0xFF02}), "?"},
      {wide({0xD800}), "?"},         // lone surrogate
      {wide({0x1F600, 'x'}), kAnsiForPair + "x"},
      {wide({0x81, 0x8D, 0x8F, 0x90, 0x9D}), bytes({0x81, 0x8D, 0x8F, 0x90, 0x9D})},
  };
  for (const Case& c : cases) EXPECT_EQ(UTF16ToASCII(c.text), c.expected);
}

TEST(Unicode, Utf16leWritesLiteralBytes) {
  struct Case {
    const char* what;
    std::wstring text;
    std::string expected;
  };
  const Case cases[] = {
      {"empty", L"", ""},
      {"ASCII", L"Ab", bytes({0x41, 0x00, 0x62, 0x00})},
      {"BMP", wide({0x20AC, 0xFFFD}), bytes({0xAC, 0x20, 0xFD, 0xFF})},
      {"pair", wide({0x1F600}), bytes({0x3D, 0xD8, 0x00, 0xDE})},
      {"largest", wide({0x10FFFF}), bytes({0xFF, 0xDB, 0xFF, 0xDF})},
      {"lone high", wide({0xD800, 'a'}), bytes({0x00, 0xD8, 0x61, 0x00})},
      {"lone low", wide({0xDFFF}), bytes({0xFF, 0xDF})},
  };
  for (const Case& c : cases) EXPECT_EQ(WideToUTF16LE(c.text), c.expected) << c.what;
  if (!kWideIsUtf16) {
    EXPECT_EQ(WideToUTF16LE(wide({0x110000})), bytes({0xFD, 0xFF}));
  }
}

TEST(Unicode, Utf16leRoundTripsAnyWideText) {
  const std::wstring texts[] = {
      L"",
      wide({'a', 0xE9, 0x20AC, 0x1F600, 0x10000, 0x10FFFF}),
      wide({0xD800}),
      wide({0xDC00, 0xD800}),
      wide({0xD83D, 'x', 0xDE00}),
      wide({0xDBFF}),
      wide({0}),
  };
  for (const std::wstring& text : texts) {
    EXPECT_EQ(UTF16LEToWide(WideToUTF16LE(text)), text) << ::testing::PrintToString(text);
  }
}

TEST(Unicode, Utf16leReadJoinsPairsAndKeepsLoneSurrogates) {
  struct Case {
    const char* what;
    std::string bytes;
    std::wstring expected;
  };
  const Case cases[] = {
      {"pair", bytes({0x3D, 0xD8, 0x00, 0xDE}), wide({0x1F600})},
      {"high at the end", bytes({0x41, 0x00, 0x3D, 0xD8}), wide({'A', 0xD83D})},
      {"high before a letter", bytes({0x3D, 0xD8, 0x41, 0x00}), wide({0xD83D, 'A'})},
      {"two highs then low", bytes({0x3D, 0xD8, 0x3D, 0xD8, 0x00, 0xDE}), wide({0xD83D, 0x1F600})},
      {"odd trailing byte", bytes({0x41, 0x00, 0x42}), wide({'A'})},
      {"single byte", bytes({0x41}), L""},
  };
  for (const Case& c : cases) EXPECT_EQ(UTF16LEToWide(c.bytes), c.expected) << c.what;
}

// The codecs work on blocks of 8, 16 and 64 units and on steps of a few thousand; a sequence may
// sit anywhere relative to those boundaries.
TEST(Unicode, SequencesAreReadWholeAtEveryPlaceInLongText) {
  struct Sequence {
    std::string bytes;
    std::wstring wide;
  };
  const Sequence sequences[] = {
      {bytes({0xC3, 0xA9}), wide({0xE9})},
      {bytes({0xE2, 0x82, 0xAC}), wide({0x20AC})},
      {bytes({0xF0, 0x9F, 0x98, 0x80}), wide({0x1F600})},
      {bytes({0xC0, 0x80}), wide({R, R})},  // passes the UTF-8 test, decodes to replacements
      {bytes({0xFC, 0x84, 0x80, 0x80, 0x80, 0x80}), wide({R, R, R, R, R, R})},
  };
  for (const Sequence& sequence : sequences) {
    const bool illFormed = sequence.wide.find(wchar_t(R)) != std::wstring::npos;
    // The system converter decides how many replacements an ill-formed sequence gives; placing it
    // in long text must not change its answer.
    const std::wstring sequenceWide =
        illFormed && kWideIsUtf16 ? UTF8ToUTF16(sequence.bytes) : sequence.wide;
    for (const std::size_t before : {0,  1,  7,  8,  13, 14,  15,  16,   17,   31,   59,   60,
                                     61, 62, 63, 64, 65, 127, 128, 4093, 4094, 4095, 4096, 4097}) {
      const std::string text = std::string(before, 'a') + sequence.bytes + std::string(70, 'b');
      const std::wstring expected =
          std::wstring(before, L'a') + sequenceWide + std::wstring(70, L'b');
      ASSERT_TRUE(IsUTF8(text.c_str())) << before;
      EXPECT_EQ(UTF8ToUTF16(text), expected) << before;
      if (!illFormed) {
        EXPECT_EQ(UTF16ToUTF8(expected), text) << before;
      }
    }
  }
}

// Runs of non-ASCII characters, not single ones, at every place relative to the blocks of 8, 16
// and 64 units and to the steps of 1024 units and 4096 bytes: each block path hands over to the
// character-by-character path and back inside a run.
TEST(Unicode, RunsOfCharactersAreConvertedWholeAtEveryPlace) {
  struct Run {
    std::string bytes;
    std::wstring wide;
  };
  const std::string e = bytes({0xC3, 0xA9}), euro = bytes({0xE2, 0x82, 0xAC});
  const std::string smile = bytes({0xF0, 0x9F, 0x98, 0x80});
  const Run runs[] = {
      {e + e + e + e + e + e + e + e + e, wide({0xE9, 0xE9, 0xE9, 0xE9, 0xE9, 0xE9, 0xE9, 0xE9, 0xE9})},
      {e + "x" + e + "yz" + e + euro + "a" + euro + euro,
       wide({0xE9, 'x', 0xE9, 'y', 'z', 0xE9, 0x20AC, 'a', 0x20AC, 0x20AC})},
      {smile + e + smile + "q" + euro + smile, wide({0x1F600, 0xE9, 0x1F600, 'q', 0x20AC, 0x1F600})},
  };
  std::vector<std::size_t> places;
  for (std::size_t before = 0; before <= 140; ++before) places.push_back(before);
  for (std::size_t before = 4060; before <= 4100; ++before) places.push_back(before);
  for (const Run& run : runs) {
    for (const std::size_t before : places) {
      const std::string text = std::string(before, 'a') + run.bytes + std::string(90, 'b');
      const std::wstring expected = std::wstring(before, L'a') + run.wide + std::wstring(90, L'b');
      ASSERT_EQ(UTF8ToUTF16(text), expected) << before;
      ASSERT_EQ(UTF16ToUTF8(expected), text) << before;
    }
  }
}

TEST(Unicode, ABrokenSequenceAnywhereInLongTextMakesItAnsi) {
  for (const std::size_t before : {0, 5, 15, 16, 59, 62, 63, 64, 65, 200, 4095, 4096}) {
    // Valid UTF-8 first, so the decoder has gone some way before it meets the broken sequence.
    const std::string start = bytes({0xC3, 0xA9}) + std::string(before, 'a');
    for (const std::string& broken :
         {bytes({0xE2, 0x82}), bytes({0x80}), bytes({0xFF}), bytes({0xC3, 0x41}),
          bytes({0xC3, 0x41}) + std::string(64, 'z')}) {
      const std::string text = start + broken;
      ASSERT_FALSE(IsUTF8(text.c_str())) << before;
      const std::wstring decoded = UTF8ToUTF16(text);
      ASSERT_EQ(decoded.size(), text.size()) << before;
      EXPECT_EQ(decoded.substr(0, 2), wide({0xC3, 0xA9})) << before;  // é's bytes, read as ANSI
      EXPECT_EQ(UTF16ToASCII(decoded), text) << before;
    }
    // A lead byte whose sequence would run past the end of the text (for 59, just past the end
    // of a block of 64 bytes).
    const std::string truncated = start + bytes({0xF0, 0x9F, 0x98});
    EXPECT_FALSE(IsUTF8(truncated.c_str())) << before;
  }
}

TEST(Unicode, WideTextIsEncodedWholeAtEveryPlace) {
  const std::wstring characters[] = {wide({0xE9}), wide({0x20AC}), wide({0x1F600}),
                                     wide({0xD83D, 0xDE00}), wide({0xD800})};
  const std::string utf8[] = {bytes({0xC3, 0xA9}), bytes({0xE2, 0x82, 0xAC}),
                              bytes({0xF0, 0x9F, 0x98, 0x80}), bytes({0xF0, 0x9F, 0x98, 0x80}),
                              bytes({0xEF, 0xBF, 0xBD})};
  const std::string ansi[] = {bytes({0xE9}), bytes({0x80}), kAnsiForPair, kAnsiForPair, "?"};
  for (std::size_t k = 0; k < std::size(characters); ++k) {
    for (const std::size_t before : {0, 1, 6, 7, 8, 9, 15, 16, 1022, 1023, 1024, 1025, 2047}) {
      const std::wstring text = std::wstring(before, L'a') + characters[k] + std::wstring(20, L'b');
      EXPECT_EQ(UTF16ToUTF8(text), std::string(before, 'a') + utf8[k] + std::string(20, 'b'))
          << k << " " << before;
      EXPECT_EQ(UTF16ToASCII(text), std::string(before, 'a') + ansi[k] + std::string(20, 'b'))
          << k << " " << before;
    }
  }
}

TEST(Unicode, AnsiTextIsDecodedWholeAtEveryPlace) {
  for (const std::size_t before : {0, 1, 15, 16, 17, 31, 32, 100}) {
    const std::string text = std::string(before, 'a') + bytes({0x80, 0x9F, 0xA0, 0xE9, 0xFF}) + "z";
    const std::wstring expected =
        std::wstring(before, L'a') + wide({0x20AC, 0x0178, 0xA0, 0xE9, 0xFF, 'z'});
    EXPECT_EQ(ASCIIToUTF16(text), expected) << before;
    EXPECT_EQ(UTF16ToASCII(expected), text) << before;
  }
}

}  // namespace
