/*
 * Tests main-thread identity, the log line that SetName writes, and WaitForAtomicBool, which waits
 * on an atomic flag and logs its start, a suspected stall, a time-out and, through Report, how
 * long the wait took. The fixture sends the log to a file in a temporary directory and opens the
 * filter to all themes. messages() reads the collected messages back for checking. Timing checks
 * bound how long a wait took instead of expecting exact durations.
 */
#include "types/core/thread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "types/log/error_log.h"

namespace {

using namespace TypesDll;
using typesdll_test::readBytes;
using typesdll_test::TempDir;

// Each test runs in its own process, so the main thread id and the message list start fresh.
class ThreadWait : public ::testing::Test {
protected:
  // Each test gets its own log file inside the fixture's temporary directory, which
  // SetNameLogsTheNameAndId reads back.
  void SetUp() override {
    Log::setLocalFile((dir.path() / "local.log").string());
    Log::setLogFilter(10, Log::kAllThemes);
  }
  // The indexes used by the tests, such as texts[0] for the start line, depend on this reversed
  // order.
  static std::vector<std::string> messages() {
    std::vector<std::string> texts;
    GetLogErrorsForMorvik(texts);
    std::reverse(texts.begin(), texts.end());  // oldest first
    return texts;
  }
  static bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
  }
  TempDir dir;
};

TEST(Thread, MainThreadIdentity) {
  // The id is still 0 because InitMainThreadID has not run yet in this fresh process.
  EXPECT_EQ(Thread::getMainThreadID(), 0u);
  Thread::InitMainThreadID();
  EXPECT_EQ(Thread::getMainThreadID(), Thread::getCurrentThreadID());
  EXPECT_TRUE(Thread::IsInMainThread());
  bool otherIsMain = true;
  // The thread is joined before otherIsMain is read, so its write is visible to this thread.
  std::thread([&] { otherIsMain = Thread::IsInMainThread(); }).join();
  EXPECT_FALSE(otherIsMain);
}

TEST_F(ThreadWait, SetNameLogsTheNameAndId) {
  Thread::SetName(Thread::getCurrentThreadID(), "worker");
  const std::string expected =
      "Thread named: worker ID: " + std::to_string(Thread::getCurrentThreadID());
  EXPECT_TRUE(contains(readBytes((dir.path() / "local.log").string()), expected));
}

TEST_F(ThreadWait, FlagAlreadySetReturnsWithoutLogging) {
  std::atomic<bool> flag{true};
  // The flag is already true, so Start returns at once, and Report(true) also adds no message.
  Thread::WaitForAtomicBool wait("ready", &flag, 10, 1000, 100);
  wait.Start();
  wait.Report(true);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ThreadWait, TimeOutLogsAndThrows) {
  std::atomic<bool> flag{false};
  Thread::WaitForAtomicBool wait("loader", &flag, 10, 1000, 100);
  const auto before = std::chrono::steady_clock::now();
  try {
    // The flag is never set, so Start must leave by throwing a runtime_error whose text is "Time
    // out".
    wait.Start();
    FAIL() << "no time-out";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Time out");
  }
  const auto took = std::chrono::steady_clock::now() - before;
  // With these arguments the time-out comes after more than 100 ms but well under 1000 ms.
  EXPECT_GT(took, std::chrono::milliseconds(100));
  EXPECT_LT(took, std::chrono::milliseconds(1000));

  const std::vector<std::string> texts = messages();
  // Exactly two messages are expected: the start line and the exception line, which gives the
  // time-out in ms.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(contains(texts[0], "256-D259A068-C91B-4A88-B2F4-BB9ECD8842D8-2: loader intializing..."))
      << texts[0];
  EXPECT_TRUE(contains(texts[1], "256-D259A068-C91B-4A88-B2F4-BB9ECD8842DB-0: loader thrown exceprion ("))
      << texts[1];
  EXPECT_TRUE(contains(texts[1], " ms timeout)")) << texts[1];
}

TEST_F(ThreadWait, SlowSideIsReportedOnceThenTheWaitEnds) {
  std::atomic<bool> flag{false};
  // Another thread sets the flag after 80 ms, so the wait ends on its own after logging the
  // suspected stall once, with a "Crash: " prefix.
  Thread::WaitForAtomicBool wait("printer", &flag, 5, 20);
  std::thread setter([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    flag = true;
  });
  wait.Start();
  setter.join();

  std::vector<std::string> texts = messages();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_TRUE(contains(texts[0], "printer intializing..."));
  EXPECT_EQ(texts[1].substr(0, 7), "Crash: ");
  EXPECT_TRUE(contains(texts[1], "1024-D259A068-C91B-4A88-B2F4-BB9ECD8842DA-0: printer might crashed ("))
      << texts[1];

  // A report after the wait adds one line giving the time taken; a second Report(false) adds
  // nothing.
  wait.Report(true);
  texts = messages();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_TRUE(contains(texts[2], "256-D259A068-C91B-4A88-B2F4-BB9ECD8842D9-2: Waiting for printer It takes "))
      << texts[2];
  EXPECT_TRUE(contains(texts[2], " ms.")) << texts[2];
  wait.Report(false);  // no longer started
  EXPECT_EQ(messages().size(), 3u);
}

TEST_F(ThreadWait, StartTimeIsKeptAcrossWaitsUntilReset) {
  std::atomic<bool> flag{false};
  Thread::WaitForAtomicBool wait("pool", &flag, 0, 10000, 150);
  // The flag is set once the wait has begun, that is once it has logged its start.
  std::thread setter([&] {
    while (messages().empty()) std::this_thread::yield();
    flag = true;
  });
  wait.Start();
  setter.join();
  // The time between the waits counts: the second wait continues the first measurement and is
  // past its limit at its first poll, where a fresh measurement would wait 150 ms.
  std::this_thread::sleep_for(std::chrono::milliseconds(160));
  flag = false;
  const auto before = std::chrono::steady_clock::now();
  // Because the earlier start time is kept, this Start throws in under 100 ms.
  EXPECT_THROW(wait.Start(), std::runtime_error);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
  EXPECT_EQ(messages().size(), 2u);

  // Reset drops the kept start time, so with the flag set the next Start returns without logging.
  wait.Reset();
  wait.Report(false);
  flag = true;
  wait.Start();
  EXPECT_EQ(messages().size(), 2u);
}

}  // namespace
