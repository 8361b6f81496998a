/*
 * Stores a formula error as its code plus, where the constructor is given them, the text range and
 * the two units of a mismatch. Fields that are not passed stay empty optionals.
 */
#include "types/property/formula_exception.h"

namespace TypesDll::Property {

FormulaException::FormulaException(int code) : code(code) {}

FormulaException::FormulaException(int code, const FormulaPosition& position)
    : code(code), position(position) {}

FormulaException::FormulaException(int code, const Unit& firstUnit, const Unit& secondUnit)
    : code(code), firstUnit(firstUnit), secondUnit(secondUnit) {}

FormulaException::FormulaException(int code, const FormulaPosition& position, const Unit& firstUnit,
                                   const Unit& secondUnit)
    : code(code), position(position), firstUnit(firstUnit), secondUnit(secondUnit) {}

const char* FormulaException::what() const noexcept { return ""; }

}  // namespace TypesDll::Property
