/*
 * Implements the unit algebra over the fixed tables. A Unit keeps at most one SingleUnit per
 * dimension in a map ordered by dimension. Products walk both maps in step and leave the magnitude
 * correction in mult, which the caller takes with popMult after each product or quotient. Type
 * tests, conversions and texts skip the None entry that marks an undefined unit.
 */
#include "types/property/unit.h"

#include <limits>
#include <vector>

#include "types/property/formula_exception.h"

namespace TypesDll::Property {
namespace {

constexpr int exponentOverflow = 1978;

std::int32_t checkedExponent(long long exponent) {
  // The caller widens to long long before adding or multiplying, so the sum or product itself
  // cannot overflow before this test.
  if (exponent < std::numeric_limits<std::int32_t>::min() ||
      exponent > std::numeric_limits<std::int32_t>::max()) {
    throw FormulaException(exponentOverflow);
  }
  return static_cast<std::int32_t>(exponent);
}

std::wstring joined(const std::vector<const SingleUnit*>& entries) {
  std::wstring text;
  for (const SingleUnit* entry : entries) {
    if (!text.empty()) text += L'*';
    text += entry->toString();
  }
  return text;
}

}  // namespace

DimensionEnum SingleUnit::getDimension() const { return dimensionOf(name); }

double SingleUnit::getMult() const {
  // The table lookups come before the exponent test, so a name or prefix outside the tables throws
  // even when the exponent is 0.
  const double m = prefixFactor(prefix) * scaleOf(name);
  if (exponent == 0) return 1.0;
  // Repeated multiplication, not pow: stored conversions were computed this way and must come out
  // bit for bit the same. Every factor is positive, so once a step changes nothing (1, 0 or
  // infinity) no later step will, and the loop may stop there.
  double result = 1.0;
  // For a negative exponent the count is its magnitude and each step divides, so mm^-2 gives 1 /
  // 0.001 / 0.001, about 1e6.
  long long count = exponent > 0 ? exponent : -static_cast<long long>(exponent);
  for (; count > 0; --count) {
    const double next = exponent > 0 ? result * m : result / m;
    if (next == result) break;
    result = next;
  }
  return result;
}

std::wstring SingleUnit::toString() const {
  if (exponent == 0) return {};
  std::wstring text = prefixText(prefix);
  text += nameText(name);
  const long long magnitude = exponent > 0 ? exponent : -static_cast<long long>(exponent);
  if (magnitude == 1) return text;
  return L"(" + text + L"^" + std::to_wstring(magnitude) + L")";
}

Unit::Unit(const SingleUnit& single) { units[single.getDimension()] = single; }

SingleUnit& Unit::operator[](const DimensionEnum& dimension) { return units[dimension]; }

double Unit::popMult() {
  const double value = mult;
  mult = 1.0;
  return value;
}

bool Unit::isDimensionless() const { return units.empty(); }

bool Unit::isUndefined() const {
  return units.size() == 1 && units.begin()->first == DimensionEnum::None;
}

void Unit::setUndefined() {
  units.clear();
  units.emplace(DimensionEnum::None, SingleUnit(NameEnum::None, PrefixEnum::None, 0));
}

bool Unit::isSquare() const {
  for (const auto& [dimension, single] : units) {
    // The None entry of an undefined unit has exponent 0, which counts as even; an empty unit is
    // square.
    if (single.exponent % 2 != 0) return false;
  }
  return true;
}

bool Unit::isType(DimensionEnum dimension, int exponent) const {
  const SingleUnit* found = nullptr;
  for (const auto& [key, single] : units) {
    if (key == DimensionEnum::None) continue;
    // A second entry besides None, or any entry of another dimension, rules the unit out; m^2
    // tests true for Length with exponent 2.
    if (found != nullptr) return false;
    if (key != dimension) return false;
    found = &single;
  }
  return found != nullptr && found->exponent == exponent;
}

bool Unit::isSameType(const Unit& other) const {
  auto a = units.begin();
  auto b = other.units.begin();
  const auto skipNone = [](auto& it, const auto& map) {
    while (it != map.end() && it->first == DimensionEnum::None) ++it;
  };
  for (;;) {
    skipNone(a, units);
    skipNone(b, other.units);
    // Both sides must run out together, so an undefined unit and a dimensionless one compare as
    // the same type.
    if (a == units.end() || b == other.units.end()) return a == units.end() && b == other.units.end();
    if (a->first != b->first || a->second.exponent != b->second.exponent) return false;
    ++a;
    ++b;
  }
}

bool Unit::convertFrom(const Unit& other, double& value) const {
  if (!isSameType(other)) return false;
  double factor = 1.0;
  auto a = units.begin();
  auto b = other.units.begin();
  for (;;) {
    while (a != units.end() && a->first == DimensionEnum::None) ++a;
    while (b != other.units.end() && b->first == DimensionEnum::None) ++b;
    if (a == units.end() || b == other.units.end()) break;
    // Each pair adds the source factor over the target factor: from ft into m this gives 0.3048 /
    // 1, so 2 ft become 0.6096 m.
    factor *= b->second.getMult() / a->second.getMult();
    ++a;
    ++b;
  }
  value = factor * value;
  return true;
}

Unit Unit::sqrt() const {
  if (!isSquare()) throw FormulaException(1973);
  Unit result = *this;
  for (auto& [dimension, single] : result.units) single.exponent /= 2;
  return result;
}

Unit Unit::operator*(const Unit& other) const {
  // The result starts with mult 1, so it carries only the factor of this product and not the
  // operands' own pending factors.
  Unit result;
  // Both maps are ordered by dimension, so one merged walk pairs the shared dimensions (in the
  // left operand's order, which fixes the order of the factors in `mult`) and passes the others on.
  auto a = units.begin();
  auto b = other.units.begin();
  while (a != units.end() || b != other.units.end()) {
    if (b == other.units.end() || (a != units.end() && a->first < b->first)) {
      result.units.emplace_hint(result.units.end(), *a);
      ++a;
    } else if (a == units.end() || b->first < a->first) {
      result.units.emplace_hint(result.units.end(), *b);
      ++b;
    } else {
      const SingleUnit& x = a->second;
      const SingleUnit& y = b->second;
      // The right factor is re-expressed with the left name and prefix at the right exponent. For
      // mm times m this puts 1 / 0.001 = 1000 into mult and gives the entry mm^2.
      result.mult *= y.getMult() / SingleUnit(x.name, x.prefix, y.exponent).getMult();
      const std::int32_t exponent = checkedExponent(static_cast<long long>(x.exponent) + y.exponent);
      // A dimension whose exponents cancel is dropped, so m / m ends dimensionless.
      if (exponent != 0) {
        result.units.emplace_hint(result.units.end(), a->first, SingleUnit(x.name, x.prefix, exponent));
      }
      ++a;
      ++b;
    }
  }
  return result;
}

Unit Unit::operator/(const Unit& other) const { return *this * (other ^ -1); }

Unit Unit::operator^(int n) const {
  Unit result = *this;
  for (auto& [dimension, single] : result.units) {
    single.exponent = checkedExponent(static_cast<long long>(single.exponent) * n);
  }
  return result;
}

std::wstring Unit::toString() const {
  if (units.empty()) return L"1";
  if (isUndefined()) return L"?";
  std::vector<const SingleUnit*> numerator;
  std::vector<const SingleUnit*> denominator;
  for (const auto& [dimension, single] : units) {
    if (single.exponent >= 1) {
      numerator.push_back(&single);
    } else if (single.exponent < 0) {
      denominator.push_back(&single);
    }
  }
  std::wstring text;
  if (numerator.empty()) {
    text = L"1";
  } else if (numerator.size() == 1) {
    text = numerator.front()->toString();
  } else {
    text = L"(" + joined(numerator) + L")";
  }
  if (denominator.empty()) {
    // A lone power written "(m^2)" loses its parentheses when nothing divides it, giving "m^2";
    // with a denominator it stays, as in "(m^2)/s".
    if (numerator.size() == 1 && !text.empty() && text.front() == L'(') {
      text = text.substr(1, text.size() - 2);
    }
    return text;
  }
  if (denominator.size() == 1) return text + L"/" + denominator.front()->toString();
  return text + L"/(" + joined(denominator) + L")";
}

}  // namespace TypesDll::Property
