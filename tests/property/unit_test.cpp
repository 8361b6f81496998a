/*
 * Tests the unit model. Name and prefix tables give a dimension, a scale and a factor. SingleUnit
 * combines a name, a prefix and an exponent into a multiplier and a text. Unit maps each dimension
 * to one SingleUnit and carries an extra factor, mult. Units combine by product, quotient, power
 * and square root. An exponent that leaves 32 bits raises FormulaException rather than wrapping.
 * Conversion scales a value by the ratio of two units' multipliers, but only when their dimensions
 * and exponents match.
 */
#include "types/property/unit.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "types/property/formula_exception.h"

namespace {

using namespace TypesDll::Property;

SingleUnit su(NameEnum name, PrefixEnum prefix, int exponent) { return SingleUnit(name, prefix, exponent); }

// Keys each entry by its own dimension, so a later entry of the same dimension replaces an earlier
// one.
Unit unitOf(std::initializer_list<SingleUnit> entries) {
  Unit unit;
  for (const SingleUnit& entry : entries) unit[entry.getDimension()] = entry;
  return unit;
}

const SingleUnit metre = su(NameEnum::Metre, PrefixEnum::None, 1);
const SingleUnit second = su(NameEnum::Second, PrefixEnum::None, 1);
const SingleUnit gram = su(NameEnum::Gram, PrefixEnum::None, 1);

// A key outside a table throws std::out_of_range with the message of the map's at(). The test
// expects that exact text. getMult and the Unit constructor go through the same lookups and throw
// the same way.
TEST(Unit, TablesGiveDimensionAndScaleAndRejectUnknownKeysWithTheStoredMessage) {
  EXPECT_EQ(dimensionOf(NameEnum::Inch), DimensionEnum::Length);
  EXPECT_EQ(dimensionOf(NameEnum::Radian), DimensionEnum::Angle);
  EXPECT_EQ(dimensionOf(NameEnum::Mole), DimensionEnum::Amount);
  EXPECT_EQ(scaleOf(NameEnum::Radian), 57.2957795);
  EXPECT_EQ(scaleOf(NameEnum::Foot), 0.3048);
  EXPECT_EQ(scaleOf(NameEnum::Gram), 1.0);
  EXPECT_EQ(prefixFactor(PrefixEnum::Micro), 1e-6);
  EXPECT_EQ(prefixFactor(PrefixEnum::Giga), 1e9);
  // Each call must throw; one that returns is counted as a failure. An exception of another type
  // would escape and fail the test.
  for (const auto& call : std::vector<std::function<void()>>{
           [] { dimensionOf(static_cast<NameEnum>(13)); },
           [] { scaleOf(static_cast<NameEnum>(-1)); },
           [] { prefixFactor(static_cast<PrefixEnum>(9)); },
           [] { su(static_cast<NameEnum>(40), PrefixEnum::None, 0).getMult(); },
           [] { su(NameEnum::Metre, static_cast<PrefixEnum>(40), 1).getMult(); },
           [] { Unit(su(static_cast<NameEnum>(13), PrefixEnum::None, 1)); },
       }) {
    try {
      call();
      ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& error) {
      EXPECT_STREQ(error.what(), "invalid map<K, T> key");
    }
  }
}

// getMult takes scale times prefix factor and multiplies it in exponent times, or divides it out
// for a negative exponent. Kilo-foot cubed is 304.8 applied three times. The expected values
// follow the same chain of operations, so EXPECT_EQ holds exactly.
TEST(Unit, GetMultMultipliesOrDividesRepeatedly) {
  EXPECT_EQ(su(NameEnum::Metre, PrefixEnum::Centi, 2).getMult(), 0.01 * 0.01);
  EXPECT_EQ(su(NameEnum::Inch, PrefixEnum::None, -1).getMult(), 1.0 / 0.0254);
  EXPECT_EQ(su(NameEnum::Foot, PrefixEnum::Kilo, 3).getMult(), 1.0 * 304.8 * 304.8 * 304.8);
  EXPECT_EQ(su(NameEnum::Metre, PrefixEnum::Milli, -2).getMult(), 1.0 / 0.001 / 0.001);
  EXPECT_EQ(su(NameEnum::Metre, PrefixEnum::None, 0).getMult(), 1.0);
  // Large exponents end at 0 or infinity without walking every step.
  EXPECT_EQ(su(NameEnum::Metre, PrefixEnum::Milli, 2000000000).getMult(), 0.0);
  EXPECT_EQ(su(NameEnum::Metre, PrefixEnum::Kilo, 2000000000).getMult(), HUGE_VAL);
  // A factor of exactly 1 stays 1 whatever the exponent.
  EXPECT_EQ(su(NameEnum::Metre, PrefixEnum::None, -2000000000).getMult(), 1.0);
}

// The text is the prefix symbol, then the name symbol, with brackets and "^n" once the exponent's
// size passes 1. The sign is not shown: -1 gives "km" and -2 gives "(s^2)". An exponent of 0 gives
// empty text, and so do an unknown name and prefix, without throwing.
TEST(Unit, TextOfSingleUnits) {
  const struct {
    SingleUnit unit;
    const wchar_t* text;
  } cases[] = {
      {su(NameEnum::Metre, PrefixEnum::Milli, 1), L"mm"},
      {su(NameEnum::Metre, PrefixEnum::Kilo, -1), L"km"},
      {su(NameEnum::Metre, PrefixEnum::None, 2), L"(m^2)"},
      {su(NameEnum::Second, PrefixEnum::None, -2), L"(s^2)"},
      {su(NameEnum::Degree, PrefixEnum::None, 1), L"\u00B0"},
      {su(NameEnum::Mole, PrefixEnum::Micro, 3), L"(umol^3)"},
      {su(NameEnum::Metre, PrefixEnum::None, 0), L""},
      {su(static_cast<NameEnum>(99), static_cast<PrefixEnum>(99), 1), L""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.unit.toString(), c.text);
}

// Positive exponents form the numerator and negative ones the denominator after '/'. Several
// entries on one side are bracketed and joined by '*'. A lone m^2 drops its brackets, but keeps
// them in "(m^2)/s". An empty numerator prints "1". Entries come out by dimension, not insertion
// order: gram*metre also prints "(m*g)". Zero-exponent entries vanish.
TEST(Unit, TextOfCompoundUnits) {
  Unit undefined;
  undefined.setUndefined();
  const struct {
    Unit unit;
    const wchar_t* text;
  } cases[] = {
      {Unit(), L"1"},
      {undefined, L"?"},
      {unitOf({metre}), L"m"},
      {unitOf({su(NameEnum::Metre, PrefixEnum::None, 2)}), L"m^2"},
      {unitOf({su(NameEnum::Metre, PrefixEnum::None, 3)}), L"m^3"},
      {unitOf({metre, su(NameEnum::Second, PrefixEnum::None, -1)}), L"m/s"},
      {unitOf({metre, su(NameEnum::Second, PrefixEnum::None, -2)}), L"m/(s^2)"},
      {unitOf({su(NameEnum::Metre, PrefixEnum::None, 2), su(NameEnum::Second, PrefixEnum::None, -1)}), L"(m^2)/s"},
      {unitOf({metre, gram}), L"(m*g)"},
      {unitOf({su(NameEnum::Second, PrefixEnum::None, -1)}), L"1/s"},
      {unitOf({metre, su(NameEnum::Second, PrefixEnum::None, -1), su(NameEnum::Gram, PrefixEnum::None, -1)}), L"m/(s*g)"},
      {unitOf({su(NameEnum::Metre, PrefixEnum::Milli, 1)}), L"mm"},
      {unitOf({su(NameEnum::Metre, PrefixEnum::None, 0)}), L"1"},
  };
  // The streamed length helps tell apart texts that differ only in characters that are hard to
  // see.
  for (const auto& c : cases) EXPECT_EQ(c.unit.toString(), c.text) << std::wstring(c.text).size();
}

// setUndefined keeps mult, and an undefined unit no longer counts as dimensionless. popMult
// returns mult and resets it to 1.
TEST(Unit, StatesDimensionlessUndefinedAndSquare) {
  Unit unit;
  EXPECT_TRUE(unit.isDimensionless());
  EXPECT_FALSE(unit.isUndefined());
  unit.mult = 3.0;
  unit.setUndefined();
  EXPECT_TRUE(unit.isUndefined());
  EXPECT_FALSE(unit.isDimensionless());
  EXPECT_EQ(unit.mult, 3.0);
  EXPECT_EQ(unit.toString(), L"?");
  EXPECT_EQ(unit.popMult(), 3.0);
  EXPECT_EQ(unit.mult, 1.0);

  // isSquare needs every exponent to be even, and the empty unit passes.
  EXPECT_TRUE(Unit().isSquare());
  EXPECT_TRUE(unitOf({su(NameEnum::Metre, PrefixEnum::None, 4), su(NameEnum::Second, PrefixEnum::None, -2)}).isSquare());
  EXPECT_FALSE(unitOf({su(NameEnum::Metre, PrefixEnum::None, 2), second}).isSquare());
}

// isType(d, n) holds when the only entry apart from the undefined one is dimension d at exponent
// n. Degree and radian both pass. The empty unit fails even for None with 0.
TEST(Unit, TypeTestsIgnoreNamesPrefixesAndTheUndefinedEntry) {
  const Unit degrees = unitOf({su(NameEnum::Degree, PrefixEnum::None, 1)});
  const Unit radians = unitOf({su(NameEnum::Radian, PrefixEnum::None, 1)});
  EXPECT_TRUE(degrees.isType(DimensionEnum::Angle, 1));
  EXPECT_TRUE(radians.isType(DimensionEnum::Angle, 1));
  EXPECT_FALSE(radians.isType(DimensionEnum::Angle, 2));
  EXPECT_FALSE(unitOf({su(NameEnum::Degree, PrefixEnum::None, 1), second}).isType(DimensionEnum::Angle, 1));
  EXPECT_FALSE(unitOf({su(NameEnum::Degree, PrefixEnum::None, 1), second}).isType(DimensionEnum::Time, 1));
  Unit withUndefined = degrees;
  withUndefined[DimensionEnum::None] = SingleUnit();
  EXPECT_TRUE(withUndefined.isType(DimensionEnum::Angle, 1));
  EXPECT_FALSE(Unit().isType(DimensionEnum::None, 0));

  // isSameType compares dimensions and exponents, not names or prefixes, so millimetre matches
  // foot. It also ignores the undefined entry.
  const Unit squareMetres = unitOf({su(NameEnum::Metre, PrefixEnum::None, 2)});
  const Unit squareCentimetres = unitOf({su(NameEnum::Metre, PrefixEnum::Centi, 2)});
  const Unit cubicMetres = unitOf({su(NameEnum::Metre, PrefixEnum::None, 3)});
  EXPECT_TRUE(squareMetres.isSameType(squareCentimetres));
  EXPECT_FALSE(squareMetres.isSameType(cubicMetres));
  EXPECT_FALSE(Unit().isSameType(unitOf({metre})));
  EXPECT_FALSE(unitOf({metre}).isSameType(unitOf({second})));
  EXPECT_TRUE(Unit().isSameType(Unit()));
  EXPECT_TRUE(unitOf({su(NameEnum::Metre, PrefixEnum::Milli, 1)}).isSameType(unitOf({su(NameEnum::Foot, PrefixEnum::None, 1)})));
  Unit metresWithUndefined = unitOf({metre});
  metresWithUndefined[DimensionEnum::None] = SingleUnit();
  EXPECT_TRUE(metresWithUndefined.isSameType(unitOf({su(NameEnum::Inch, PrefixEnum::None, 1)})));
}

// convertFrom multiplies the value by the source multiplier over the target multiplier. For feet
// to millimetres, 1 × 0.3048 / 0.001 = 304.8. Each expected value repeats the operation order, so
// the exact comparisons hold.
TEST(Unit, ConvertFromScalesByTheRatioOfMultipliers) {
  const Unit feet = unitOf({su(NameEnum::Foot, PrefixEnum::None, 1)});
  const Unit millimetres = unitOf({su(NameEnum::Metre, PrefixEnum::Milli, 1)});
  double value = 1.0;
  ASSERT_TRUE(millimetres.convertFrom(feet, value));
  EXPECT_EQ(value, 0.3048 / 0.001);
  EXPECT_NEAR(value, 304.8, 1e-9);

  value = 90.0;
  ASSERT_TRUE(unitOf({su(NameEnum::Radian, PrefixEnum::None, 1)}).convertFrom(unitOf({su(NameEnum::Degree, PrefixEnum::None, 1)}), value));
  EXPECT_EQ(value, 1.0 / 57.2957795 * 90.0);

  value = 2.0;
  ASSERT_TRUE(unitOf({su(NameEnum::Metre, PrefixEnum::None, 2)}).convertFrom(unitOf({su(NameEnum::Metre, PrefixEnum::Centi, 2)}), value));
  EXPECT_EQ(value, 0.0001 * 2.0);

  // The undefined entry of either side plays no part.
  Unit feetWithUndefined = feet;
  feetWithUndefined[DimensionEnum::None] = SingleUnit();
  value = 1.0;
  ASSERT_TRUE(millimetres.convertFrom(feetWithUndefined, value));
  EXPECT_NEAR(value, 304.8, 1e-9);

  // When the types differ it returns false and leaves the value unchanged.
  value = 7.0;
  EXPECT_FALSE(millimetres.convertFrom(unitOf({second}), value));
  EXPECT_EQ(value, 7.0);
}

// For each dimension the product keeps the left operand's name and prefix and adds the exponents.
// The right operand's factor is converted into mult. So m*mm gives m^2 with mult 0.001, and mm*m
// gives mm^2 with mult 1000.
TEST(Unit, ProductKeepsTheLeftNameAndLeavesTheFactorInMult) {
  const Unit m = unitOf({metre});
  const Unit mm = unitOf({su(NameEnum::Metre, PrefixEnum::Milli, 1)});
  const Unit mTimesMm = m * mm;
  EXPECT_EQ(mTimesMm.toString(), L"m^2");
  EXPECT_DOUBLE_EQ(mTimesMm.mult, 0.001);
  const Unit mmTimesM = mm * m;
  EXPECT_EQ(mmTimesM.toString(), L"mm^2");
  EXPECT_DOUBLE_EQ(mmTimesM.mult, 1000.0);

  // Exponents that cancel remove the entry, leaving a dimensionless unit.
  const Unit none = m * (m ^ -1);
  EXPECT_TRUE(none.isDimensionless());
  EXPECT_EQ(none.toString(), L"1");

  Unit undefined;
  undefined.setUndefined();
  // Two undefined units multiply to a dimensionless one. A defined unit times an undefined one
  // keeps both entries, but the text skips the undefined entry.
  EXPECT_TRUE((undefined * undefined).isDimensionless());
  const Unit mixed = m * undefined;
  EXPECT_EQ(mixed.units.size(), 2u);
  EXPECT_EQ(mixed.toString(), L"m");

  const Unit speed = m / unitOf({second});
  EXPECT_EQ(speed.toString(), L"m/s");
  EXPECT_EQ((unitOf({gram}) * m).toString(), L"(m*g)");

  Unit withMult = m;
  withMult.mult = 5.0;
  EXPECT_EQ((withMult * withMult).mult, 1.0);  // operands' own factors take no part
  EXPECT_EQ((withMult ^ 3).mult, 5.0);         // a power copies the factor unchanged
  EXPECT_EQ((withMult ^ 3).toString(), L"m^3");
}

// sqrt halves each exponent. An odd exponent throws FormulaException with code 1973, no position
// and no first unit.
TEST(Unit, SquareRootHalvesEvenExponentsAndRejectsOddOnes) {
  EXPECT_EQ(unitOf({su(NameEnum::Metre, PrefixEnum::None, 4)}).sqrt().toString(), L"m^2");
  try {
    (void)unitOf({su(NameEnum::Metre, PrefixEnum::None, 3)}).sqrt();
    FAIL() << "no exception";
  } catch (const FormulaException& error) {
    EXPECT_EQ(error.code, 1973);
    EXPECT_FALSE(error.position);
    EXPECT_FALSE(error.firstUnit);
  }
}

// Each call overflows 32 bits: the sum 2e9+2e9, the product 2e9×2, and negating INT32_MIN, which
// both a power of -1 and a division do. Each must raise code 1978.
TEST(Unit, ExponentOutsideThirtyTwoBitsIsAFormulaErrorNotAnOverflow) {
  const Unit big = unitOf({su(NameEnum::Metre, PrefixEnum::None, 2000000000)});
  for (const auto& call : std::vector<std::function<Unit()>>{
           [&] { return big * big; },
           [&] { return big ^ 2; },
           [&] { return unitOf({su(NameEnum::Metre, PrefixEnum::None, INT32_MIN)}) ^ -1; },
           [&] { return Unit() / unitOf({su(NameEnum::Metre, PrefixEnum::None, INT32_MIN)}); },
       }) {
    try {
      call();
      ADD_FAILURE() << "no exception";
    } catch (const FormulaException& error) {
      EXPECT_EQ(error.code, 1978);
    }
  }
}

}  // namespace
