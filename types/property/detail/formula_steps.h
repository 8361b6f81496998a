#ifndef TYPES_PROPERTY_DETAIL_FORMULA_STEPS_H
#define TYPES_PROPERTY_DETAIL_FORMULA_STEPS_H

// The two halves of Formula::processFormula, shared between formula.cpp (tokens) and
// formula_parser.cpp (tree). Internal to the library.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "types/property/formula.h"

namespace TypesDll::Property::detail {

// What each token is, recorded while tokenising so that parsing needs no dynamic casts.
enum class TokenKind : std::uint8_t {
  WhiteSpace,
  Identifier,
  Separator,
  Operator,
  FunctionKeyword,
  UnitKeyword,
  NumericLiteral,
  StringLiteral,
};

// Appends the tokens of formula.text to formula.tokens and their kinds to `kinds`.
void tokenizeFormula(Formula& formula, std::vector<TokenKind>& kinds);

// Parses formula.tokens[first..] (whose kinds are `kinds`) into formula.expressions and
// formula.root.
void parseFormula(Formula& formula, std::size_t first, const std::vector<TokenKind>& kinds);

}  // namespace TypesDll::Property::detail

#endif
