/*
 * Evaluates formulas, parsed in constants-only mode or built directly as expression nodes, and
 * checks the resulting constants. Results are checked for value, unit, unit multiplier and
 * position, and failures for the exception code and the source span. Tests that build nodes by
 * hand use the fixed position nodeAt, so codeOf can confirm that every thrown error points at the
 * node that threw. Further cases cover operand kinds and argument counts that do not fit, whether
 * inputs are left untouched, and how integer powers are computed for ordinary and very large
 * exponents.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "property/formula_support.h"

namespace {

using namespace TypesDll::Property;
using formula_test::failureOf;
using formula_test::parsed;

using Value = std::shared_ptr<ConstantExpression>;

// Parses the text in constants-only mode and evaluates the whole tree to a single constant.
Value valueOf(const std::wstring& text) { return evaluateFormula(parsed(text, Formula::ConstantsOnly)); }

// A one-factor unit, such as metres or millimetres; the exponent defaults to 1.
Unit unitOf(NameEnum name, PrefixEnum prefix = PrefixEnum::None, int exponent = 1) {
  return Unit(SingleUnit(name, prefix, exponent));
}

// Gives the undefined unit that bare numbers such as 2 or 6 carry, shown as "?" by toString.
Unit undefinedUnit() {
  Unit unit;
  unit.setUndefined();
  return unit;
}

// Number, string and boolean leaves all get position {0, 0}, so any position an error reports
// comes from the operator or function node.
Value number(double value, const Unit& unit) {
  return std::make_shared<NumberConstantExpression>(value, unit, FormulaPosition{0, 0});
}
Value text(const std::wstring& value) {
  return std::make_shared<StringConstantExpression>(value, FormulaPosition{0, 0});
}
Value boolean(bool value) { return std::make_shared<BooleanConstantExpression>(value, FormulaPosition{0, 0}); }

// Every hand-built operator and function node uses this span, so codeOf can check that the thrown
// error names the node that threw.
constexpr FormulaPosition nodeAt{3, 9};

// Returns 0 when the call does not throw, so a case that should fail but passes shows up as a code
// mismatch; exceptions of other types propagate.
int codeOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const FormulaException& error) {
    EXPECT_TRUE(error.position && *error.position == nodeAt);
    return error.code;
  }
  return 0;
}

// The result takes the left operand's unit: 2 m + 30 cm gives 2.3 m, while 30 cm + 2 m gives 230
// cm; 1 in + 1 ft gives 13 in. A sum of bare numbers stays "?", but a product of them becomes the
// dimensionless "1".
TEST(FormulaEvaluate, NumbersWithUnits) {
  const double radian = 57.2957795;
  // Degrees per radian, used for 90 degrees + 1 rad, which is 90 + 57.2957795 degrees, and for
  // tan(45 degrees).
  const struct {
    const wchar_t* text;
    double value;
    const wchar_t* unit;
    double tolerance;
  } cases[] = {
      {L"2 + 3", 5, L"?", 0},
      {L"2 * 3", 6, L"1", 0},
      {L"2 + 3 m", 5, L"m", 0},
      {L"3 m - 2", 1, L"m", 0},
      {L"2 m + 30 cm", 2.3, L"m", 1e-15},
      {L"30 cm + 2 m", 230, L"cm", 1e-12},
      {L"1 in + 1 ft", 13, L"in", 1e-12},
      {L"90\u00B0 + 1 rad", 90 + radian, L"\u00B0", 1e-12},
      {L"1 m * 2 mm", 0.002, L"m^2", 1e-18},
      {L"2 mm * 1 m", 2000, L"mm^2", 1e-9},
      {L"1 m / 2 mm", 500, L"1", 1e-12},
      {L"6 m2 / 2 m", 3, L"m", 0},
      {L"1 / 4 mm", 0.25, L"1/mm", 0},
      {L"sin(6)", std::sin(6.0), L"1", 0},
      {L"SIN(30\u00B0)", 0.5, L"1", 1e-9},
      {L"cos(1 rad)", std::cos(1.0), L"1", 0},
      {L"tan(45\u00B0)", std::tan(45 / radian), L"1", 0},
      {L"ASIN(1)", std::asin(1.0), L"rad", 0},
      {L"atan(2*3)", std::atan(6.0), L"rad", 0},
      {L"2^0.5", std::pow(2.0, 0.5), L"?", 0},
      {L"2^3.000001", 8, L"?", 0},
      {L"2^-2", 0.25, L"?", 0},
      {L"(2 m)^2", 4, L"m^2", 0},
      {L"(2 m)^-1", 0.5, L"1/m", 0},
      {L"(2 m)^0", 1, L"1", 0},
      {L"(-2)^3", -8, L"?", 0},
      {L"SQRT(4 m2)", 2, L"m", 0},
      {L"sqrt(9)", 3, L"?", 0},
      {L"exp(0)", 1, L"1", 0},
      {L"log(1000)", 3, L"1", 0},
      {L"ln(1)", 0, L"1", 0},
      {L"abs(-3 ft)", 3, L"ft", 0},
      {L"round(12.5 mm)", 13, L"mm", 0},
      {L"round(-2.5)", -3, L"?", 0},
      {L"roundup(-1.5)", -1, L"?", 0},
      {L"rounddown(-1.5)", -2, L"?", 0},
      {L"Pi()", 3.141592653589793, L"?", 0},
      {L"-(2 m)", -2, L"m", 0},
      {L"+3", 3, L"?", 0},
      {L"-2^2", 4, L"?", 0},
      {L"2*-3", -6, L"1", 0},
      {L"2^3^2", 512, L"?", 0},
      {L"1-2-3", -4, L"?", 0},
      {L"If(1 m > 2 m, 1 m, 5 mm)", 5, L"mm", 0},
      {L"If(1 m < 2 m, 1, 5 mm)", 1, L"mm", 0},
      {L"If(1 m < 2 m, 1 m, 5)", 1, L"m", 0},
  };
  // Further worked cases: -2^2 gives 4, so the sign applies before the power; 2^3^2 gives 512,
  // that is 2^(3^2); 1-2-3 gives -4, grouped from the left. round(-2.5) gives -3, while
  // roundup(-1.5) gives -1 and rounddown(-1.5) gives -2. In If(1 m < 2 m, 1, 5 mm) the bare branch
  // takes the other branch's unit and gives 1 mm.
  for (const auto& c : cases) {
    const Value value = valueOf(c.text);
    const auto* result = dynamic_cast<const NumberConstantExpression*>(value.get());
    ASSERT_NE(result, nullptr) << c.text;
    // A zero tolerance demands an exact match; unit conversions such as 30 cm + 2 m are compared
    // within a tolerance instead.
    if (c.tolerance == 0) {
      EXPECT_EQ(result->value, c.value) << c.text;
    } else {
      EXPECT_NEAR(result->value, c.value, c.tolerance) << c.text;
    }
    EXPECT_EQ(result->unit.toString(), c.unit) << c.text;
    // Every result is normalised to a multiplier of 1, even after conversions between prefixes.
    EXPECT_EQ(result->unit.mult, 1.0) << c.text;
  }
}

TEST(FormulaEvaluate, ComparisonsStringsAndBooleans) {
  // Lengths are compared after conversion (1 m = 100 cm). Strings compare by character, and a
  // prefix sorts first ("ab" < "abc"). "B" > "a" is false, which matches comparing character
  // codes, with capitals before lower case. Booleans compare only with = and !=.
  const struct {
    const wchar_t* text;
    bool value;
  } booleans[] = {
      {L"1 m = 100 cm", true},      {L"1 m > 50 cm", true},        {L"1 m <= 99 cm", false},
      {L"1 != 1", false},           {L"2 >= 2", true},             {L"\"abc\" < \"abd\"", true},
      {L"\"ab\" < \"abc\"", true},  {L"\"b\" >= \"ab\"", true},    {L"\"B\" > \"a\"", false},
      {L"\"a\" = \"a\"", true},     {L"\"a\" != \"A\"", true},     {L"(1=1) = (2=2)", true},
      {L"(1=1) != (2=3)", true},    {L"And(1=1, 2=3)", false},     {L"Or(1=1, 2=3)", true},
      {L"Not(1=2)", true},          {L"If(1=1, 2=2, 2=3)", true},  {L"If(1=2, 2=2, 2=3)", false},
      {L"And(1=1, 2=2)", true},     {L"And(1=2, 2=2)", false},     {L"Or(1=2, 2=3)", false},
  };
  for (const auto& c : booleans) {
    const Value value = valueOf(c.text);
    const auto* result = dynamic_cast<const BooleanConstantExpression*>(value.get());
    ASSERT_NE(result, nullptr) << c.text;
    EXPECT_EQ(result->value, c.value) << c.text;
  }
  // The + operator joins two strings, and If chooses between two strings; commas and brackets
  // inside quotes are plain text.
  const struct {
    const wchar_t* text;
    const wchar_t* value;
  } strings[] = {{L"\"a\" + \"b\"", L"ab"}, {L"If(1=2, \"x\", \"y\")", L"y"}, {L"If(1=1, \"x\", \"y\")", L"x"}, {L"\"(\" + \",\" + \")\"", L"(,)"}};
  for (const auto& c : strings) {
    const Value value = valueOf(c.text);
    const auto* result = dynamic_cast<const StringConstantExpression*>(value.get());
    ASSERT_NE(result, nullptr) << c.text;
    EXPECT_EQ(result->value, c.value) << c.text;
  }
}

// Each position is the start and end of the node that fails. In the last case exp(1 m) spans 13 to
// 21. sin(6) succeeds but sin(2*3) fails, because 2*3 carries unit "1" rather than the undefined
// "?", while atan(2*3) is accepted.
TEST(FormulaEvaluate, RuleViolationsFromFormulaText) {
  const struct {
    const wchar_t* text;
    int code;
    FormulaPosition position;
  } cases[] = {
      {L"sin(2*3)", 1969, {0, 8}},
      {L"sin(30 mm)", 1969, {0, 10}},
      {L"asin(1 m)", 1968, {0, 9}},
      {L"exp(1 m)", 1968, {0, 8}},
      {L"(2 m)^0.5", 1972, {0, 9}},
      {L"2^(1 m)", 1974, {0, 7}},
      {L"SQRT(4 m3)", 1970, {0, 10}},
      {L"1 m + 1 ft2", 1975, {0, 11}},
      {L"1 m < 1 rad", 1975, {0, 11}},
      {L"If(1=1, 1 m, 2 m2)", 1975, {0, 18}},
      {L"\"a\" - \"b\"", 1983, {0, 9}},
      {L"\"a\" + 1", 1983, {0, 7}},
      {L"(1=1) < (2=2)", 1983, {0, 13}},
      {L"If(1, 1, 2)", 1983, {0, 11}},
      {L"If(1=1, 2=2, 3)", 1983, {0, 15}},
      {L"Not(1)", 1983, {0, 6}},
      {L"And(1, 1=1)", 1983, {0, 11}},
      {L"-\"a\"", 1983, {0, 4}},
      {L"*3", 1982, {0, 2}},
      {L"2 m ^ 3000000000", 1978, {0, 16}},
      // Children are evaluated first, left before right: the sum fails before the sine is reached.
      {L"1 m + 1 ft2 > sin(1 m)", 1975, {0, 11}},
      {L"Sqrt(4 m2) + exp(1 m)", 1968, {13, 21}},
  };
  for (const auto& c : cases) {
    // The true flag asks the helper for the evaluation failure of the parsed text; code and span
    // are compared separately.
    const formula_test::Failure failure = failureOf(c.text, Formula::ConstantsOnly, true);
    EXPECT_EQ(failure.code, c.code) << c.text;
    EXPECT_EQ(failure.position, c.position) << c.text;
  }
}

// Both mismatching units are attached to the exception, left operand first, so a caller can name
// them in a message.
TEST(FormulaEvaluate, MismatchedUnitsTravelWithTheError) {
  const BinaryOperatorExpression sum(Operator::Plus, 0, 1, nodeAt);
  try {
    sum.evaluate(number(1, unitOf(NameEnum::Metre)), number(1, unitOf(NameEnum::Second)));
    FAIL() << "no exception";
  } catch (const FormulaException& error) {
    EXPECT_EQ(error.code, 1975);
    EXPECT_TRUE(error.position && *error.position == nodeAt);
    ASSERT_TRUE(error.firstUnit && error.secondUnit);
    EXPECT_EQ(error.firstUnit->toString(), L"m");
    EXPECT_EQ(error.secondUnit->toString(), L"s");
    // The exception's what() text is empty; the code and the units carry the information.
    EXPECT_STREQ(error.what(), "");
  }
  // If with a true condition still checks that both alternatives have compatible units, so m
  // against s fails even though only the metre branch would be chosen.
  const FunctionExpression choice(FunctionKeyword::If, {0, 1, 2}, nodeAt);
  try {
    choice.evaluate({boolean(true), number(1, unitOf(NameEnum::Metre)), number(2, unitOf(NameEnum::Second))});
    FAIL() << "no exception";
  } catch (const FormulaException& error) {
    EXPECT_EQ(error.code, 1975);
    EXPECT_EQ(error.firstUnit->toString(), L"m");
    EXPECT_EQ(error.secondUnit->toString(), L"s");
  }
}

// Nodes built by hand with operand kinds or argument counts that do not fit. A string, a boolean
// or a null operand gives 1983, while a wrong argument count gives 1978. With operator value 12,
// numbers give 1978 but strings give 1983.
TEST(FormulaEvaluate, OperatorsAndFunctionsThatDoNotApply) {
  const Value one = number(1, undefinedUnit());
  const Value yes = boolean(true);
  const Value word = text(L"a");
  const struct {
    std::function<void()> call;
    int code;
  } cases[] = {
      {[&] { UnaryOperatorExpression(Operator::Multiply, 0, nodeAt).evaluate(one); }, 1982},
      {[&] { UnaryOperatorExpression(Operator::Minus, 0, nodeAt).evaluate(word); }, 1983},
      {[&] { UnaryOperatorExpression(Operator::Minus, 0, nodeAt).evaluate(nullptr); }, 1983},
      {[&] { BinaryOperatorExpression(12, 0, 1, nodeAt).evaluate(one, one); }, 1978},
      {[&] { BinaryOperatorExpression(0, 0, 1, nodeAt).evaluate(one, one); }, 1978},
      {[&] { BinaryOperatorExpression(12, 0, 1, nodeAt).evaluate(word, word); }, 1983},
      {[&] { BinaryOperatorExpression(Operator::Plus, 0, 1, nodeAt).evaluate(yes, yes); }, 1983},
      {[&] { BinaryOperatorExpression(Operator::Plus, 0, 1, nodeAt).evaluate(one, nullptr); }, 1983},
      {[&] { FunctionExpression(FunctionKeyword::Sin, {}, nodeAt).evaluate({}); }, 1978},
      {[&] { FunctionExpression(FunctionKeyword::If, {0}, nodeAt).evaluate({one}); }, 1978},
      {[&] { FunctionExpression(0, {0}, nodeAt).evaluate({one}); }, 1978},
      {[&] { FunctionExpression(FunctionKeyword::Sin, {0, 1}, nodeAt).evaluate({one, one}); }, 1978},
      {[&] { FunctionExpression(FunctionKeyword::And, {0, 1, 2}, nodeAt).evaluate({yes, yes, yes}); }, 1978},
      {[&] { FunctionExpression(FunctionKeyword::If, {0, 1, 2, 3}, nodeAt).evaluate({yes, one, one, one}); }, 1978},
      {[&] { FunctionExpression(FunctionKeyword::Sqrt, {0}, nodeAt).evaluate({word}); }, 1983},
      {[&] { FunctionExpression(FunctionKeyword::Or, {0, 1}, nodeAt).evaluate({yes, one}); }, 1983},
      // If needs a condition and two alternatives of one kind.
      {[&] { FunctionExpression(FunctionKeyword::If, {0, 1, 2}, nodeAt).evaluate({one, one, one}); }, 1983},
      {[&] { FunctionExpression(FunctionKeyword::If, {0, 1, 2}, nodeAt).evaluate({yes, yes, one}); }, 1983},
      {[&] { FunctionExpression(FunctionKeyword::If, {0, 1, 2}, nodeAt).evaluate({yes, word, one}); }, 1983},
      {[&] { FunctionExpression(FunctionKeyword::If, {0, 1, 2}, nodeAt).evaluate({yes, one, word}); }, 1983},
      // An exponent beyond the 32-bit range cannot be carried by a unit.
      {[&] {
         BinaryOperatorExpression(Operator::Power, 0, 1, nodeAt)
             .evaluate(number(2, unitOf(NameEnum::Metre)), number(3e9, undefinedUnit()));
       },
       1978},
  };
  // The index is streamed so a failing expectation names the case, since the lambdas have no text.
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(codeOf(cases[i].call), cases[i].code) << i;
}

// Evaluation returns a new constant: the operand's value and position stay as they were, and the
// result takes the node's position and no index.
TEST(FormulaEvaluate, ResultsAreNewValuesAndInputsStayUnchanged) {
  Unit metres = unitOf(NameEnum::Metre);
  metres.mult = 5.0;
  const auto operand = std::make_shared<NumberConstantExpression>(2.0, metres, FormulaPosition{1, 2});
  const UnaryOperatorExpression negate(Operator::Minus, 0, nodeAt);
  const auto result = negate.evaluate(operand);
  const auto& negated = dynamic_cast<const NumberConstantExpression&>(*result);
  EXPECT_EQ(negated.value, -2.0);
  // Negation keeps the operand's multiplier of 5.0 as it is; only the product below is normalised
  // to 1.
  EXPECT_EQ(negated.unit.mult, 5.0);
  EXPECT_EQ(negated.position, nodeAt);
  EXPECT_EQ(negated.index, Expression::noIndex);
  EXPECT_EQ(operand->value, 2.0);
  EXPECT_EQ(operand->position, (FormulaPosition{1, 2}));

  const BinaryOperatorExpression product(Operator::Multiply, 0, 1, nodeAt);
  const auto left = number(1, unitOf(NameEnum::Metre));
  const auto right = number(2, unitOf(NameEnum::Metre, PrefixEnum::Milli));
  const auto areaValue = product.evaluate(left, right);
  const auto& area = dynamic_cast<const NumberConstantExpression&>(*areaValue);
  // 1 m * 2 mm is converted into the left unit, giving 0.002, and the right operand still reads mm
  // afterwards.
  EXPECT_DOUBLE_EQ(area.value, 0.002);
  EXPECT_EQ(area.unit.mult, 1.0);
  EXPECT_EQ(dynamic_cast<const NumberConstantExpression&>(*right).unit.toString(), L"mm");
}

// Integer exponents are checked bit for bit against repeated multiplication or division, so a
// different rounding path would fail the exact checks.
TEST(FormulaEvaluate, IntegerPowersMultiplyRepeatedlyAndHugeExponentsEndQuickly) {
  const BinaryOperatorExpression power(Operator::Power, 0, 1, nodeAt);
  const auto raise = [&](double base, double exponent) {
    return dynamic_cast<const NumberConstantExpression&>(
               *power.evaluate(number(base, undefinedUnit()), number(exponent, undefinedUnit())))
        .value;
  };
  double expected = 1.0;
  for (int i = 0; i < 10; ++i) expected *= 1.1;
  // 1.1 multiplied ten times must equal the same loop done here, not a pow result that could
  // differ in the last bit.
  EXPECT_EQ(raise(1.1, 10), expected);
  expected = 1.0;
  for (int i = 0; i < 7; ++i) expected /= 1.7;
  EXPECT_EQ(raise(1.7, -7), expected);
  EXPECT_EQ(raise(3, 0), 1.0);
  // Huge integer exponents still return at once with the right sign: -1 to the odd 1000001 gives
  // -1, to the even 1e15 gives 1.
  EXPECT_EQ(raise(-1, 1000001), -1.0);
  EXPECT_EQ(raise(-1, 1e15), 1.0);
  // 0.5 to the 5000th underflows to exactly zero.
  EXPECT_EQ(raise(0.5, 5000), 0.0);
  // (-2)^(1e15+1) overflows with the sign of an odd power; 0^-3 divides by zero and gives positive
  // infinity.
  EXPECT_EQ(raise(-2, 1e15 + 1), -HUGE_VAL);
  EXPECT_EQ(raise(0, -3), HUGE_VAL);
  // 0.99999999999999989 to the power 1e18 shrinks toward zero, about e^-110, which is far below
  // the 1e-6 bound.
  const double nearOne = raise(0.99999999999999989, 1e18);
  EXPECT_TRUE(nearOne >= 0.0 && nearOne < 1e-6) << nearOne;
  const double farFromOne = raise(0.99999999999999989, -1e18);  // divides past the literal steps
  EXPECT_TRUE(farFromOne > 1e40 && std::isfinite(farFromOne)) << farFromOne;
  // A NaN base stays NaN through the integer power.
  EXPECT_TRUE(std::isnan(raise(NAN, 4)));
}

}  // namespace
