#include "types/property/formula_expression.h"

namespace TypesDll::Property {

// Out-of-line destructors give every node class one home for its type information, so that
// dynamic casts work across the library boundary.
Expression::~Expression() = default;
ConstantExpression::~ConstantExpression() = default;
NumberConstantExpression::~NumberConstantExpression() = default;
StringConstantExpression::~StringConstantExpression() = default;
BooleanConstantExpression::~BooleanConstantExpression() = default;
VariableExpression::~VariableExpression() = default;
ParameterExpression::~ParameterExpression() = default;
ParenExpression::~ParenExpression() = default;
UnaryOperatorExpression::~UnaryOperatorExpression() = default;
BinaryOperatorExpression::~BinaryOperatorExpression() = default;
FunctionExpression::~FunctionExpression() = default;
UnresolvedToken::~UnresolvedToken() = default;

// A program that takes the address of noIndex (binds it to a reference) imports it from the
// library on Windows; this use makes the library emit and export it.
[[gnu::used]] static const std::size_t* const keepNoIndex = &Expression::noIndex;

}  // namespace TypesDll::Property
