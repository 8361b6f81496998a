/*
 * Normalizes opener angles, resets or sets every field of an opener, and moves its two points by
 * an affine transformation. The transformation is read from the first twelve entries of
 * Transf_base::m.
 */
#include "types/records/opener_element.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace TypesDll::Openers {

namespace {

// Treats m as a 3x4 row-major matrix whose fourth column (m[3], m[7], m[11]) is the translation.
// For example, the identity rotation with m[3] = 10 moves a point 10 along x.
Point_base transformed(const Transf_base& t, const Point_base& p) {
  const double* m = t.m;
  return Point_base(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3],
                    m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                    m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]);
}

}  // namespace

double OpenerElement::normalizeDeg(double angle) {
  // The whole turns are counted in a 32-bit integer; beyond its range (and for angles that are no
  // number) the conversion would be undefined, so the remainder is taken directly there.
  const double turns = std::trunc(angle / 360.0);
  // Examples: 725 gives 2 turns and r = 5. -30 gives 0 turns and r = -30, which becomes 330. 1e12
  // has more turns than an int32 can hold, so fmod is used.
  double r;
  if (turns >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
      turns <= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    r = angle - static_cast<double>(static_cast<std::int32_t>(turns)) * 360.0;
  } else {
    r = std::fmod(angle, 360.0);
  }
  if (r < 0) {
    r += 360.0;
  } else if (r - 360.0 >= 0) {
    r -= 360.0;
  }
  // Also catches tiny negative remainders: -1e-20 plus 360 rounds to exactly 360, and 359.999999
  // is within 5e-6 of 360, so both give 0.
  if (r - 360.0 > -0.000005) return 0.0;
  return r;
}

void OpenerElement::clear() {
  // Resets the identity fields as well, which initialize leaves alone.
  guid = ORBGUID();
  time = TimeStamp();
  firstFlag = 1;
  secondValue = 0.0;
  firstValue = 0.0;
  firstPoint = Point_base();
  secondPoint = Point_base();
  type = Type{};
  count = 0;
  lastFlag = false;
}

void OpenerElement::initialize(const Point_base& first, const Point_base& second,
                               double firstValue, bool firstFlag, Type type, double secondValue,
                               int count, bool lastFlag) {
  // The bool is stored as 1 or 0 in the 32-bit field.
  this->firstFlag = firstFlag ? 1 : 0;
  this->secondValue = secondValue;
  this->firstValue = firstValue;
  firstPoint = first;
  secondPoint = second;
  this->type = type;
  this->count = count;
  this->lastFlag = lastFlag;
}

void OpenerElement::transform(const Transf_base& t) {
  firstPoint = transformed(t, firstPoint);
  secondPoint = transformed(t, secondPoint);
}

}  // namespace TypesDll::Openers
