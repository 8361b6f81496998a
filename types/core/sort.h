/*
 * Wraps a double so that equality and ordering use one fixed tolerance: values within kTolerance
 * compare equal, and only a difference of at least kTolerance decides the order. rDouble repeats
 * every operator of Double with the sign tests swapped.
 */
#ifndef TYPES_CORE_SORT_H
#define TYPES_CORE_SORT_H

// Sort keys over one double that treat values closer than 5e-06 as equal. Double orders from
// small to large, rDouble from large to small.

#include <cmath>

namespace TypesDll::Sort {

inline constexpr double kTolerance = 5e-06;

struct Double {
  double value = 0.0;

  Double() = default;
  Double(double value) : value(value) {}

  // Equal means closer than the tolerance: Double(1.0) == Double(1.000004) holds, since the
  // difference is 4e-06.
  bool operator==(const Double& other) const { return std::fabs(value - other.value) < kTolerance; }
  // Both conditions are needed: for 1.0 < 1.00001, d = -1e-05 is beyond the tolerance and
  // negative, so the result is true; for 1.0 < 1.000004 it is false.
  bool operator<(const Double& other) const {
    const double d = value - other.value;
    return std::fabs(d) >= kTolerance && d < 0;
  }
  bool operator<=(const Double& other) const {
    const double d = value - other.value;
    return std::fabs(d) < kTolerance || d < 0;
  }
  bool operator>(const Double& other) const {
    const double d = value - other.value;
    return std::fabs(d) >= kTolerance && d > 0;
  }
  bool operator>=(const Double& other) const {
    const double d = value - other.value;
    return std::fabs(d) < kTolerance || d > 0;
  }
};

struct rDouble {
  double value = 0.0;

  rDouble() = default;
  rDouble(double value) : value(value) {}

  bool operator==(const rDouble& other) const {
    return std::fabs(value - other.value) < kTolerance;
  }
  // A larger value sorts first: rDouble(2.0) < rDouble(1.0) holds, since d = 1 is positive and
  // beyond the tolerance.
  bool operator<(const rDouble& other) const {
    const double d = value - other.value;
    return std::fabs(d) >= kTolerance && d > 0;
  }
  bool operator<=(const rDouble& other) const {
    const double d = value - other.value;
    return std::fabs(d) < kTolerance || d > 0;
  }
  bool operator>(const rDouble& other) const {
    const double d = value - other.value;
    return std::fabs(d) >= kTolerance && d < 0;
  }
  bool operator>=(const rDouble& other) const {
    const double d = value - other.value;
    return std::fabs(d) < kTolerance || d < 0;
  }
};

}  // namespace TypesDll::Sort

#endif
