#ifndef TYPES_PROPERTY_UNIT_TABLES_H
#define TYPES_PROPERTY_UNIT_TABLES_H

// The fixed tables of the unit algebra: which dimension each base unit measures, its scale to the
// dimension's reference unit, the factor of each decimal prefix, and the texts used in output.
// They never change after the library is loaded and may be read from any thread.

#include <cstdint>

#include "types/export.h"

namespace TypesDll::Property {

enum class NameEnum : std::int32_t {
  None = 0,
  Metre = 1,
  Inch = 2,
  Foot = 3,
  Second = 4,
  Gram = 5,
  Kelvin = 6,
  Degree = 7,
  Radian = 8,
  Steradian = 9,
  Ampere = 10,
  Candela = 11,
  Mole = 12,
};

enum class PrefixEnum : std::int32_t {
  None = 0,
  Nano = 1,
  Micro = 2,
  Milli = 3,
  Centi = 4,
  Deci = 5,
  Kilo = 6,
  Mega = 7,
  Giga = 8,
};

enum class DimensionEnum : std::int32_t {
  None = 0,
  Length = 1,
  Time = 2,
  Mass = 3,
  Temperature = 4,
  Angle = 5,
  SolidAngle = 6,
  Current = 7,
  LuminousIntensity = 8,
  Amount = 9,
};

// The three lookups raise std::out_of_range("invalid map<K, T> key") for a value outside the table;
// the message is the one stored callers have always seen.
TYPESDLL_API DimensionEnum dimensionOf(NameEnum name);
// Scale to the dimension's reference unit: the degree for angles, the gram for masses.
TYPESDLL_API double scaleOf(NameEnum name);
TYPESDLL_API double prefixFactor(PrefixEnum prefix);

// Output texts; a value outside the table gives the empty text.
TYPESDLL_API const wchar_t* nameText(NameEnum name);
TYPESDLL_API const wchar_t* prefixText(PrefixEnum prefix);

}  // namespace TypesDll::Property

#endif
