#ifndef TYPES_PROPERTY_UNIT_H
#define TYPES_PROPERTY_UNIT_H

// Physical units of formula values: a base unit with a decimal prefix and an integer exponent
// (SingleUnit), and a compound unit holding at most one of them per dimension (Unit), with the
// products, powers, roots, type tests, conversions and texts the formula evaluator needs.

#include <cstdint>
#include <map>
#include <string>

#include "types/export.h"
#include "types/property/unit_tables.h"

namespace TypesDll::Property {

class TYPESDLL_API SingleUnit {
public:
  SingleUnit() = default;
  SingleUnit(NameEnum name, PrefixEnum prefix, int exponent)
      : name(name), prefix(prefix), exponent(exponent) {}

  // Raises std::out_of_range for a name outside the table.
  DimensionEnum getDimension() const;
  // (prefix factor x scale) to the power `exponent`, by repeated multiplication or division;
  // raises std::out_of_range for a name or prefix outside the tables.
  double getMult() const;
  // "mm", "ft", "(m^2)"; empty when the exponent is 0. The sign of the exponent is never written.
  std::wstring toString() const;

  NameEnum name = NameEnum::None;
  PrefixEnum prefix = PrefixEnum::None;
  std::int32_t exponent = 0;
};

// A unit is dimensionless when it holds no entry (a plain number), undefined when it holds only the
// entry keyed DimensionEnum::None (a value whose unit is left open, written "?"), and a quantity
// otherwise.
class TYPESDLL_API Unit {
public:
  Unit() = default;
  Unit(const SingleUnit& single);

  SingleUnit& operator[](const DimensionEnum& dimension);

  // Returns the pending conversion factor left by operator* or operator/ and resets it to 1.
  double popMult();

  bool isDimensionless() const;
  bool isUndefined() const;
  void setUndefined();
  bool isSquare() const;
  // Entries keyed None are ignored; names and prefixes are not compared.
  bool isType(DimensionEnum dimension, int exponent) const;
  bool isSameType(const Unit& other) const;
  // Converts `value`, given in `other`, into this unit. False, with `value` unchanged, when the
  // units are not of the same type.
  bool convertFrom(const Unit& other, double& value) const;

  // Halves every exponent; throws FormulaException 1973 when an exponent is odd.
  Unit sqrt() const;
  // The left operand's name and prefix win for a shared dimension; the factor that re-expresses
  // the right operand's magnitude is left in `mult` of the result for the caller to fold in.
  // An exponent that would leave the 32-bit range throws FormulaException 1978.
  Unit operator*(const Unit& other) const;
  Unit operator/(const Unit& other) const;
  Unit operator^(int n) const;

  // "1" for a dimensionless unit, "?" for an undefined one, else for example "m/(s^2)".
  std::wstring toString() const;

  std::map<DimensionEnum, SingleUnit> units;
  double mult = 1.0;
};

}  // namespace TypesDll::Property

#endif
