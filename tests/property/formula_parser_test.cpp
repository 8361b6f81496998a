/*
 * Checks what the parser builds in a Formula: a flat node list in which each node comes after the
 * nodes it refers to. Children are addressed by index, the root is held separately, and positions
 * are half-open character ranges. render prints a tree as text so precedence, associativity,
 * parentheses and calls can be compared with an expected string. Syntax errors are checked for
 * their code and range, and very deep or very long inputs for parsing and evaluating without
 * overflow.
 */
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "property/formula_support.h"

namespace {

using namespace TypesDll::Property;
using formula_test::failureOf;
using formula_test::parsed;
using formula_test::render;

// Operands are built before their operator, so 1+2 gives nodes 0 and 1 for the numbers and node 2
// for the sum, which is also the root. Each node's index field equals its slot in the list.
TEST(FormulaParser, SumOfTwoNumbersIsOneNodeAfterItsOperands) {
  const Formula formula = parsed(L"1+2");
  ASSERT_EQ(formula.expressions.size(), 3u);
  EXPECT_EQ(formula.root, 2u);
  const auto* sum = dynamic_cast<const BinaryOperatorExpression*>(formula.expressions[2].get());
  ASSERT_NE(sum, nullptr);
  EXPECT_EQ(sum->operatorType, Operator::Plus);
  EXPECT_EQ(sum->left, 0u);
  EXPECT_EQ(sum->right, 1u);
  // End positions are exclusive: {0, 3} spans all three characters.
  EXPECT_EQ(sum->position, (FormulaPosition{0, 3}));
  for (std::size_t i = 0; i < formula.expressions.size(); ++i) EXPECT_EQ(formula.expressions[i]->index, i);
  const auto* one = dynamic_cast<const NumberConstantExpression*>(formula.expressions[0].get());
  ASSERT_NE(one, nullptr);
  // A number with no unit after it carries an undefined unit.
  EXPECT_TRUE(one->unit.isUndefined());
  EXPECT_EQ(one->position, (FormulaPosition{0, 1}));
}

// The unit is folded into the number node, whose range runs to the end of the unit: 30 cm is {6,
// 11}.
TEST(FormulaParser, NumbersTakeTheUnitThatFollowsThem) {
  const Formula formula = parsed(L"2 m + 30 cm");
  const auto& two = dynamic_cast<const NumberConstantExpression&>(*formula.expressions[0]);
  const auto& thirty = dynamic_cast<const NumberConstantExpression&>(*formula.expressions[1]);
  EXPECT_EQ(two.unit.toString(), L"m");
  EXPECT_EQ(two.position, (FormulaPosition{0, 3}));
  EXPECT_EQ(thirty.unit.toString(), L"cm");
  EXPECT_EQ(thirty.position, (FormulaPosition{6, 11}));
}

// Unary minus binds tighter than ^, ^ groups to the right, and - and / group to the left. = and !=
// bind looser than < and group left. Calls show their keyword number: Sin 1, Pi 7, And 8, Or 9, If
// 11, Sqrt 12, Abs 16. Function names fold case and may be followed by a blank.
TEST(FormulaParser, TreesFollowPrecedenceAndAssociativity) {
  const struct {
    const wchar_t* text;
    const wchar_t* tree;
  } cases[] = {
      {L"-2^2", L"((-2) ^ 2)"},
      {L"2*-3", L"(2 * (-3))"},
      {L"2^3^2", L"(2 ^ (3 ^ 2))"},
      {L"1-2-3", L"((1 - 2) - 3)"},
      {L"1+2*3", L"(1 + (2 * 3))"},
      {L"8/4/2", L"((8 / 4) / 2)"},
      {L"a = b < c", L"(<a> = (<b> < <c>))"},
      {L"a != b = c", L"((<a> != <b>) = <c>)"},
      {L"1 - -2", L"(1 - (-2))"},
      {L"2 * (3 + 4)", L"(2 * [(3 + 4)])"},
      {L"((1))", L"[[1]]"},
      {L"sin(30\u00B0)", L"#1(30 \u00B0)"},
      {L"Pi()", L"#7()"},
      {L"pI ( )", L"#7()"},
      {L"If(And(a, b), 1 m, 2 m)", L"#11(#8(<a>, <b>), 1 m, 2 m)"},
      {L"If(Or(a, (b)), Sqrt(4 m2), -Abs(c))", L"#11(#9(<a>, [<b>]), #12(4 m^2), (-#16(<c>)))"},
      {L"[Wall height] * 2", L"(<Wall height> * 2)"},
      {L"Wall height", L"<Wall height>"},
      {L"\"a,b\" + \"(c)\"", L"(\"a,b\" + \"(c)\")"},
      {L"2^-1", L"(2 ^ (-1))"},
      {L"12mm", L"12 mm"},
  };
  // render starts from the root index and recurses through child indexes, so the whole tree is
  // compared as one string.
  for (const auto& c : cases) EXPECT_EQ(render(parsed(c.text), parsed(c.text).root), c.tree) << c.text;
}

// All four numbers come first, then each composite node once its parts exist. Node 4 is 1+2, 5 is
// its parenthesis covering {0, 5}, 6 is 3+4, 7 is its parenthesis, and 8 is the product spanning
// the whole text.
TEST(FormulaParser, NodesAreListedInTheOrderTheyAreBuilt) {
  const Formula formula = parsed(L"(1+2)*(3+4)");
  std::vector<std::string> kinds;
  for (const auto& node : formula.expressions) {
    if (dynamic_cast<const NumberConstantExpression*>(node.get())) kinds.push_back("number");
    if (dynamic_cast<const BinaryOperatorExpression*>(node.get())) kinds.push_back("binary");
    if (dynamic_cast<const ParenExpression*>(node.get())) kinds.push_back("paren");
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{"number", "number", "number", "number", "binary", "paren",
                                             "binary", "paren", "binary"}));
  EXPECT_EQ(formula.root, 8u);
  EXPECT_EQ(formula.expressions[5]->position, (FormulaPosition{0, 5}));
  EXPECT_EQ(formula.expressions[8]->position, (FormulaPosition{0, 11}));
}

// A separator's level is its parenthesis depth, and a closing parenthesis takes the level of the
// one it closes: in ((1)+(2)) the outer pair is 1 and both inner pairs are 2.
TEST(FormulaParser, ParenthesesGetTheirDepth) {
  Formula formula(Formula::ConstantsOnly, L"((1)+(2))");
  formula.processFormula(false);
  std::vector<int> levels;
  for (const auto& token : formula.tokens) {
    if (const auto* separator = dynamic_cast<const Separator*>(token.get())) levels.push_back(separator->level);
  }
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 2, 2, 2, 1}));
}

// Rows are grouped by expected code. Unbalanced parentheses give 1977, an operator lacking an
// operand 1979, an unbalanced bracket 1980 and an unclosed quote 1981. A call with a missing,
// empty or extra argument gives 1984, and other misplaced tokens give 1982. The mode column is
// passed to the Formula constructor; under modes 0 and 2 a parameter name fails with 1982. An
// empty text and () report no position.
TEST(FormulaParser, SyntaxErrorsCarryTheirCodeAndRange) {
  const struct {
    const wchar_t* text;
    int mode;
    int code;
    std::optional<FormulaPosition> position;
  } cases[] = {
      {L"(1", 1, 1977, FormulaPosition{0, 2}},
      {L"((1)", 1, 1977, FormulaPosition{0, 4}},
      {L"1)", 1, 1977, FormulaPosition{1, 2}},
      {L"(1))+(2", 1, 1977, FormulaPosition{0, 4}},
      {L"1 +", 1, 1979, FormulaPosition{0, 3}},
      {L"1+*", 1, 1979, FormulaPosition{1, 3}},
      {L"--1", 1, 1979, FormulaPosition{0, 2}},
      {L"2*(1 -)", 1, 1979, FormulaPosition{3, 6}},
      {L"\"abc", 1, 1981, FormulaPosition{0, 4}},
      {L"x \"abc", 1, 1981, FormulaPosition{2, 6}},
      {L"1+\"abc", 1, 1981, FormulaPosition{0, 6}},
      {L"[abc", 1, 1980, FormulaPosition{0, 4}},
      {L"a] + 1", 1, 1980, FormulaPosition{1, 6}},
      {L"2*[a", 1, 1980, FormulaPosition{0, 4}},
      {L"[a]]", 1, 1980, FormulaPosition{3, 4}},
      {L"1 2", 1, 1982, FormulaPosition{0, 3}},
      {L"2(1)", 1, 1982, FormulaPosition{0, 4}},
      {L"12345678 987654321", 1, 1982, FormulaPosition{3, 14}},
      {L"[Wall height] * 2", 0, 1982, FormulaPosition{0, 13}},
      {L"x", 2, 1982, FormulaPosition{0, 1}},
      {L"1, 2", 1, 1982, FormulaPosition{1, 2}},
      {L"(,)", 1, 1982, FormulaPosition{1, 2}},
      {L"Sin 1", 1, 1982, FormulaPosition{0, 3}},
      {L"1 m m", 1, 1982, FormulaPosition{4, 5}},
      {L"+", 1, 1982, FormulaPosition{0, 1}},
      {L"Sin", 1, 1982, FormulaPosition{0, 3}},
      {L"cm", 1, 1982, FormulaPosition{0, 2}},
      {L"()", 1, 1982, std::nullopt},
      {L"", 1, 1982, std::nullopt},
      {L"If(1, 2)", 1, 1984, FormulaPosition{0, 8}},
      {L"If(1,,2)", 1, 1984, FormulaPosition{0, 8}},
      {L"If(,1,2)", 1, 1984, FormulaPosition{0, 8}},
      {L"If(1,2,)", 1, 1984, FormulaPosition{0, 8}},
      {L"1 + Sin()", 1, 1984, FormulaPosition{4, 9}},
      {L"Pi(1)", 1, 1984, FormulaPosition{0, 5}},
      {L"If(If(1=1, 2, 3), 4)", 1, 1984, FormulaPosition{0, 20}},
  };
  for (const auto& c : cases) {
    // failureOf only parses here, since evaluation is not requested.
    const formula_test::Failure failure = failureOf(c.text, c.mode);
    EXPECT_EQ(failure.code, c.code) << c.text;
    EXPECT_EQ(failure.position, c.position) << c.text;
  }
}

// 10000 levels of parentheses give one node per level plus the number, 10001 in all. Both parsing
// and evaluation finish without exhausting the stack, and the same depth of Abs calls on -2 gives
// 2.
TEST(FormulaParser, DeepNestingNeitherRecursesNorOverflows) {
  constexpr std::size_t depth = 10000;
  const std::wstring nested = std::wstring(depth, L'(') + L"1" + std::wstring(depth, L')');
  const Formula formula = parsed(nested);
  EXPECT_EQ(formula.expressions.size(), depth + 1);
  EXPECT_NE(dynamic_cast<const ParenExpression*>(formula.expressions[formula.root].get()), nullptr);
  const auto value = evaluateFormula(formula);
  EXPECT_EQ(dynamic_cast<const NumberConstantExpression&>(*value).value, 1.0);

  std::wstring calls;
  for (std::size_t i = 0; i < depth; ++i) calls += L"Abs(";
  calls += L"-2" + std::wstring(depth, L')');
  EXPECT_EQ(dynamic_cast<const NumberConstantExpression&>(*evaluateFormula(parsed(calls))).value, 2.0);

  // The unclosed and the all-minus prefixes are still reported at this depth, with the same codes
  // as (1 and --1.
  EXPECT_EQ(failureOf(std::wstring(depth, L'(') + L"1").code, 1977);
  EXPECT_EQ(failureOf(std::wstring(depth, L'-') + L"1").code, 1979);
}

// The token count is 2 * 50000 + 1 = 100001: the leading empty string, then one + and one "a" per
// piece. The 100000 trailing blanks add no tokens.
TEST(FormulaParser, LongFormulasAreReadInOnePass) {
  constexpr int pieces = 50000;
  std::wstring strings = L"\"\"";
  for (int i = 0; i < pieces; ++i) strings += L"+\"a\"";
  const Formula concatenation = parsed(strings + std::wstring(100000, L' '));
  EXPECT_EQ(concatenation.tokens.size(), 2u * pieces + 1);
  EXPECT_EQ(dynamic_cast<const StringConstantExpression&>(*evaluateFormula(concatenation)).value,
            std::wstring(pieces, L'a'));

  // Words separated by single blanks merge into one name token, so the 100001-character text is a
  // single token spanning {0, 100001}.
  std::wstring words = L"w";
  for (int i = 0; i < pieces; ++i) words += L" w";
  const Formula name = parsed(words);
  ASSERT_EQ(name.tokens.size(), 1u);
  EXPECT_EQ(name.tokens[0]->text, words);
  EXPECT_EQ(name.tokens[0]->position, (FormulaPosition{0, words.size()}));
}

}  // namespace
