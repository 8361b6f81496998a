#ifndef TYPES_PROPERTY_FORMULA_H
#define TYPES_PROPERTY_FORMULA_H

// A formula typed by the user, such as "[Wall height] - 2 * 30 cm" or "If(a > 1 m, 1, 0)": its
// text, the tokens it is cut into and the tree of expression nodes it parses into. Set `mode` and
// `text`, call processFormula once, then read `tokens`, or `expressions` and `root`; the nodes are
// evaluated with their evaluate operations (or all at once with evaluateFormula).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "types/export.h"
#include "types/property/formula_exception.h"
#include "types/property/formula_expression.h"
#include "types/property/formula_token.h"

namespace TypesDll::Property {

class TYPESDLL_API Formula {
public:
  enum : std::int32_t {
    ConstantsOnly = 0,  // a name in the text is an error (1982)
    WithParameters = 1, // a name in the text is a parameter
  };

  Formula() = default;
  Formula(std::int32_t mode, std::wstring text) : mode(mode), text(std::move(text)) {}

  // Tokenises `text` into `tokens` and, unless `tokensOnly`, parses them into `expressions` and
  // `root`. Throws FormulaException on a syntax error; std::invalid_argument and std::out_of_range
  // of number conversion pass through. Appends to the lists, so it is meant to run once per
  // Formula.
  void processFormula(bool tokensOnly);

  // True when the whole formula is one parameter name.
  bool isIdentifier() const;

  std::int32_t mode = ConstantsOnly;
  std::wstring text;
  std::vector<std::shared_ptr<Token>> tokens;
  std::vector<std::shared_ptr<Expression>> expressions;
  std::size_t root = Expression::noIndex;
};

}  // namespace TypesDll::Property

#endif
