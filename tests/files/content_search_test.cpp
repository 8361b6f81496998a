// The file search against the standard library's own matcher, and on files too large for a
// matcher that recurses per character.
#include "types/files/detail/text_search.h"

#include "types/files/detail/backtracking_search.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "test_paths.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;
using TypesDll::files_detail::BacktrackingSearch;
using TypesDll::files_detail::TextSearch;
using namespace typesdll_test;

bool standardAnswer(const std::string& text, const std::regex& expression) {
  return std::regex_search(text, expression);
}

// Every expression the own automaton takes must give std::regex's answer, and so must every
// expression at all walked by the backtracking search.
void expectSameAnswers(const std::string& expression, const std::vector<std::string>& texts) {
  std::regex reference;
  try {
    reference = std::regex(expression, std::regex::ECMAScript);
  } catch (const std::regex_error&) {
    return;  // not an expression: the search answers false without the automaton
  }
  const auto own = TextSearch::compile(expression, reference.getloc());
  BacktrackingSearch backtracking(reference);
  for (const std::string& text : texts) {
    const bool expected = standardAnswer(text, reference);
    if (own) {
      ASSERT_EQ(own->foundIn(text), expected)
          << "automaton: expression '" << expression << "' text '" << text << "'";
    }
    ASSERT_EQ(backtracking.foundIn(text), expected)
        << "backtracking: expression '" << expression << "' text '" << text << "'";
  }
}

TEST(TextSearch, AgreesWithTheStandardMatcherOnEveryByte) {
  std::vector<std::string> texts;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    texts.push_back(std::string(1, c));
    texts.push_back(std::string("a") + c);
    texts.push_back(std::string(1, c) + "a");
  }
  for (const char* expression :
       {".", "\\w", "\\W", "\\s", "\\S", "\\d", "\\D", "\\b", "\\B", "\\ba", "a\\b", "a\\B",
        "^.$", "^\\W+$", "[^a]", "[\\w-]", "[\\W]", "[\\s\\d]", "[^\\S]", "[\\x80-\\xff]",
        "[\\x00-\\x7f]", "[!-/]", "[a-]", "[-a]", "[a-c-e]", "[\\b]", "[\\c]", "\\x41", "\\0",
        "\\cJ", "[\\n\\r\\t\\v\\f]", "[]", "[^]", "]", "}", "a{0}", "\\.", "\\\\", "[[]"}) {
    expectSameAnswers(expression, texts);
  }
}

struct RandomRounds {
  std::vector<std::string> pieces;
  std::string alphabet;
  unsigned seed;
  int rounds;
  int piecesBelow;  // per expression
  int lengthBelow;  // per text
  int texts;        // per expression, besides the empty one
};

// Random expressions built from the pieces, each on short random texts; the ones `leftOut`
// finds are skipped.
void expectSameAnswersOnRandomExpressions(const RandomRounds& r,
                                          const std::regex* leftOut = nullptr) {
  std::mt19937 random(r.seed);
  auto text = [&] {
    std::string t;
    const int length = static_cast<int>(random() % static_cast<unsigned>(r.lengthBelow));
    for (int i = 0; i < length; ++i) t += r.alphabet[random() % r.alphabet.size()];
    return t;
  };
  for (int round = 0; round < r.rounds; ++round) {
    std::string expression;
    const int count = 1 + static_cast<int>(random() % static_cast<unsigned>(r.piecesBelow));
    for (int i = 0; i < count; ++i) expression += r.pieces[random() % r.pieces.size()];
    if (leftOut && std::regex_search(expression, *leftOut)) continue;
    std::vector<std::string> texts{""};
    for (int i = 0; i < r.texts; ++i) texts.push_back(text());
    expectSameAnswers(expression, texts);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Random expressions built from the grammar's pieces, on short random texts.
TEST(TextSearch, AgreesWithTheStandardMatcherOnRandomExpressions) {
  expectSameAnswersOnRandomExpressions(
      {{"a",    "b",     "c",    ".",    "\\d",   "\\w",   "\\s",  "\\W", "[ab]", "[^a]",
        "[a-c]", "[\\d_]", "[-a]", "\\b", "\\B",   "^",     "$",    "(",   ")",    "(?:",
        "|",    "*",     "+",    "?",    "{2}",   "{1,2}", "{0,}", "*?",  "+?",   "\\n",
        "\\x61", " ",    "_",    "1",    "(a|b)", "(a*)*", "\\.",  "[.]", "}",    "]"},
       "abc _1\n\r.-\xE9", 20261213, 6000, 7, 12, 12});
}

// The same with groups, back-references and look-aheads, where the order in which the choices
// are tried decides what a back-reference repeats. A repetition of a repetition takes the
// standard matcher exponential time: such expressions are left out here.
TEST(BacktrackingSearch, AgreesWithTheStandardMatcherOnRandomExpressions) {
  const std::regex nestedRepetition(R"([*+?}]\??\)*[*+?{])");
  expectSameAnswersOnRandomExpressions(
      {{"a",     "b",     ".",     "\\w",   "\\s",  "[ab]",  "[^a]",  "\\b",   "\\B",   "^",
        "$",     "(",     ")",     "(?:",   "|",    "*",     "+",     "?",     "{2}",   "{0,2}",
        "{1,}",  "*?",    "+?",    "??",    "(a)",  "(b*)",  "(a|b)", "(a|)",  "(\\w+)", "\\1",
        "\\1",   "\\2",   "\\2",   "(?=",   "(?!",  "(?=(a))", "((a)|b)", "(a*)", "(.)",  " "},
       "aab b_\n", 20261214, 50000, 8, 10, 10},
      &nestedRepetition);
}

// Cases where the standard matcher's own ways show: captures kept from an earlier round of a
// repetition, empty rounds, captures a look-ahead leaves behind, a back-reference to a group that
// did not take part, "^" and "\b" at the start of a look-ahead.
TEST(BacktrackingSearch, FollowsTheStandardMatcherWhereItsWaysShow) {
  const std::vector<std::string> texts = {"", "a", "ab", "aa", "aba", "abab", "baab", "a b",
                                          " ab", "xa", "aaa", "bb", "a\nb", "ab ba"};
  for (const char* expression :
       {"((a)|b)+\\2", "((a)|b)+b\\2", "(a|)+\\1b", "(a*)*\\1b", "(a*)+?b\\1",
        "(?:(a)|b)*\\1", "(?=(a))?\\1", "(?:(?=(a))|b)\\1", "(?!(a))\\1", "(?:(?!(a)b)|x)\\1",
        "(a)|\\1b", "a(?=^b)", "a(?=\\b)", "a(?=\\B)", " (?=\\ba)", "(a)(?=\\1)", "(a)(?!\\1)",
        "(a)\\1{2}", "(a){2}\\1", "(a|b){2,3}?\\1", "(\\w)\\1", "(.)(.)\\2\\1", "(a?)\\1\\1b",
        "^(a+)\\1$", "(a*)b\\1$", "(?:a|b)*?(b)\\1", "[ab]*(a)\\1", "(\\w+) \\1", "(a)\\1*b",
        "(?:(a*)b?)*\\1b", "(?:(a*)b?)*?\\1$", "(?:(a*)|b)*\\1b", "((a*)b?)+\\2$", "(?:a*(b?))*\\1a",
        "(?:(a)*b*)*\\1", "(?:a*?(b)?)+\\1b", "((?:a|b)*)*\\1"}) {
    expectSameAnswers(expression, texts);
    if (HasFatalFailure()) return;
  }
}

TEST(TextSearch, LeavesWhatItDoesNotCoverToTheStandardLibrary) {
  for (const char* expression : {"(a)\\1", "a(?=b)", "a(?!b)", "\\u0041", "[[:alpha:]]"}) {
    EXPECT_EQ(TextSearch::compile(expression, std::locale()), nullptr) << expression;
  }
}

// Expressions the automaton does not take still find what is there: back-references through
// the backtracking matcher, look-aheads through the breadth-first one.
TEST(IsContains, EveryKindOfExpressionIsAnswered) {
  TempDir dir;
  writeBytes(dir / "a.txt", "xx abab yy\nA=1");
  const std::string path = pathText(dir, "a.txt");
  struct Case {
    const char* expression;
    bool expected;
  };
  const Case cases[] = {
      {"(ab)\\1", true},  {"(ab)\\1\\1", false}, {"a(?=b)", true},     {"y(?!y)", true},
      {"b(?=x)", false},  {"\\u0041=", true},    {"[[:digit:]]", true}, {"^xx", true},
      {"^yy", false},     {"1$", true},          {"yy$", false},        {"\\bab", true},
      {"\\Bab", true},    {"a{2}", false},       {"", true},            {"(", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(File::is_contains(path, c.expression), c.expected) << c.expression;
  }
}

// A file far larger than any stack: the answer must not depend on how much stack the system
// would give a matcher that recurses per character.
TEST(IsContains, LargeFilesAreSearchedWhole) {
  TempDir dir;
  std::string content(48u << 20, 'a');
  content += "b";
  writeBytes(dir / "large.txt", content);
  const std::string path = pathText(dir, "large.txt");
  EXPECT_TRUE(File::is_contains(path, "a+b"));
  EXPECT_TRUE(File::is_contains(path, "^a*b$"));
  EXPECT_FALSE(File::is_contains(path, "a+c"));
  EXPECT_FALSE(File::is_contains(path, "ba"));
}

// A back-reference that matches only at the end of a file of several megabytes: the standard
// backtracking matcher recursed once per character there and answered false for want of stack.
TEST(IsContains, BackReferencesOnLargeFilesAreSearchedWhole) {
  TempDir dir;
  const std::string half(4u << 20, 'a');
  writeBytes(dir / "large.txt", "xx " + half + "b" + half + "\nab ab");
  const std::string path = pathText(dir, "large.txt");
  EXPECT_TRUE(File::is_contains(path, "(ab) \\1"));
  EXPECT_TRUE(File::is_contains(path, "(a+)b\\1\\n"));
  EXPECT_TRUE(File::is_contains(path, " (a+)b\\1$|(b) a\\2"));
  EXPECT_FALSE(File::is_contains(path, " (a+)b\\1a"));
  EXPECT_FALSE(File::is_contains(path, "(ab) \\1\\1"));
}

// The breadth-first matcher serves look-aheads; it keeps no stack per character either.
TEST(IsContains, LookAheadsOnALongTextKeepTheirStack) {
  TempDir dir;
  writeBytes(dir / "long.txt", std::string(1u << 20, 'a') + "b");
  EXPECT_TRUE(File::is_contains(pathText(dir, "long.txt"), "a+(?=b)"));
}

}  // namespace
