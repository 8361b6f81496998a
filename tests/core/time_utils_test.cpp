/*
 * Tests three time helpers: the past-date check, the text form of a time, and Sleeper, which
 * sleeps when its scope ends.
 */
#include "types/core/time_utils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace {

using namespace TypesDll;

TEST(TimeUtils, ValidPastDates) {
  // The current time is read once, so ten seconds before it counts as past and an hour after it
  // counts as future.
  const long long now = static_cast<long long>(std::time(nullptr));
  struct Case {
    long long t;
    bool valid;
  };
  // By this table, 1 and times just after UNINIT_TIMER up to now are accepted, while 0, negatives,
  // UNINIT_TIMER itself and future times are rejected.
  const Case cases[] = {
      {1, true},          {725800000, false}, {725800001, true}, {0, false},
      {-1, false},        {now - 10, true},   {now + 3600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(Time::isValidPastDate(c.t), c.valid);
  }
  EXPECT_EQ(Time::UNINIT_TIMER, 725800000);
}

TEST(TimeUtils, TextIsLocalDateAndTime) {
  // Tests run with TZ=UTC.
  EXPECT_EQ(Time::ToString(Time::UNINIT_TIMER), "1992-12-31 11:06:40");
  EXPECT_EQ(Time::ToString(1700000000), "2023-11-14 22:13:20");
}

TEST(TimeUtils, SleeperSleepsWhenLeavingTheScope) {
  const auto before = std::chrono::steady_clock::now();
  { Time::Sleeper sleeper(30); }
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(30));

  const auto again = std::chrono::steady_clock::now();
  { Time::Sleeper none; }
  EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(20));
}

}  // namespace
