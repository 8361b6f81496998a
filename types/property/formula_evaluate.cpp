// The evaluate operations of operator and function nodes: values in, a new value out, with the unit
// rules of formulas. A number without a unit has the undefined unit, which adapts to the other side.
#include <cmath>
#include <limits>

#include "types/property/detail/expression_kind.h"
#include "types/property/formula_expression.h"
#include "types/property/formula_token.h"

namespace TypesDll::Property {
namespace {

constexpr int quantityNotAllowed = 1968;
constexpr int notAnAngle = 1969;
constexpr int oddSquareRoot = 1970;
constexpr int nonIntegerPower = 1972;
constexpr int exponentWithUnit = 1974;
constexpr int differentUnitTypes = 1975;
constexpr int notApplicable = 1978;
constexpr int misplacedOperator = 1982;
constexpr int wrongKind = 1983;

constexpr double pi = 3.141592653589793;
// Exponents closer than this to a whole number take the exact integer path: 2.000003 rounds to n =
// 2 and differs by 3e-6, so it is squared by multiplication and its unit powered too; 2.5 is not,
// and needs a plain base.
constexpr double integerTolerance = 5e-6;

using Value = std::shared_ptr<ConstantExpression>;

using detail::ExpressionKind;
using detail::kindOf;

// These helpers downcast by the kind tag instead of dynamic_cast and give null when the value
// holds another kind, which the callers treat as a wrong kind of value.
const NumberConstantExpression* asNumber(const Value& value) {
  return kindOf(value.get()) == ExpressionKind::Number
             ? static_cast<const NumberConstantExpression*>(value.get())
             : nullptr;
}
const StringConstantExpression* asString(const Value& value) {
  return kindOf(value.get()) == ExpressionKind::String
             ? static_cast<const StringConstantExpression*>(value.get())
             : nullptr;
}
const BooleanConstantExpression* asBoolean(const Value& value) {
  return kindOf(value.get()) == ExpressionKind::Boolean
             ? static_cast<const BooleanConstantExpression*>(value.get())
             : nullptr;
}

// Each result is a new constant node carrying the position of the node being evaluated.
Value number(double value, Unit unit, const FormulaPosition& position) {
  return std::make_shared<NumberConstantExpression>(value, std::move(unit), position);
}
Value boolean(bool value, const FormulaPosition& position) {
  return std::make_shared<BooleanConstantExpression>(value, position);
}
Value string(std::wstring value, const FormulaPosition& position) {
  return std::make_shared<StringConstantExpression>(std::move(value), position);
}

// A unitless or undefined unit counts as a plain number; exponents, inverse trigonometry, Exp and
// the logarithms accept only these.
bool isPlainNumber(const Unit& unit) { return unit.isDimensionless() || unit.isUndefined(); }

// Unit operations raise 1978 without a position when an exponent leaves the 32-bit range; the node
// knows where that happened.
template <typename Operation>
Unit unitAt(const FormulaPosition& position, Operation operation) {
  // The error is caught by reference and rethrown with throw;, so the position written here
  // travels with the same exception object, and a position already set deeper is left alone.
  try {
    return operation();
  } catch (FormulaException& error) {
    if (!error.position) error.position = position;
    throw;
  }
}

// base to the integer power n (given as a double), by repeated multiplication (division for a
// negative n) as formulas have always computed it. The loop stops early once the magnitude no
// longer changes (0, infinity, 1, or a fixed point of rounding), after which only the sign can
// still alternate; an exponent so large that a million steps have not reached such a point is
// finished with pow.
double integerPower(double base, double n) {
  // Any base to the power 0 gives 1, even 0 or NaN, before the loop looks at it.
  if (n == 0.0) return 1.0;
  const bool divide = n < 0.0;
  const double count = std::fabs(n);
  // Parity of the whole exponent, compared below with the steps taken to know whether the steps
  // left flip the sign: for base -1 and n = 3 the first step gives -1, whose magnitude equals the
  // previous 1; one step taken of three leaves an even two, so -1 is returned as is.
  const bool countIsOdd = std::fmod(count, 2.0) == 1.0;
  constexpr long long literalSteps = 1LL << 20;
  double result = 1.0;
  long long taken = 0;
  while (static_cast<double>(taken) < count) {
    // After 2^20 steps the remaining count goes to pow in one call and is combined by the same
    // multiply or divide.
    if (taken == literalSteps) {
      const double rest = std::pow(base, count - static_cast<double>(taken));
      return divide ? result / rest : result * rest;
    }
    const double next = divide ? result / base : result * base;
    ++taken;
    // A NaN never compares equal to anything, so it would not stop the loop below and is returned
    // at once.
    if (std::isnan(next)) return next;
    if (std::fabs(next) == std::fabs(result)) {
      const bool remainingIsOdd = countIsOdd != ((taken & 1) == 1);
      return std::signbit(base) && remainingIsOdd ? -next : next;
    }
    result = next;
  }
  return result;
}

// A unit whose exponents are all zero comes back unchanged, so a huge exponent on a plain base
// raises no error; otherwise the exponent must fit an int, and 2 m ^ 3000000000 fails here with
// 1978.
Unit powerUnit(const Unit& unit, double n, const FormulaPosition& position) {
  bool hasExponent = false;
  for (const auto& [dimension, single] : unit.units) hasExponent = hasExponent || single.exponent != 0;
  if (!hasExponent) return unit;
  if (std::fabs(n) > std::numeric_limits<int>::max()) throw FormulaException(notApplicable, position);
  return unitAt(position, [&] { return unit ^ static_cast<int>(n); });
}

// Multiply and divide combine the units of any pair; every other operator first brings the right
// value to the left unit. When either unit is undefined nothing is converted and a sum takes the
// defined unit, so 3 + 2 m gives 5 m; two defined units that convertFrom cannot relate raise 1975
// with both units.
Value evaluateNumbers(int type, const NumberConstantExpression& left, const NumberConstantExpression& right,
                      const FormulaPosition& position) {
  const double l = left.value;
  const double r = right.value;
  const Unit& L = left.unit;
  const Unit& R = right.unit;
  switch (type) {
    case Operator::Power: {
      if (!isPlainNumber(R)) throw FormulaException(exponentWithUnit, position);
      const double n = std::round(r);
      if (std::fabs(r - n) < integerTolerance) return number(integerPower(l, n), powerUnit(L, n, position), position);
      if (!isPlainNumber(L)) throw FormulaException(nonIntegerPower, position);
      return number(std::pow(l, r), L, position);
    }
    case Operator::Multiply: {
      Unit unit = unitAt(position, [&] { return L * R; });
      // The unit product reports a scale factor in mult; it is moved into the value and reset to
      // 1, so the result's unit carries none.
      const double value = l * r * unit.mult;
      unit.mult = 1.0;
      return number(value, std::move(unit), position);
    }
    case Operator::Divide: {
      // Division is multiplication by the right unit raised to -1, with the same folding of mult.
      Unit unit = unitAt(position, [&] { return L * (R ^ -1); });
      const double value = l / r * unit.mult;
      unit.mult = 1.0;
      return number(value, std::move(unit), position);
    }
    default:
      break;
  }
  double converted = r;
  // convertFrom rewrites `converted` in place while l stays as it is, and the result takes L's
  // unit.
  if (!L.isUndefined() && !R.isUndefined() && !L.convertFrom(R, converted)) {
    throw FormulaException(differentUnitTypes, position, L, R);
  }
  switch (type) {
    case Operator::Plus: return number(l + converted, L.isUndefined() ? R : L, position);
    case Operator::Minus: return number(l - converted, L.isUndefined() ? R : L, position);
    case Operator::Equal: return boolean(l == converted, position);
    case Operator::NotEqual: return boolean(l != converted, position);
    case Operator::Greater: return boolean(l > converted, position);
    case Operator::GreaterEqual: return boolean(l >= converted, position);
    case Operator::Less: return boolean(l < converted, position);
    // Any type not named above is compared with <=; the caller admits only the range Plus to
    // NotEqual, and Power, Multiply and Divide have returned earlier.
    default: return boolean(l <= converted, position);
  }
}

// Reached only for + and comparisons: + concatenates, and comparisons follow std::wstring ordering
// code unit by code unit, so "B" < "a".
Value evaluateStrings(int type, const std::wstring& l, const std::wstring& r, const FormulaPosition& position) {
  switch (type) {
    case Operator::Plus: return string(l + r, position);
    case Operator::Equal: return boolean(l == r, position);
    case Operator::NotEqual: return boolean(l != r, position);
    case Operator::Greater: return boolean(l > r, position);
    case Operator::GreaterEqual: return boolean(l >= r, position);
    case Operator::Less: return boolean(l < r, position);
    default: return boolean(l <= r, position);
  }
}

Value evaluateOneArgument(int function, const Value& argument, const FormulaPosition& position) {
  // The first switch admits only the functions that take one argument, so any other function given
  // one argument is 1978 before its value's kind is looked at; Not is the only one wanting a
  // boolean.
  switch (function) {
    case FunctionKeyword::Not: {
      const auto* b = asBoolean(argument);
      if (b == nullptr) throw FormulaException(wrongKind, position);
      return boolean(!b->value, position);
    }
    case FunctionKeyword::Sin: case FunctionKeyword::Cos: case FunctionKeyword::Tan:
    case FunctionKeyword::Asin: case FunctionKeyword::Acos: case FunctionKeyword::Atan:
    case FunctionKeyword::Sqrt: case FunctionKeyword::Exp: case FunctionKeyword::Log:
    case FunctionKeyword::Ln: case FunctionKeyword::Abs: case FunctionKeyword::Round:
    case FunctionKeyword::RoundUp: case FunctionKeyword::RoundDown:
      break;
    default:
      throw FormulaException(notApplicable, position);
  }
  const auto* n = asNumber(argument);
  if (n == nullptr) throw FormulaException(wrongKind, position);
  double x = n->value;
  const Unit& U = n->unit;
  switch (function) {
    case FunctionKeyword::Sin: case FunctionKeyword::Cos: case FunctionKeyword::Tan: {
      // An undefined unit is read as radians; any other must be an angle to the first power and is
      // converted through a radian Unit's convertFrom. The result gets a default-constructed Unit,
      // not the undefined one Pi sets explicitly.
      if (!U.isUndefined() && !U.isType(DimensionEnum::Angle, 1)) throw FormulaException(notAnAngle, position);
      if (!U.isUndefined()) Unit(SingleUnit(NameEnum::Radian, PrefixEnum::None, 1)).convertFrom(U, x);
      const double value = function == FunctionKeyword::Sin   ? std::sin(x)
                           : function == FunctionKeyword::Cos ? std::cos(x)
                                                              : std::tan(x);
      return number(value, Unit(), position);
    }
    case FunctionKeyword::Asin: case FunctionKeyword::Acos: case FunctionKeyword::Atan: {
      if (!isPlainNumber(U)) throw FormulaException(quantityNotAllowed, position);
      const double value = function == FunctionKeyword::Asin   ? std::asin(x)
                           : function == FunctionKeyword::Acos ? std::acos(x)
                                                               : std::atan(x);
      // Inverse trigonometric results are in radians, so asin(1) is about 1.5708 rad.
      return number(value, Unit(SingleUnit(NameEnum::Radian, PrefixEnum::None, 1)), position);
    }
    case FunctionKeyword::Sqrt:
      // Accepts an undefined unit or one that isSquare reports as square, and the result takes
      // U.sqrt().
      if (!U.isUndefined() && !U.isSquare()) throw FormulaException(oddSquareRoot, position);
      return number(std::sqrt(x), U.sqrt(), position);
    case FunctionKeyword::Exp: case FunctionKeyword::Log: case FunctionKeyword::Ln: {
      if (!isPlainNumber(U)) throw FormulaException(quantityNotAllowed, position);
      // Log is base 10 and Ln natural: Log(100) is 2.
      const double value = function == FunctionKeyword::Exp   ? std::exp(x)
                           : function == FunctionKeyword::Log ? std::log10(x)
                                                              : std::log(x);
      return number(value, Unit(), position);
    }
    // These keep the unit and work on the value in that unit, so Round(1.6 m) is 2 m; std::round
    // sends halves away from zero, Round(-2.5) is -3, RoundUp(-2.5) is -2 and RoundDown(-2.5) is
    // -3.
    case FunctionKeyword::Abs: return number(std::fabs(x), U, position);
    case FunctionKeyword::Round: return number(std::round(x), U, position);
    case FunctionKeyword::RoundUp: return number(std::ceil(x), U, position);
    default: return number(std::floor(x), U, position);
  }
}

// Both branches arrive already evaluated, so an error in the branch not chosen still stops the
// formula. Booleans or strings pass through; numbers need units of one type unless one is
// undefined, and the chosen value is not converted: If(1 > 0, 2, 3 m) gives 2 m, taking the other
// unit because 2 has none.
Value evaluateIf(const std::vector<Value>& arguments, const FormulaPosition& position) {
  const auto* condition = asBoolean(arguments[0]);
  if (condition == nullptr) throw FormulaException(wrongKind, position);
  const bool first = condition->value;
  if (const auto *a = asBoolean(arguments[1]), *b = asBoolean(arguments[2]); a && b) {
    return boolean(first ? a->value : b->value, position);
  }
  if (const auto *a = asString(arguments[1]), *b = asString(arguments[2]); a && b) {
    return string(first ? a->value : b->value, position);
  }
  const auto* a = asNumber(arguments[1]);
  const auto* b = asNumber(arguments[2]);
  if (a == nullptr || b == nullptr) throw FormulaException(wrongKind, position);
  if (!a->unit.isUndefined() && !b->unit.isUndefined() && !a->unit.isSameType(b->unit)) {
    throw FormulaException(differentUnitTypes, position, a->unit, b->unit);
  }
  const auto* chosen = first ? a : b;
  const auto* other = first ? b : a;
  return number(chosen->value, chosen->unit.isUndefined() ? other->unit : chosen->unit, position);
}

}  // namespace

// Only + and - may stand before a value; any other operator there is 1982. The sign changes and
// the unit stays, and a string or boolean operand is 1983.
std::shared_ptr<ConstantExpression> UnaryOperatorExpression::evaluate(
    std::shared_ptr<ConstantExpression> value) const {
  if (operatorType != Operator::Plus && operatorType != Operator::Minus) {
    throw FormulaException(misplacedOperator, position);
  }
  const auto* n = asNumber(value);
  if (n == nullptr) throw FormulaException(wrongKind, position);
  return number(operatorType == Operator::Minus ? -n->value : n->value, n->unit, position);
}

// Operator types outside Plus to NotEqual are rejected first, as 1978 for two numbers and 1983
// otherwise. Two numbers go to evaluateNumbers, two strings accept + and comparisons, two booleans
// only = and !=; any other pairing, such as "a" + 1, is 1983.
std::shared_ptr<ConstantExpression> BinaryOperatorExpression::evaluate(
    std::shared_ptr<ConstantExpression> leftValue, std::shared_ptr<ConstantExpression> rightValue) const {
  const auto* leftNumber = asNumber(leftValue);
  const auto* rightNumber = asNumber(rightValue);
  const bool numbers = leftNumber != nullptr && rightNumber != nullptr;
  if (operatorType < Operator::Plus || operatorType > Operator::NotEqual) {
    throw FormulaException(numbers ? notApplicable : wrongKind, position);
  }
  if (numbers) {
    return evaluateNumbers(operatorType, *leftNumber, *rightNumber, position);
  }
  const bool arithmetic = operatorType == Operator::Minus || operatorType == Operator::Multiply ||
                          operatorType == Operator::Divide || operatorType == Operator::Power;
  const auto* leftString = asString(leftValue);
  const auto* rightString = asString(rightValue);
  if (leftString != nullptr && rightString != nullptr && !arithmetic) {
    return evaluateStrings(operatorType, leftString->value, rightString->value, position);
  }
  const bool equality = operatorType == Operator::Equal || operatorType == Operator::NotEqual;
  const auto* leftBoolean = asBoolean(leftValue);
  const auto* rightBoolean = asBoolean(rightValue);
  if (leftBoolean != nullptr && rightBoolean != nullptr && equality) {
    const bool same = leftBoolean->value == rightBoolean->value;
    return boolean(operatorType == Operator::Equal ? same : !same, position);
  }
  throw FormulaException(wrongKind, position);
}

std::shared_ptr<ConstantExpression> FunctionExpression::evaluate(
    const std::vector<std::shared_ptr<ConstantExpression>>& values) const {
  // The argument count picks the family: none for Pi, one for evaluateOneArgument, two for And and
  // Or, three for If; any function with the wrong count is 1978.
  switch (values.size()) {
    case 0:
      if (function != FunctionKeyword::Pi) throw FormulaException(notApplicable, position);
      {
        // Pi carries the undefined unit so that it adapts to the other side like a bare number.
        Unit undefined;
        undefined.setUndefined();
        return number(pi, undefined, position);
      }
    case 1:
      return evaluateOneArgument(function, values[0], position);
    case 2: {
      if (function != FunctionKeyword::And && function != FunctionKeyword::Or) {
        throw FormulaException(notApplicable, position);
      }
      const auto* a = asBoolean(values[0]);
      const auto* b = asBoolean(values[1]);
      if (a == nullptr || b == nullptr) throw FormulaException(wrongKind, position);
      // Both arguments were evaluated before this call, so And and Or do not short-circuit.
      return boolean(function == FunctionKeyword::And ? a->value && b->value : a->value || b->value,
                     position);
    }
    case 3:
      if (function != FunctionKeyword::If) throw FormulaException(notApplicable, position);
      return evaluateIf(values, position);
    default:
      throw FormulaException(notApplicable, position);
  }
}

}  // namespace TypesDll::Property
