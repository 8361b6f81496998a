#ifndef TYPES_PROPERTY_DETAIL_EXPRESSION_KIND_H
#define TYPES_PROPERTY_DETAIL_EXPRESSION_KIND_H

// Which node class an expression is. Telling the library's own classes apart by the address of
// their type information is far cheaper than a chain of dynamic casts; a class derived by a caller
// falls back to the casts. Internal to the library.

#include <typeinfo>

#include "types/property/formula_expression.h"

namespace TypesDll::Property::detail {

enum class ExpressionKind {
  Number,
  String,
  Boolean,
  Parameter,
  Paren,
  Unary,
  Binary,
  Function,
  Other,
};

inline ExpressionKind kindOf(const Expression* node) {
  if (node == nullptr) return ExpressionKind::Other;
  const std::type_info* type = &typeid(*node);
  if (type == &typeid(NumberConstantExpression)) return ExpressionKind::Number;
  if (type == &typeid(BinaryOperatorExpression)) return ExpressionKind::Binary;
  if (type == &typeid(FunctionExpression)) return ExpressionKind::Function;
  if (type == &typeid(ParameterExpression)) return ExpressionKind::Parameter;
  if (type == &typeid(ParenExpression)) return ExpressionKind::Paren;
  if (type == &typeid(UnaryOperatorExpression)) return ExpressionKind::Unary;
  if (type == &typeid(StringConstantExpression)) return ExpressionKind::String;
  if (type == &typeid(BooleanConstantExpression)) return ExpressionKind::Boolean;
  if (dynamic_cast<const NumberConstantExpression*>(node)) return ExpressionKind::Number;
  if (dynamic_cast<const StringConstantExpression*>(node)) return ExpressionKind::String;
  if (dynamic_cast<const BooleanConstantExpression*>(node)) return ExpressionKind::Boolean;
  if (dynamic_cast<const ParameterExpression*>(node)) return ExpressionKind::Parameter;
  if (dynamic_cast<const ParenExpression*>(node)) return ExpressionKind::Paren;
  if (dynamic_cast<const UnaryOperatorExpression*>(node)) return ExpressionKind::Unary;
  if (dynamic_cast<const BinaryOperatorExpression*>(node)) return ExpressionKind::Binary;
  if (dynamic_cast<const FunctionExpression*>(node)) return ExpressionKind::Function;
  return ExpressionKind::Other;
}

}  // namespace TypesDll::Property::detail

#endif
