#ifndef TYPES_PROPERTY_FORMULA_EXPRESSION_H
#define TYPES_PROPERTY_FORMULA_EXPRESSION_H

// The nodes of a parsed formula. A formula keeps its nodes in one flat list and a node refers to
// its children by their index in that list; values (constant expressions) are also what the
// evaluate operations take and return.

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "types/export.h"
#include "types/property/formula_exception.h"
#include "types/property/unit.h"

namespace TypesDll::Property {

class TYPESDLL_API Expression {
public:
  // The index of a node that is not in a formula's list.
  static constexpr std::size_t noIndex = std::numeric_limits<std::size_t>::max();

  Expression() = default;
  explicit Expression(const FormulaPosition& position) : position(position) {}
  // Virtual so that nodes can be told apart by their dynamic type.
  virtual ~Expression();

  std::size_t index = noIndex;
  FormulaPosition position{};
};

class TYPESDLL_API ConstantExpression : public Expression {
public:
  using Expression::Expression;
  ~ConstantExpression() override;
};

class TYPESDLL_API NumberConstantExpression : public ConstantExpression {
public:
  // The unit is copied, map and pending factor alike.
  NumberConstantExpression(double value, Unit unit, const FormulaPosition& position)
      : ConstantExpression(position), value(value), unit(std::move(unit)) {}
  ~NumberConstantExpression() override;

  double value;
  Unit unit;
};

class TYPESDLL_API StringConstantExpression : public ConstantExpression {
public:
  StringConstantExpression(std::wstring value, const FormulaPosition& position)
      : ConstantExpression(position), value(std::move(value)) {}
  ~StringConstantExpression() override;

  std::wstring value;
};

class TYPESDLL_API BooleanConstantExpression : public ConstantExpression {
public:
  BooleanConstantExpression(bool value, const FormulaPosition& position)
      : ConstantExpression(position), value(value) {}
  ~BooleanConstantExpression() override;

  bool value;
};

class TYPESDLL_API VariableExpression : public Expression {
public:
  using Expression::Expression;
  ~VariableExpression() override;
};

// A named parameter whose value the caller supplies.
class TYPESDLL_API ParameterExpression : public VariableExpression {
public:
  ParameterExpression(std::wstring name, const FormulaPosition& position)
      : VariableExpression(position), name(std::move(name)) {}
  ~ParameterExpression() override;

  std::wstring name;
};

// Evaluates to the value of its inner node, unchanged.
class TYPESDLL_API ParenExpression : public Expression {
public:
  ParenExpression(std::size_t inner, const FormulaPosition& position)
      : Expression(position), inner(inner) {}
  ~ParenExpression() override;

  std::size_t inner;
};

class TYPESDLL_API UnaryOperatorExpression : public Expression {
public:
  UnaryOperatorExpression(int operatorType, std::size_t operand, const FormulaPosition& position)
      : Expression(position), operatorType(operatorType), operand(operand) {}
  ~UnaryOperatorExpression() override;

  // "+" or "-" of a number; throws FormulaException 1982 for another operator, 1983 for an
  // operand that is not a number.
  std::shared_ptr<ConstantExpression> evaluate(std::shared_ptr<ConstantExpression> operand) const;

  int operatorType;  // Operator::Plus ... Operator::NotEqual
  std::size_t operand;
};

class TYPESDLL_API BinaryOperatorExpression : public Expression {
public:
  BinaryOperatorExpression(int operatorType, std::size_t left, std::size_t right,
                           const FormulaPosition& position)
      : Expression(position), operatorType(operatorType), left(left), right(right) {}
  ~BinaryOperatorExpression() override;

  // Applies the operator with the unit rules: sums and comparisons convert the right value into
  // the left unit (1975 when the units are not of the same type), products combine the units.
  std::shared_ptr<ConstantExpression> evaluate(std::shared_ptr<ConstantExpression> left,
                                               std::shared_ptr<ConstantExpression> right) const;

  int operatorType;
  std::size_t left;
  std::size_t right;
};

class TYPESDLL_API FunctionExpression : public Expression {
public:
  FunctionExpression(int function, std::vector<std::size_t> arguments, const FormulaPosition& position)
      : Expression(position), function(function), arguments(std::move(arguments)) {}
  ~FunctionExpression() override;

  // Applies the function to the already evaluated arguments (all of them: both alternatives of
  // If are evaluated before the call).
  std::shared_ptr<ConstantExpression> evaluate(
      const std::vector<std::shared_ptr<ConstantExpression>>& arguments) const;

  int function;  // FunctionKeyword::Sin ... FunctionKeyword::RoundDown
  std::vector<std::size_t> arguments;
};

// A token that still has to be parsed; exists only while a formula is parsed.
class TYPESDLL_API UnresolvedToken : public Expression {
public:
  UnresolvedToken(std::size_t tokenIndex, const FormulaPosition& position)
      : Expression(position), tokenIndex(tokenIndex) {}
  ~UnresolvedToken() override;

  std::size_t tokenIndex;
};

}  // namespace TypesDll::Property

#endif
