#include "types/core/working_time_counter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "types/log/error_log.h"

namespace {

using typesdll_test::readBytes;
using typesdll_test::TempDir;

// Counts the threads of this process whose kernel name is the counter's (cut to 15 bytes).
int countersRunning() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    std::getline(comm, name);
    if (name == "WorkingTimeCoun") ++count;
  }
  return count;
}

template <class Condition>
bool waitFor(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The counter's thread is detached. The callbacks' state is shared with it, so nothing of the
// test's stack is touched once the test has returned.
struct Shared {
  std::atomic<bool> running{true};
  std::atomic<int> polls{0};
};

// The counter starts once per process; each test runs in a process of its own.
TEST(WorkingTimeCounterPosix, OneNamedThreadRuns) {
  const auto shared = std::make_shared<Shared>();
  std::vector<std::thread> starters;
  for (int i = 0; i < 4; ++i) {
    starters.emplace_back([shared] {
      for (int k = 0; k < 10; ++k) {
        TypesDll::Time::WorkingTimeCounter::Start([](int) {}, [] { return false; }, [shared] {
          ++shared->polls;
          return shared->running.load();
        });
      }
    });
  }
  for (std::thread& starter : starters) starter.join();
  EXPECT_TRUE(waitFor([&] { return shared->polls.load() >= 2; }));
  EXPECT_EQ(countersRunning(), 1);
  shared->running = false;
  EXPECT_TRUE(waitFor([] { return countersRunning() == 0; }));
}

TEST(WorkingTimeCounterPosix, EmptyCallbackEndsTheThreadNotTheProcess) {
  TempDir dir;
  const std::string log = (dir / "local.log").string();
  TypesDll::Log::setLocalFile(log);
  TypesDll::Time::WorkingTimeCounter::Start([](int) {}, [] { return true; }, nullptr);
  EXPECT_TRUE(waitFor([&] { return readBytes(log).find("WorkingTimeCounter stopped") != std::string::npos; }));
  EXPECT_TRUE(waitFor([] { return countersRunning() == 0; }));
  // Logging here orders the end of the process after the counter thread's last log line.
  LogError("test done");
}

}  // namespace
