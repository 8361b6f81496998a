/*
 * Checks evaluateFormula on parsed and hand-built node lists. The lookup callback is asked for
 * each parameter node as the walk reaches it, and the constant it returns is used in that node's
 * place in the arithmetic. Failures arrive as a FormulaException carrying a code and, optionally,
 * a position, which codeOf turns into plain values. Hand-built lists test the rules on the list
 * itself: an existing root, child indexes in range and no cycles, while a node shared by two
 * parents is allowed. They also cover library node classes that a caller has subclassed.
 */
#include "types/property/formula_evaluator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "property/formula_support.h"

namespace {

using namespace TypesDll::Property;
using formula_test::parsed;

// Every lookup in these tests answers with a metre constant; its position {0, 0} is never checked.
std::shared_ptr<ConstantExpression> metres(double value) {
  return std::make_shared<NumberConstantExpression>(value, Unit(SingleUnit(NameEnum::Metre, PrefixEnum::None, 1)),
                                                    FormulaPosition{0, 0});
}

// Returns the FormulaException code, or 0 when evaluation succeeds. The position is written only
// when a pointer is passed and the exception carries one, so a caller must reset it between
// checks.
int codeOf(const Formula& formula, const ParameterLookup& lookup, std::optional<FormulaPosition>* position = nullptr) {
  try {
    evaluateFormula(formula, lookup);
  } catch (const FormulaException& error) {
    if (position != nullptr && error.position) *position = *error.position;
    return error.code;
  }
  return 0;
}

// With a = 2 m and b = c = 3 m, 3 + 2 * 3 / 1 gives 9 m, and [a] > 1 m picks 10 cm, so the result
// is 9 - 0.1 = 8.9 m. The lookup sees b, a, c, a: every occurrence is asked again, in text order,
// with the If condition's [a] last. m * m / m leaves metres.
TEST(FormulaEvaluator, AsksForParametersInWalkOrderAndUsesTheirUnits) {
  const Formula formula = parsed(L"[b] + [a] * [c] / 1 m - If([a] > 1 m, 10 cm, 0)");
  std::vector<std::wstring> asked;
  const auto value = evaluateFormula(formula, [&](const ParameterExpression& parameter) {
    asked.push_back(parameter.name);
    return metres(parameter.name == L"a" ? 2.0 : 3.0);
  });
  EXPECT_EQ(asked, (std::vector<std::wstring>{L"b", L"a", L"c", L"a"}));
  const auto& result = dynamic_cast<const NumberConstantExpression&>(*value);
  EXPECT_NEAR(result.value, 3.0 + 2.0 * 3.0 - 0.1, 1e-12);
  EXPECT_EQ(result.unit.toString(), L"m");
}

// A bare name containing a blank is one parameter: 2.5 m - 2 * 0.3 m + 1 m = 2.9 m. Plus on two
// strings concatenates them.
TEST(FormulaEvaluator, ComputesAFormulaWithParameters) {
  const Formula formula = parsed(L"Wall height - 2 * 30 cm + [Width]");
  const auto value = evaluateFormula(formula, [](const ParameterExpression& parameter) {
    return metres(parameter.name == L"Wall height" ? 2.5 : 1.0);
  });
  const auto& result = dynamic_cast<const NumberConstantExpression&>(*value);
  EXPECT_NEAR(result.value, 2.9, 1e-12);
  EXPECT_EQ(result.unit.toString(), L"m");

  const auto text = evaluateFormula(parsed(L"[name] + \"!\""), [](const ParameterExpression&) {
    return std::make_shared<StringConstantExpression>(L"hello", FormulaPosition{0, 0});
  });
  EXPECT_EQ(dynamic_cast<const StringConstantExpression&>(*text).value, L"hello!");
}

// Evaluation hands back the stored number node itself, compared by pointer identity, rather than a
// new constant.
TEST(FormulaEvaluator, AConstantFormulaIsItsOwnValue) {
  const Formula formula = parsed(L"(42 mm)");
  const auto value = evaluateFormula(formula);
  EXPECT_EQ(value, formula.expressions[0]);
}

// The error range {4, 7} covers [x] including its brackets. An empty lookup and one that returns
// nullptr fail alike with code 1982.
TEST(FormulaEvaluator, AParameterWithoutValueIsAnErrorAtItsName) {
  const Formula formula = parsed(L"1 + [x]");
  std::optional<FormulaPosition> position;
  EXPECT_EQ(codeOf(formula, {}, &position), 1982);
  EXPECT_EQ(position, (FormulaPosition{4, 7}));
  // The reset is needed because codeOf leaves the position untouched when none is reported.
  position.reset();
  EXPECT_EQ(codeOf(formula, [](const ParameterExpression&) { return nullptr; }, &position), 1982);
  EXPECT_EQ(position, (FormulaPosition{4, 7}));
}

// Each malformed list below fails with 1982 instead of looping or reading out of range. The cases
// are a list with no nodes, two parentheses naming each other, and a minus whose operand index 7
// points past the single node.
TEST(FormulaEvaluator, ANodeListThatIsNoTreeIsRejected) {
  Formula empty;
  EXPECT_EQ(codeOf(empty, {}), 1982);

  Formula cycle;
  cycle.expressions.push_back(std::make_shared<ParenExpression>(1, FormulaPosition{0, 1}));
  cycle.expressions.push_back(std::make_shared<ParenExpression>(0, FormulaPosition{1, 2}));
  cycle.root = 0;
  EXPECT_EQ(codeOf(cycle, {}), 1982);

  Formula dangling;
  dangling.expressions.push_back(std::make_shared<UnaryOperatorExpression>(Operator::Minus, 7, FormulaPosition{0, 1}));
  dangling.root = 0;
  EXPECT_EQ(codeOf(dangling, {}), 1982);

  Formula shared;  // one node used twice is fine
  shared.expressions.push_back(std::make_shared<NumberConstantExpression>(2.0, Unit(), FormulaPosition{0, 1}));
  shared.expressions.push_back(std::make_shared<BinaryOperatorExpression>(Operator::Multiply, 0, 0, FormulaPosition{0, 1}));
  shared.root = 1;
  // Both operands name node 0, so the product is 2 * 2 = 4; a shared child is not taken for a
  // cycle.
  EXPECT_EQ(dynamic_cast<const NumberConstantExpression&>(*evaluateFormula(shared)).value, 4.0);
}

// Node classes a caller derives from the library's own are evaluated as their base class.
struct MyNumber : NumberConstantExpression {
  using NumberConstantExpression::NumberConstantExpression;
};
struct MyString : StringConstantExpression {
  using StringConstantExpression::StringConstantExpression;
};
struct MyBoolean : BooleanConstantExpression {
  using BooleanConstantExpression::BooleanConstantExpression;
};
struct MyParameter : ParameterExpression {
  using ParameterExpression::ParameterExpression;
};
struct MyParen : ParenExpression {
  using ParenExpression::ParenExpression;
};
struct MyUnary : UnaryOperatorExpression {
  using UnaryOperatorExpression::UnaryOperatorExpression;
};
struct MyBinary : BinaryOperatorExpression {
  using BinaryOperatorExpression::BinaryOperatorExpression;
};
struct MyFunction : FunctionExpression {
  using FunctionExpression::FunctionExpression;
};
// A constant of the caller's own kind, and a node that is no value at all.
struct MyConstant : ConstantExpression {
  using ConstantExpression::ConstantExpression;
};
// Derives from Expression directly, so it is neither a constant nor one of the operator, function
// or parameter nodes.
struct MyNode : Expression {
  using Expression::Expression;
};

// The list is in build order, each node after its children and the root last. Node 6 compares
// string node 5 with itself, 8 is And(6, 7) and 10 is If(8, 4, 9). With x = 3 m the taken branch
// is -((3 m + 2 m)) = -5 m.
TEST(FormulaEvaluator, NodesOfDerivedClassesEvaluateAsTheirBase) {
  // If("a" = "a" And True, -([x] + 2 m), 0)
  constexpr FormulaPosition at{0, 1};
  Formula formula;
  auto& nodes = formula.expressions;
  nodes.push_back(std::make_shared<MyNumber>(2.0, Unit(SingleUnit(NameEnum::Metre, PrefixEnum::None, 1)), at));
  nodes.push_back(std::make_shared<MyParameter>(L"x", at));
  nodes.push_back(std::make_shared<MyBinary>(Operator::Plus, 1, 0, at));
  nodes.push_back(std::make_shared<MyParen>(2, at));
  nodes.push_back(std::make_shared<MyUnary>(Operator::Minus, 3, at));
  nodes.push_back(std::make_shared<MyString>(L"a", at));
  nodes.push_back(std::make_shared<MyBinary>(Operator::Equal, 5, 5, at));
  nodes.push_back(std::make_shared<MyBoolean>(true, at));
  nodes.push_back(std::make_shared<MyFunction>(FunctionKeyword::And, std::vector<std::size_t>{6, 7}, at));
  // The else-branch zero gets an undefined unit, which is what the parser gives a number written
  // without a unit.
  Unit undefined;
  undefined.setUndefined();
  nodes.push_back(std::make_shared<MyNumber>(0.0, undefined, at));
  nodes.push_back(std::make_shared<MyFunction>(FunctionKeyword::If, std::vector<std::size_t>{8, 4, 9}, at));
  formula.root = 10;
  const auto value = evaluateFormula(formula, [](const ParameterExpression& parameter) {
    EXPECT_EQ(parameter.name, L"x");
    return metres(3.0);
  });
  const auto& result = dynamic_cast<const NumberConstantExpression&>(*value);
  EXPECT_DOUBLE_EQ(result.value, -5.0);
  EXPECT_EQ(result.unit.toString(), L"m");

  // A constant of a kind the evaluator has no rule for is returned as it stands, again by pointer
  // identity.
  Formula own;
  own.expressions.push_back(std::make_shared<MyConstant>(at));
  own.root = 0;
  EXPECT_EQ(evaluateFormula(own), own.expressions[0]);

  // A node that is no value fails with 1982 at its own range {2, 5}.
  Formula noValue;
  noValue.expressions.push_back(std::make_shared<MyNode>(FormulaPosition{2, 5}));
  noValue.root = 0;
  std::optional<FormulaPosition> position;
  EXPECT_EQ(codeOf(noValue, {}, &position), 1982);
  EXPECT_EQ(position, (FormulaPosition{2, 5}));
}

}  // namespace
