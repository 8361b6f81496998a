// The hand-written token scanner against the regular expressions it stands for, compiled as the
// library always compiled them (ECMAScript, wide text, the "C" locale). The scanner is the same
// code everywhere; the reference runs where the C library's "C" locale classifies only ASCII
// characters as spaces, digits and letters (the Windows runtime also counts some others, such as
// U+0160 and U+0178).
#include "types/property/detail/formula_scanner.h"

#include <random>

// GCC 12 reports a maybe-uninitialized std::function inside <regex> when building with sanitizers;
// the warning is about the standard library's own code.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace TypesDll::Property::detail;

// Reference regular expressions, each compiled with the default ECMAScript grammar; only the
// function names match case-insensitively. expectSame compares each of them with the scanner's
// matching function.
struct Patterns {
  std::wregex whitespace{L"\\s+"};
  std::wregex separator{L"[\\(\\),]"};
  std::wregex op{L"<=|>=|!=|[\\+\\-/\\*\\^=<>]"};
  std::wregex unit{L"\\b[mcdk]?m[23]?|in[23]?|ft[23]?|\u00B0|rad\\b"};
  std::wregex function{
      L"\\b(SIN|COS|TAN|ASIN|ACOS|ATAN|PI|AND|OR|NOT|IF|SQRT|EXP|LOG|LN|ABS|ROUND|ROUNDUP|ROUNDDOWN)\\b",
      std::regex::ECMAScript | std::regex::icase};
  // A sign belongs to the number here, and digits may be followed by a dot with no digits after
  // it.
  std::wregex number{L"[+-]?[\\d]+(\\.[\\d]*)?"};
  std::wregex string{L"\".*[^\\\\]?\""};
  std::wregex quoteOrBracket{L"[\"\\[\\]]"};
};

// Compiled on first use and kept for the whole run, so the many comparisons below do not rebuild
// the patterns.
const Patterns& patterns() {
  static const Patterns p;
  return p;
}

// Reports the first match anywhere in the text as a half-open start/end range; without a match it
// returns a value-initialized TextMatch.
TextMatch regexSearch(const std::wstring& text, const std::wregex& pattern) {
  std::wsmatch m;
  if (!std::regex_search(text, m, pattern)) return {};
  const auto start = static_cast<std::size_t>(m.position(0));
  return {true, start, start + static_cast<std::size_t>(m.length(0))};
}

// match_continuous pins the match to the start of the text. The result is therefore the length of
// a leading number, or 0 when the text does not start with one.
std::size_t regexNumberPrefix(const std::wstring& text) {
  std::wsmatch m;
  if (!std::regex_search(text, m, patterns().number, std::regex_constants::match_continuous)) return 0;
  return static_cast<std::size_t>(m.length(0));
}

std::string show(const std::wstring& text) {
  std::string out;
  for (const wchar_t c : text) {
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      out += "\\u{" + std::to_string(static_cast<unsigned>(c)) + "}";
    }
  }
  return out;
}

// Whole-text matches are compared as booleans against regex_match. The four searches must agree on
// whether anything is found and, when both find it, on the exact range.
void expectSame(const std::wstring& text) {
  const Patterns& p = patterns();
  SCOPED_TRACE(show(text));
  EXPECT_EQ(matchWhitespace(text), std::regex_match(text, p.whitespace));
  EXPECT_EQ(matchSeparator(text), std::regex_match(text, p.separator));
  EXPECT_EQ(matchOperator(text), std::regex_match(text, p.op));
  EXPECT_EQ(matchUnit(text), std::regex_match(text, p.unit));
  EXPECT_EQ(matchFunction(text), std::regex_match(text, p.function));
  EXPECT_EQ(matchNumber(text), std::regex_match(text, p.number));
  EXPECT_EQ(matchString(text), std::regex_match(text, p.string));
  EXPECT_EQ(numberPrefixLength(text), regexNumberPrefix(text));
  const std::pair<TextMatch (*)(std::wstring_view), const std::wregex*> searches[] = {
      {searchWhitespace, &p.whitespace},
      {searchSeparator, &p.separator},
      {searchOperator, &p.op},
      {searchQuoteOrBracket, &p.quoteOrBracket},
  };
  for (const auto& [ours, pattern] : searches) {
    const TextMatch a = ours(text);
    const TextMatch b = regexSearch(text, *pattern);
    EXPECT_EQ(a.found, b.found);
    if (a.found && b.found) {
      EXPECT_EQ(a.start, b.start);
      EXPECT_EQ(a.end, b.end);
    }
  }
}

// Characters that matter to some pattern, their look-alikes, and a few that matter to none.
const std::wstring alphabet =
    L"mcdkinftraMCDKINFTRA\u00B0023+-.*/^=<>!(),\"[]\\ \t\n\r\v\f\u2028\u2029\u00A0\u3000_x9"
    L"SsOoLlEeUuPpQqWwBbGgHh\u0130\u0131\u212A\u017F\u00E9";

// First every code point below U+3000 on its own, then every ordered pair of alphabet characters,
// including each character paired with itself.
TEST(FormulaScanner, EveryCharacterAloneAndEveryPairOfTheAlphabetAsTheRegularExpressions) {
  for (unsigned c = 0; c < 0x3000; ++c) expectSame(std::wstring(1, static_cast<wchar_t>(c)));
  for (const wchar_t a : alphabet) {
    for (const wchar_t b : alphabet) expectSame(std::wstring{a, b});
  }
}

// Hand-picked edges: units with prefixes, exponents and neighbouring letters, and function names
// in mixed case or with non-ASCII letters. Also numbers with signs, dots, exponents and non-ASCII
// digits, and strings around escapes, line breaks and extra quotes.
TEST(FormulaScanner, KeywordsNumbersAndStringsAsTheRegularExpressions) {
  const std::vector<std::wstring> cases{
      L"mm", L"cm", L"dm", L"km", L"m2", L"m3", L"mm2", L"km3", L"in", L"in2", L"ft3", L"rad",
      L"rad2", L"xrad", L"radx", L"mmm", L"kmm", L"m4", L"\u00B02", L"IN", L"Rad", L"fT", L"inch",
      L"sin", L"SIN", L"sIn", L"asin", L"rounddown", L"RoundUp", L"round_", L"pi", L"Pi2", L"if",
      L"\u0130f", L"\u017Fin", L"LN", L"log10", L"and", L"or", L"not", L"nota",
      L"0", L"12", L"+1", L"-1", L"1.", L"1.5", L"1.5.", L".5", L"1..5", L"+-1", L"1e5", L"12mm",
      L"12.5mm2", L"-3rad", L"\u0663", L"\uFF11",
      L"\"\"", L"\"", L"\"a\"", L"\"a\\\"", L"\"\\\"\"", L"\"a\nb\"", L"\"ab\n\"", L"\"a\n\n\"",
      L"\"\u2028\"", L"\"\u2029a\"", L"\"\\\n\"", L"\"a\"b\"", L"x\"a\"", L"\"a\"x",
      L"<=", L">=", L"!=", L"=<", L"!", L"!!=", L"<<=", L"a<=b", L"1+2-3", L"a!b",
      L"  ", L" \t\n", L"a b", L"a \t b  c", L"[a]", L"a]b[\"",
  };
  for (const std::wstring& text : cases) expectSame(text);
}

TEST(FormulaScanner, RandomTextsAsTheRegularExpressions) {
  // A fixed seed makes every run produce the same 20000 texts, so a failure reproduces.
  std::mt19937 random(20261213);
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 9);
  const std::vector<std::wstring> pieces{L"m", L"mm", L"cm2", L"in", L"ft", L"rad", L"\u00B0", L"sin",
                                         L"RoUnDuP", L"If", L"12", L"3.25", L"\"", L"\\\"", L"<=", L" "};
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  for (int i = 0; i < 20000; ++i) {
    std::wstring text;
    const int n = length(random);
    for (int k = 0; k < n; ++k) {
      // About one step in three appends a multi-character piece and the rest a single alphabet
      // character. n ranges from 0 to 9, so empty texts occur too.
      if (random() % 3 == 0) {
        text += pieces[piece(random)];
      } else {
        text += alphabet[letter(random)];
      }
    }
    expectSame(text);
  }
}

}  // namespace
