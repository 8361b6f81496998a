#ifndef TYPES_PROPERTY_FORMULA_EXCEPTION_H
#define TYPES_PROPERTY_FORMULA_EXCEPTION_H

// The one error the formula engine raises: a numeric code that the caller turns into a message,
// the range of the formula text it concerns where known, and for unit mismatches the two units.

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>

#include <boost/optional.hpp>

#include "types/export.h"
#include "types/property/unit.h"

namespace TypesDll::Property {

// Start and end (exclusive) of a range of formula text, counted in units of the wide string.
using FormulaPosition = std::array<std::size_t, 2>;

class TYPESDLL_API FormulaException : public std::exception {
public:
  explicit FormulaException(int code);
  FormulaException(int code, const FormulaPosition& position);
  FormulaException(int code, const Unit& firstUnit, const Unit& secondUnit);
  FormulaException(int code, const FormulaPosition& position, const Unit& firstUnit,
                   const Unit& secondUnit);

  // Always the empty text: the code is the message.
  const char* what() const noexcept override;

  std::int32_t code;
  boost::optional<FormulaPosition> position;
  boost::optional<Unit> firstUnit;
  boost::optional<Unit> secondUnit;
};

}  // namespace TypesDll::Property

#endif
