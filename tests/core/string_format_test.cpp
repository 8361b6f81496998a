/*
 * Tests String::format and String::any. Numbered placeholders are filled index by index, and one
 * pass then removes any numbered placeholder that is left over. Each kind of argument renders the
 * same way through format and through its any, and decimal numbers match "%f" with the trailing
 * zeros removed. Narrow and wide patterns take arguments of either width and convert them.
 * filledIndexByIndex states the fill rule as plain code, and a seeded random test compares both
 * format and formatArguments with it, in both widths.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "types/core/convert.h"
#include "types/core/string_edit.h"
#include "types/core/string_format.h"

namespace {

using namespace TypesDll;
using TypesDll::String::any;
using TypesDll::String::format;

TEST(StringFormat, FillsNumberedPlaceholders) {
  struct Case {
    std::string result;
    std::string expected;
  };
  // Each format call runs when the array is built, so a failure names only the index of the case.
  // A run of digits too long for any index still counts as a placeholder and is removed, while
  // "{0" with no closing brace, "{}", "{x}", "{-1}" and "{ 0}" stay as plain text.
  const Case cases[] = {
      {format("{0} of {1}", 3, 10), "3 of 10"},
      {format("{1}{0}{1}", "a", "b"), "bab"},
      {format("x{2}y", 1), "xy"},                 // index beyond the arguments vanishes
      {format("{0}", 2.50), "2.5"},
      {format("{0}", "{1}", "z"), "z"},           // a rendering is searched for later indices
      {format("{1}", "z", "{0}"), ""},            // an earlier index left over is removed
      {format("{01}|{0}", "a"), "|a"},            // leading zeros never match an index
      {format("{}{x}{-1}{ 0}", 1), "{}{x}{-1}{ 0}"},
      {format("{{0}}", 7), ""},                   // "{7}" is left over, and removed
      {format("{{0}}", 1, "one"), "one"},         // "{1}" appears once {0} is filled
      {format("no placeholders", 1, 2), "no placeholders"},
      {format("{0}{0}{0}", "ab"), "ababab"},
      {format("{4}{3}{2}{1}{0}", 0, 1, 2, 3, 4), "43210"},
      {format("{123456789012345678901234567890}x", 1), "x"},
      {format("", 1), ""},
      {format("{0", 1), "{0"},
      {format("{0}{0}", "{0}"), ""},              // an inserted text is not searched again
      {format("{1{2}}", 1, 2, 3), ""},            // filling {2} joins "{13}", left over
      {format("{{5}}", 1), "{}"},                 // one removal pass: the "{}" it joins stays
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected);
}

TEST(StringFormat, RendersEveryArgumentType) {
  struct Case {
    any value;
    std::string narrow;
  };
  // The float 0.1f widens to 0.100000001490116..., which "%f" cuts to six decimals as 0.100000,
  // and stripping the zeros leaves "0.1". In the same way 0.0000001 prints as 0.000000 and ends as
  // "0". A null const char* renders as empty text, and a wide argument renders as UTF-8 in a
  // narrow result.
  const Case cases[] = {
      {any(-42), "-42"},
      {any(2147483647), "2147483647"},
      {any(1.5f), "1.5"},
      {any(0.1f), "0.1"},                              // "%f" of the widened float
      {any(2.0), "2"},
      {any(0.0000001), "0"},
      {any(1e20), "100000000000000000000"},
      {any(-0.25), "-0.25"},
      {any(123.456789), "123.456789"},
      {any(-9223372036854775807LL - 1), "-9223372036854775808"},
      {any(18446744073709551615ULL), "18446744073709551615"},
      {any(4000000000u), "4000000000"},
      {any(std::string("text")), "text"},
      {any("chars"), "chars"},
      {any(static_cast<const char*>(nullptr)), ""},
      {any(L"Gr\u00F6\u00DFe"), "Gr\xC3\xB6\xC3\x9F" "e"},
  };
  for (const Case& c : cases) {
    // format and toString must agree for every case, so both paths use the same rendering.
    EXPECT_EQ(format("{0}", c.value), c.narrow);
    EXPECT_EQ(c.value.toString(), c.narrow);
  }
}

// Decimal numbers are written as "%f" writes them, the trailing zeros removed.
TEST(StringFormat, DecimalNumbersAreWrittenAsTheCFormatterWritesThem) {
  // Fixed edge values: exact binary fractions, values at the six-decimal rounding boundary,
  // negative zero, the largest value, the smallest denormal, both infinities and a NaN.
  std::vector<double> values{0.0078125, 0.0234375, 0.5e-6, 1.5e-6, 2.5, -0.0, 0.1, 1e300,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), 123456789.1234565};
  // A 64-bit linear congruential generator with a fixed seed keeps the run repeatable. Each step
  // adds the raw bit pattern as a double, which reaches NaNs, infinities and denormals, and also a
  // fixed-point value with up to six decimals taken from the top 44 bits.
  std::uint64_t bits = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 2000; ++i) {
    bits = bits * 6364136223846793005u + 1442695040888963407u;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    values.push_back(value);
    values.push_back(static_cast<double>(static_cast<std::int64_t>(bits >> 20)) / 1e6);
  }
  for (const double value : values) {
    // The largest double has 309 integer digits, so with a sign, the point and six decimals it
    // still fits in 512 bytes.
    char expected[512];
    std::snprintf(expected, sizeof expected, "%f", value);
    // The expected text goes through the same zero-stripping routine, so format is held to
    // snprintf's digits and not to a fixed spelling.
    String::RemoveZerosFromFloatString(expected);
    // ASSERT stops at the first mismatch, so a systematic error in about 4000 values shows up once
    // and not thousands of times.
    ASSERT_EQ(format("{0}", value), expected) << value;
    ASSERT_EQ(format(std::wstring(L"{0}"), value), Convert::UTF8ToUTF16(std::string(expected)));
  }
  EXPECT_EQ(format("{0}", 0.1f), "0.1");
}

// type is a public field, so its numbering is visible outside any; this test pins the numbering.
TEST(StringFormat, TagsMatchTheArgumentKinds) {
  EXPECT_EQ(any(1).type, 0);
  EXPECT_EQ(any(1.0f).type, 1);
  EXPECT_EQ(any(L"w").type, 2);
  EXPECT_EQ(any(1.0).type, 3);
  EXPECT_EQ(any("n").type, 4);
  EXPECT_EQ(any(1LL).type, 5);
  EXPECT_EQ(any(1ULL).type, 6);
}

// A tag outside the known kinds renders as empty text in both widths and does not fail.
TEST(StringFormat, UnknownTagRendersAsEmpty) {
  any value(5);
  value.type = 9;
  EXPECT_EQ(format("[{0}]", value), "[]");
  EXPECT_EQ(format(std::wstring(L"[{0}]"), value), L"[]");
}

TEST(StringFormat, WideFormatConvertsEightBitArguments) {
  // "\xE9" alone is not valid UTF-8, so it is read as ANSI and becomes é, while the first argument
  // is decoded as UTF-8.
  EXPECT_EQ(format(std::wstring(L"{0}|{1}|{2}"), "Gr\xC3\xB6\xC3\x9F" "e", "\xE9", L"\u20AC"),
            L"Gr\u00F6\u00DFe|\u00E9|\u20AC");  // UTF-8 and ANSI arguments
  EXPECT_EQ(format(std::wstring(L"{0} of {1}"), 3, 2.5), L"3 of 2.5");
  EXPECT_EQ(format("{0}|{1}", L"plain", L"\u20AC"), "plain|\xE2\x82\xAC");
  // The explicit length keeps the NUL inside the argument: two copies of "a\0b" plus "|" and é
  // give 8 wide units.
  EXPECT_EQ(format(std::wstring(L"{0}{0}|{1}"), std::string("a\0b", 3), "\xE9"),
            std::wstring(L"a\0ba\0b|\u00E9", 8));
}

TEST(StringFormat, WideFormatTakesTwelveArguments) {
  // The indices run backwards from 11 to 0, giving "11","10","9"…"0" joined. {12} lies beyond the
  // twelve arguments and is removed.
  EXPECT_EQ(format(std::wstring(L"{11}{10}{9}{8}{7}{6}{5}{4}{3}{2}{1}{0}{12}"), 0, 1, 2, 3, 4,
                   5, 6, 7, 8, 9, 10, 11),
            L"11109876543210");
}

// Each overload hands on every one of its arguments, in order.
TEST(StringFormat, EveryArgumentCountFillsItsPlaceholders) {
  // Placeholders run up to {10}; those past the argument count are removed, so only the filled
  // digits and "|" remain.
  const std::wstring all = L"{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}{10}|";
  EXPECT_EQ(format(std::string("{0}{1}{2}{3}|"), 0, 1, 2, 3), "0123|");
  EXPECT_EQ(format(all, 0, 1, 2, 3), L"0123|");
  EXPECT_EQ(format(all, 0, 1, 2, 3, 4, 5), L"012345|");
  EXPECT_EQ(format(all, 0, 1, 2, 3, 4, 5, 6), L"0123456|");
  EXPECT_EQ(format(all, 0, 1, 2, 3, 4, 5, 6, 7), L"01234567|");
  EXPECT_EQ(format(all, 0, 1, 2, 3, 4, 5, 6, 7, 8), L"012345678|");
  EXPECT_EQ(format(all, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9), L"0123456789|");
  EXPECT_EQ(format(all, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), L"012345678910|");
}

TEST(StringFormat, AnArgumentRendersAloneInBothWidths) {
  // One argument converts between widths on its own: UTF-8 to wide text and wide text to UTF-8.
  EXPECT_EQ(any("\xE2\x82\xAC").toWString(), L"\u20AC");
  EXPECT_EQ(any(L"\u20AC").toString(), "\xE2\x82\xAC");
  EXPECT_EQ(any(2.5).toWString(), L"2.5");
  EXPECT_EQ(any(-7).toString(), "-7");
}

// Index by index, as the rule reads: every "{i}" in the text as the earlier indices left it, the
// search going on after each inserted text; then one removal pass over what is left.
std::string filledIndexByIndex(std::string text, const std::vector<std::string>& renderings) {
  // The search resumes after each inserted text, so a rendering that contains its own key is not
  // filled again. Later indices still see it, which is how "{0}" given "{1}" becomes the second
  // argument.
  for (std::size_t i = 0; i < renderings.size(); ++i) {
    const std::string key = "{" + std::to_string(i) + "}";
    for (std::size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + renderings[i].size())) {
      text.replace(at, key.size(), renderings[i]);
    }
  }
  // std::regex_replace makes a single pass: "{1{5}}" loses "{5}" and the "{1}" it joins stays in
  // the result.
  static const std::regex placeholder("\\{[0-9]+\\}");
  return std::regex_replace(text, placeholder, "");
}

// Braces, digits and placeholders in patterns and arguments, where filling may join new
// placeholders, compared with the rule in both widths and through both kinds of arguments.
TEST(StringFormat, FillsLikeTheIndexByIndexRule) {
  // The pieces and texts are braces, digits and placeholders, so filling can join a new
  // placeholder or split one, as the fixed cases show.
  const char* const pieces[] = {"{", "}", "0", "1", "x", " ", "{0}", "{1}", "{2}", "{01}", "{9}"};
  const char* const texts[] = {"", "1", "2", "{", "}", "x", "{0}", "{1}", "{2}", "a{", "2}", "{{"};
  std::uint32_t state = 12345;
  // A 32-bit linear congruential generator; the low bits of such a generator repeat with short
  // periods, so they are shifted away before the modulo.
  const auto next = [&state](std::uint32_t range) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % range;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string pattern;
    // A pattern of 0 to 8 pieces, so the empty pattern is covered too.
    for (std::uint32_t n = next(9); n != 0; --n) pattern += pieces[next(std::size(pieces))];
    std::vector<std::string> renderings;
    std::vector<any> arguments;
    for (int i = 0; i < 3; ++i) {
      // One pick past the end of texts stands for the number 12, so the any holds an int and the
      // numeric rendering path is mixed into the run.
      const std::uint32_t pick = next(std::size(texts) + 1);
      renderings.push_back(pick == std::size(texts) ? "12" : texts[pick]);
      arguments.push_back(pick == std::size(texts) ? any(12) : any(texts[pick]));
    }
    // Copying each char into a wchar_t is enough here, because every piece and text is ASCII.
    const std::wstring widePattern(pattern.begin(), pattern.end());
    const std::wstring wideRenderings[] = {
        std::wstring(renderings[0].begin(), renderings[0].end()),
        std::wstring(renderings[1].begin(), renderings[1].end()),
        std::wstring(renderings[2].begin(), renderings[2].end())};
    // formatArguments takes an explicit count, so 1, 2 and 3 arguments are each checked against
    // the rule given that many renderings.
    for (std::size_t count = 1; count <= 3; ++count) {
      const std::string expected = filledIndexByIndex(
          pattern, std::vector<std::string>(renderings.begin(), renderings.begin() + count));
      const std::wstring wideExpected(expected.begin(), expected.end());
      ASSERT_EQ(String::formatArguments(pattern, arguments.data(), count), expected) << pattern;
      ASSERT_EQ(String::formatArguments(widePattern, arguments.data(), count), wideExpected)
          << pattern;
    }
    const std::string expected = filledIndexByIndex(pattern, renderings);
    // format with plain std::string arguments takes another path than the any array, and must
    // still give the same text.
    ASSERT_EQ(format(pattern, renderings[0], renderings[1], renderings[2]), expected) << pattern;
    ASSERT_EQ(format(widePattern, wideRenderings[0], wideRenderings[1], wideRenderings[2]),
              std::wstring(expected.begin(), expected.end()))
        << pattern;
  }
}

// Plain values are read in place rather than through an `any`; the text must not differ.
template <typename Value>
void expectRenderedAsItsAny(const Value& value) {
  // Both widths are checked, because each width has its own in-place readers.
  EXPECT_EQ(format("<{0}>", value), format("<{0}>", any(value)));
  EXPECT_EQ(format(std::wstring(L"<{0}>"), value), format(std::wstring(L"<{0}>"), any(value)));
}

TEST(StringFormat, PlainArgumentsRenderAsTheirAny) {
  // An unscoped enum and a class derived from std::string check that such types convert to the
  // same rendering as their any.
  enum Shade { Light = 3 };
  struct Label : std::string {
    using std::string::string;
  };
  expectRenderedAsItsAny(static_cast<short>(-5));
  expectRenderedAsItsAny(static_cast<unsigned short>(65535));
  expectRenderedAsItsAny('A');
  expectRenderedAsItsAny(static_cast<signed char>(-3));
  expectRenderedAsItsAny(static_cast<unsigned char>(200));
  expectRenderedAsItsAny(true);
  expectRenderedAsItsAny(Light);
  expectRenderedAsItsAny(-1);
  expectRenderedAsItsAny(-7L);
  expectRenderedAsItsAny(7UL);
  expectRenderedAsItsAny(4000000000u);
  expectRenderedAsItsAny(std::numeric_limits<long long>::min());
  expectRenderedAsItsAny(std::numeric_limits<unsigned long long>::max());
  expectRenderedAsItsAny(0.1f);
  expectRenderedAsItsAny(-2.5);
  expectRenderedAsItsAny("text");
  expectRenderedAsItsAny(static_cast<const char*>(nullptr));
  expectRenderedAsItsAny(static_cast<const wchar_t*>(nullptr));
  expectRenderedAsItsAny(L"w\u00E9");
  expectRenderedAsItsAny(std::string("a\0b", 3));
  expectRenderedAsItsAny(std::string("Gr\xC3\xB6\xC3\x9F" "e"));
  expectRenderedAsItsAny(std::string("\xE9"));
  expectRenderedAsItsAny(std::wstring(L"\u20AC"));
  expectRenderedAsItsAny(Label("derived"));
  // A char renders as its number, so 'A' becomes 65, and the derived class renders as its text.
  EXPECT_EQ(format("{0}|{1}", Label("a"), 'A'), "a|65");
}

TEST(StringFormat, EmptyTextsAreAlwaysEmpty) {
  // String::Empty and String::EmptyW must both point at empty text.
  EXPECT_STREQ(String::Empty, "");
  EXPECT_STREQ(String::EmptyW, L"");
}

}  // namespace
