/*
 * Checks TypesDll::Sort::Double and rDouble, sort keys that treat values within 5e-06 of each
 * other as equal. rDouble reverses the order, so std::sort puts larger values first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "types/core/sort.h"

namespace {

using TypesDll::Sort::Double;
using TypesDll::Sort::rDouble;

// Every operator of both keys over pairs inside, at and beyond the tolerance of 5e-06.
TEST(Sort, DoubleAndRDoubleCompareWithATolerance) {
  struct Case {
    double a, b;
    bool eq, lt, le, gt, ge;  // for Double; rDouble swaps the order
  };
  // Differences of 1e-6 and 4.9e-6 are within the tolerance and compare equal; 1e-5 and 5.1e-6 are
  // beyond it and order as plain numbers.
  const Case cases[] = {
      {1.0, 1.000001, true, false, true, false, true},
      {1.0, 1.00001, false, true, true, false, false},
      {1.00001, 1.0, false, false, false, true, true},
      {2.0, 2.0, true, false, true, false, true},
      {0.0, 4.9e-06, true, false, true, false, true},
      {0.0, 5.1e-06, false, true, true, false, false},
      {-1.0, 1.0, false, true, true, false, false},
  };
  for (const Case& c : cases) {
    const Double a(c.a), b(c.b);
    EXPECT_EQ(a == b, c.eq) << c.a << " " << c.b;
    EXPECT_EQ(a < b, c.lt) << c.a << " " << c.b;
    EXPECT_EQ(a <= b, c.le) << c.a << " " << c.b;
    EXPECT_EQ(a > b, c.gt) << c.a << " " << c.b;
    EXPECT_EQ(a >= b, c.ge) << c.a << " " << c.b;

    // rDouble keeps equality but swaps < with > and <= with >=.
    const rDouble ra(c.a), rb(c.b);
    EXPECT_EQ(ra == rb, c.eq);
    EXPECT_EQ(ra < rb, c.gt) << c.a << " " << c.b;
    EXPECT_EQ(ra <= rb, c.eq || c.gt);
    EXPECT_EQ(ra > rb, c.lt);
    EXPECT_EQ(ra >= rb, c.eq || c.lt);
  }
  EXPECT_TRUE(rDouble(2.0) < rDouble(1.0));
}

TEST(Sort, RDoubleSortsFromLargeToSmall) {
  std::vector<rDouble> values = {1.0, 3.0, 2.0};
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values[0].value, 3.0);
  EXPECT_EQ(values[2].value, 1.0);
  std::vector<Double> ascending = {3.0, 1.0, 2.0};
  std::sort(ascending.begin(), ascending.end());
  EXPECT_EQ(ascending[0].value, 1.0);
  EXPECT_EQ(ascending[2].value, 3.0);
}

}  // namespace
