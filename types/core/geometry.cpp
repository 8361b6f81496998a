#include "types/core/geometry.h"

#include <cmath>

namespace TypesDll {

namespace {
// constexpr so that the cube is fixed at compile time and no other static initialiser can see
// the tolerance before it is set.
constexpr double kTRSm6 = 5e-06;
}  // namespace

const double TRSm6 = kTRSm6;
const double TRSm6_p3 = kTRSm6 * kTRSm6 * kTRSm6;
const double TRSm4 = 0.0005;

void Point_base::init(const std::vector<double>& values) {
  x = values[0];
  y = values[1];
  z = values[2];
}

Vector_base& Vector_base::operator=(const Point_base& point) {
  x = point.x;
  y = point.y;
  z = point.z;
  return *this;
}

Vector_base& Vector_base::operator/=(double d) {
  if (std::fabs(d) > TRSm6_p3) {
    x /= d;
    y /= d;
    z /= d;
  }
  return *this;
}

double Vector_base::length() const { return std::sqrt(x * x + y * y + z * z); }

void Vector_base::normalize() {
  const double len = length();
  if (std::fabs(len) > TRSm6_p3) {
    x /= len;
    y /= len;
    z /= len;
  }
}

}  // namespace TypesDll
