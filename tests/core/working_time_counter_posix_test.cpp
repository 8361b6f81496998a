#include "types/core/working_time_counter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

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

// The counter starts once per process; each test runs in a process of its own.
TEST(WorkingTimeCounterPosix, OneNamedThreadRuns) {
  std::atomic<bool> running{true};
  std::atomic<int> polls{0};
  std::vector<std::thread> starters;
  for (int i = 0; i < 4; ++i) {
    starters.emplace_back([&] {
      for (int k = 0; k < 10; ++k) {
        TypesDll::Time::WorkingTimeCounter::Start([](int) {}, [] { return false; }, [&] {
          ++polls;
          return running.load();
        });
      }
    });
  }
  for (std::thread& starter : starters) starter.join();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (polls.load() < 2 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_GE(polls.load(), 2);
  EXPECT_EQ(countersRunning(), 1);
  running = false;
  const auto ended = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (countersRunning() != 0 && std::chrono::steady_clock::now() < ended) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(countersRunning(), 0);
}

TEST(WorkingTimeCounterPosix, EmptyCallbackEndsTheThreadNotTheProcess) {
  TypesDll::Time::WorkingTimeCounter::Start([](int) {}, [] { return true; }, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  bool seen = false;
  while (std::chrono::steady_clock::now() < deadline) {
    const int running = countersRunning();
    if (running == 1) seen = true;
    if (seen && running == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(countersRunning(), 0);
}

}  // namespace
