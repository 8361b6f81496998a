/*
 * Checks the geometry base types: the tolerance constants to the bit, Point_base and Vector_base
 * initialisation and copying, division and normalisation that ignore divisors whose size is within
 * TRSm6_p3, and the default Transf_base matrix.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "types/core/geometry.h"

namespace {

using namespace TypesDll;

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Geometry, TolerancesHaveTheirExactValues) {
  EXPECT_TRUE(sameBits(TRSm6, 5e-06));
  EXPECT_TRUE(sameBits(TRSm4, 0.0005));
  // The cube as computed in double arithmetic, one step above the literal 1.25e-16.
  EXPECT_TRUE(sameBits(TRSm6_p3, 1.2500000000000003e-16));
  EXPECT_FALSE(sameBits(TRSm6_p3, 1.25e-16));
  // The raw byte image pins the same value as it is laid out in memory.
  const unsigned char expected[8] = {0x17, 0x56, 0xE7, 0x9E, 0xAF, 0x03, 0xA2, 0x3C};
  EXPECT_EQ(std::memcmp(&TRSm6_p3, expected, 8), 0);
}

TEST(Geometry, InitTakesTheFirstThreeValues) {
  Point_base point;
  point.init({1.0, 2.0, 3.0, 4.0});
  EXPECT_EQ(point, Point_base(1, 2, 3));
  Vector_base vector;
  vector.init(std::vector<double>{-1.0, 0.5, 7.0});
  EXPECT_EQ(vector, Point_base(-1, 0.5, 7));
}

TEST(Geometry, VectorCopiesFromPoints) {
  const Point_base point(1, 2, 3);
  Vector_base fromPoint(point);
  EXPECT_EQ(fromPoint, point);
  Vector_base assigned;
  assigned = point;
  EXPECT_EQ(assigned, point);
  Vector_base copy(fromPoint);
  EXPECT_EQ(copy, point);
}

TEST(Geometry, DivisionAndNormalisationLeaveNearZeroDivisorsAlone) {
  struct Case {
    double divisor;
    Point_base expected;
  };
  // Divisors no larger in size than TRSm6_p3 leave the vector unchanged: 1e-16 and -1.25e-16 are
  // both below 1.2500000000000003e-16. 2^-50 is above it, so each part is divided, for example 2 /
  // 2^-50 = 2^51.
  const Case cases[] = {
      {2.0, {1, -2, 3}},
      {-2.0, {-1, 2, -3}},
      {0.0, {2, -4, 6}},
      {1e-16, {2, -4, 6}},           // below TRSm6_p3
      {-1.25e-16, {2, -4, 6}},
      {0x1p-50, {0x1p51, -0x1p52, 3 * 0x1p51}},  // 8.9e-16, above it
  };
  for (const Case& c : cases) {
    Vector_base vector(2, -4, 6);
    vector /= c.divisor;
    EXPECT_EQ(vector, c.expected) << c.divisor;
  }

  // A zero vector and a vector shorter than the tolerance stay as they are; (3,0,4) has length 5
  // and becomes (0.6,0,0.8).
  Vector_base zero(0, 0, 0);
  zero.normalize();
  EXPECT_EQ(zero, Point_base(0, 0, 0));
  Vector_base v(3, 0, 4);
  EXPECT_DOUBLE_EQ(v.length(), 5.0);
  v.normalize();
  EXPECT_DOUBLE_EQ(v.x, 0.6);
  EXPECT_DOUBLE_EQ(v.z, 0.8);
  EXPECT_DOUBLE_EQ(v.length(), 1.0);
  Vector_base tiny(1e-17, 0, 0);
  tiny.normalize();
  EXPECT_EQ(tiny.x, 1e-17);
}

TEST(Geometry, TransformationIsThreeRowsOfFour) {
  Transf_base transform;
  // m holds twelve doubles as three rows of four, and a default transform is the identity with a
  // zero last column.
  EXPECT_EQ(sizeof transform.m / sizeof transform.m[0], 12u);
  const double identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
  EXPECT_EQ(std::memcmp(transform.m, identity, sizeof identity), 0);
}

}  // namespace
