// The file search against the standard library's own matcher, and on files too large for a
// matcher that recurses per character.
#include "types/files/detail/text_search.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "test_paths.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;
using TypesDll::files_detail::TextSearch;
using namespace typesdll_test;

bool standardAnswer(const std::string& text, const std::regex& expression) {
  return std::regex_search(text, expression);
}

// Every expression the own automaton takes must give std::regex's answer.
void expectSameAnswers(const std::string& expression, const std::vector<std::string>& texts) {
  std::regex reference;
  try {
    reference = std::regex(expression, std::regex::ECMAScript);
  } catch (const std::regex_error&) {
    return;  // not an expression: the search answers false without the automaton
  }
  const auto own = TextSearch::compile(expression, reference.getloc());
  if (!own) return;
  for (const std::string& text : texts) {
    ASSERT_EQ(own->foundIn(text), standardAnswer(text, reference))
        << "expression '" << expression << "' text '" << text << "'";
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
        "\\cJ", "[\\n\\r\\t\\v\\f]", "[]", "[^]", "]", "}", "a{0}", "\\.", "\\\\", "[[]",
        "\\xAF", "[\\xAf-\\xFF]", "a{1,}", "a{1,2}?", "(?:a)b", "\\B\\b", "[a-]]"}) {
    expectSameAnswers(expression, texts);
  }
}

// Random expressions built from the grammar's pieces, on short random texts.
TEST(TextSearch, AgreesWithTheStandardMatcherOnRandomExpressions) {
  const std::vector<std::string> pieces = {
      "a",    "b",     "c",    ".",    "\\d",   "\\w",   "\\s",  "\\W", "[ab]", "[^a]",
      "[a-c]", "[\\d_]", "[-a]", "\\b", "\\B",   "^",     "$",    "(",   ")",    "(?:",
      "|",    "*",     "+",    "?",    "{2}",   "{1,2}", "{0,}", "*?",  "+?",   "\\n",
      "\\x61", " ",    "_",    "1",    "(a|b)", "(a*)*", "\\.",  "[.]", "}",    "]"};
  const std::string alphabet = "abc _1\n\r.-\xE9";
  std::mt19937 random(20261213);
  auto text = [&] {
    std::string t;
    const int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) t += alphabet[random() % alphabet.size()];
    return t;
  };
  for (int round = 0; round < 6000; ++round) {
    std::string expression;
    const int count = 1 + static_cast<int>(random() % 7);
    for (int i = 0; i < count; ++i) expression += pieces[random() % pieces.size()];
    std::vector<std::string> texts{""};
    for (int i = 0; i < 12; ++i) texts.push_back(text());
    expectSameAnswers(expression, texts);
    if (HasFatalFailure()) return;
  }
}

TEST(TextSearch, LeavesWhatItDoesNotCoverToTheStandardLibrary) {
  for (const char* expression :
       {"(a)\\1", "a(?=b)", "a(?!b)", "\\u0041", "[[:alpha:]]", "[[.a.]]", "[[=a=]]",
        // and what is no expression at all
        "a{100001}", "a{2,1}", "a{", "a{1", "a{1,2", "a{x}", "[z-a]", "[a-\\d]", "[\\d-a]", "(a",
        "(?a)", "a)", "\\x4", "\\xZZ", "\\", "[a"}) {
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

// The breadth-first matcher serves look-aheads; it keeps no stack per character either.
TEST(IsContains, LookAheadsOnALongTextKeepTheirStack) {
  TempDir dir;
  writeBytes(dir / "long.txt", std::string(1u << 20, 'a') + "b");
  EXPECT_TRUE(File::is_contains(pathText(dir, "long.txt"), "a+(?=b)"));
}

}  // namespace
