#ifndef TYPES_CORE_GEOMETRY_H
#define TYPES_CORE_GEOMETRY_H

// The geometric value types shared across the library and the tolerances published for the host.

#include <vector>

#include "types/export.h"

namespace TypesDll {

TYPESDLL_API extern const double TRSm6;     // 5e-06
TYPESDLL_API extern const double TRSm6_p3;  // TRSm6 cubed in double arithmetic, not the literal 1.25e-16
TYPESDLL_API extern const double TRSm4;     // 0.0005

struct TYPESDLL_API Point_base {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  Point_base() = default;
  Point_base(double x, double y, double z) : x(x), y(y), z(z) {}

  // Takes x, y and z from the first three values; the vector must hold at least three.
  void init(const std::vector<double>& values);

  bool operator==(const Point_base&) const = default;
};

struct TYPESDLL_API Vector_base : Point_base {
  Vector_base() = default;
  Vector_base(double x, double y, double z) : Point_base(x, y, z) {}
  Vector_base(const Vector_base&) = default;
  Vector_base(const Point_base& point) : Point_base(point) {}
  Vector_base& operator=(const Vector_base&) = default;
  Vector_base& operator=(const Point_base& point);

  // Divides by d only when |d| exceeds TRSm6_p3; otherwise the vector is left unchanged.
  Vector_base& operator/=(double d);
  double length() const;
  // Scales to length 1 unless the length is within TRSm6_p3 of zero (a zero vector stays zero).
  void normalize();
};

// An affine transformation: three rows of four, row-major. A point maps to
// x' = m0*x + m1*y + m2*z + m3, and likewise with m4..m7 and m8..m11.
struct Transf_base {
  double m[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
};

}  // namespace TypesDll

#endif
