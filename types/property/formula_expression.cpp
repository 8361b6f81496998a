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

}  // namespace TypesDll::Property
