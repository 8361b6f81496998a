/*
 * Holds the name and prefix tables as arrays indexed by the enum values and answers the lookups
 * from them. The dimension, scale and prefix-factor lookups throw for a value outside the table,
 * while the text lookups fall back to empty text.
 */
#include "types/property/unit_tables.h"

#include <array>
#include <stdexcept>

namespace TypesDll::Property {
namespace {

struct NameRow {
  const wchar_t* text;
  DimensionEnum dimension;
  double scale;
};

// Indexed by NameEnum. The radian's scale is the literal 57.2957795, not 180/pi: stored values and
// their conversions depend on exactly this constant.
constexpr std::array<NameRow, 13> nameTable{{
    {L"", DimensionEnum::None, 1.0},
    {L"m", DimensionEnum::Length, 1.0},
    {L"in", DimensionEnum::Length, 0.0254},
    {L"ft", DimensionEnum::Length, 0.3048},
    {L"s", DimensionEnum::Time, 1.0},
    {L"g", DimensionEnum::Mass, 1.0},
    {L"K", DimensionEnum::Temperature, 1.0},
    {L"\u00B0", DimensionEnum::Angle, 1.0},
    {L"rad", DimensionEnum::Angle, 57.2957795},
    {L"sr", DimensionEnum::SolidAngle, 1.0},
    {L"A", DimensionEnum::Current, 1.0},
    {L"cd", DimensionEnum::LuminousIntensity, 1.0},
    {L"mol", DimensionEnum::Amount, 1.0},
}};

struct PrefixRow {
  const wchar_t* text;
  double factor;
};

// Indexed by PrefixEnum, so the row order must follow the enum's values; each factor scales to the
// unprefixed unit, kilo giving 1000.
constexpr std::array<PrefixRow, 9> prefixTable{{
    {L"", 1.0},
    {L"n", 1e-9},
    {L"u", 1e-6},
    {L"m", 0.001},
    {L"c", 0.01},
    {L"d", 0.1},
    {L"k", 1000.0},
    {L"M", 1e6},
    {L"G", 1e9},
}};

[[noreturn]] void invalidKey() { throw std::out_of_range("invalid map<K, T> key"); }

const NameRow& nameRow(NameEnum name) {
  // The cast to unsigned turns a negative enum value into a large index, so one bound test rejects
  // both ends.
  const auto i = static_cast<std::uint32_t>(name);
  if (i >= nameTable.size()) invalidKey();
  return nameTable[i];
}

const PrefixRow& prefixRow(PrefixEnum prefix) {
  const auto i = static_cast<std::uint32_t>(prefix);
  if (i >= prefixTable.size()) invalidKey();
  return prefixTable[i];
}

}  // namespace

DimensionEnum dimensionOf(NameEnum name) { return nameRow(name).dimension; }
double scaleOf(NameEnum name) { return nameRow(name).scale; }
double prefixFactor(PrefixEnum prefix) { return prefixRow(prefix).factor; }

const wchar_t* nameText(NameEnum name) {
  const auto i = static_cast<std::uint32_t>(name);
  // Unlike nameRow, this throws nothing: an unknown name is written as no text.
  return i < nameTable.size() ? nameTable[i].text : L"";
}

const wchar_t* prefixText(PrefixEnum prefix) {
  const auto i = static_cast<std::uint32_t>(prefix);
  return i < prefixTable.size() ? prefixTable[i].text : L"";
}

}  // namespace TypesDll::Property
