#include "types/core/working_time_counter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "types/core/detail/working_time_ticker.h"
#include "types/core/thread.h"

namespace {

using TypesDll::detail::WorkingTimeTicker;

TEST(WorkingTimeTicker, ReportsEachFullPeriodOfWork) {
  struct Step {
    long long now;
    bool working;
    bool reported;
  };
  // The first wake-up only sets the reference time; a period is due 300 s after the reference,
  // which moves on whether or not the host was working.
  const Step steps[] = {
      {1000, true, false}, {1001, true, false},  {1299, true, false}, {1300, true, true},
      {1301, true, false}, {1600, false, false}, {1899, true, false}, {1900, true, true},
      {5000, true, true},  {5299, true, false},
  };
  WorkingTimeTicker ticker;
  int asked = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.now);
    EXPECT_EQ(ticker.tick(step.now, [&] {
      ++asked;
      return step.working;
    }),
              step.reported);
  }
  EXPECT_EQ(asked, 4);  // asked only when a period is due
}

// The counter starts once per process; each test runs in a process of its own.
TEST(WorkingTimeCounter, StartsOneThreadHoweverOftenStarted) {
  std::mutex mutex;
  std::condition_variable stopped;
  std::set<unsigned long> callingThreads;
  int keepRunningCalls = 0;
  std::atomic<int> reports{0};

  const auto start = [&] {
    TypesDll::Time::WorkingTimeCounter::Start(
        [&](int) { ++reports; }, [] { return true; },
        [&] {
          std::lock_guard lock(mutex);
          callingThreads.insert(TypesDll::Thread::getCurrentThreadID());
          ++keepRunningCalls;
          stopped.notify_all();
          return false;
        });
  };
  std::vector<std::thread> starters;
  for (int i = 0; i < 8; ++i) starters.emplace_back([&] {
    for (int k = 0; k < 5; ++k) start();
  });
  for (std::thread& starter : starters) starter.join();
  start();

  std::unique_lock lock(mutex);
  ASSERT_TRUE(stopped.wait_for(lock, std::chrono::seconds(5), [&] { return keepRunningCalls > 0; }));
  lock.unlock();
  // Later starts stay without effect after the thread has ended.
  start();
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  lock.lock();
  EXPECT_EQ(keepRunningCalls, 1);
  EXPECT_EQ(callingThreads.size(), 1u);
  EXPECT_EQ(callingThreads.count(TypesDll::Thread::getCurrentThreadID()), 0u);
  EXPECT_EQ(reports.load(), 0);
}

}  // namespace
