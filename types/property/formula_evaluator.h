#ifndef TYPES_PROPERTY_FORMULA_EVALUATOR_H
#define TYPES_PROPERTY_FORMULA_EVALUATOR_H

// Evaluation of a whole parsed formula: the walk from the root, children first, that hands each
// operator and function node the values of its operands, with the values of parameters supplied
// by the caller.

#include <functional>
#include <memory>

#include "types/export.h"
#include "types/property/formula.h"

namespace TypesDll::Property {

// Gives the value of a parameter, typically a NumberConstantExpression in the parameter's unit (or
// the undefined unit). Returning null means the name has no value.
using ParameterLookup =
    std::function<std::shared_ptr<ConstantExpression>(const ParameterExpression& parameter)>;

// Evaluates `formula` (after processFormula) and returns the value of its root. The lookup is asked
// once for every parameter node reached, in the order of the walk. Throws the FormulaException of
// the first node that fails; a parameter without a value (no lookup, or a null answer) and a node
// list that is not a tree of known nodes throw FormulaException 1982, at the node's position where
// there is one. The walk keeps its own stack, so any depth of nesting is fine.
TYPESDLL_API std::shared_ptr<ConstantExpression> evaluateFormula(const Formula& formula,
                                                                 const ParameterLookup& lookup = {});

}  // namespace TypesDll::Property

#endif
