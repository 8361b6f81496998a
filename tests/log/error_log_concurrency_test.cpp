// Several threads log through both paths while another saves the message list and changes the
// filter. Run under ThreadSanitizer too (the tsan preset): no race, no deadlock, and every line
// arrives whole, once.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "support/temp_dir.h"
#include "types/log/error_log.h"
#include "types/log/log_message.h"

namespace {

using namespace TypesDll::Log;

TEST(ErrorLogConcurrency, LinesFromManyThreadsArriveWholeAndOnce) {
  typesdll_test::TempDir dir;
  const std::string localLog = (dir / "local.log").string();
  const std::string messageLog = (dir / "messages.bin").string();
  ORBMessageFilterIO::_fnLoadBinLogFilePath = [messageLog] { return messageLog; };
  setLocalFile(localLog);
  setLogFilter(10, 0xFFFF);

  constexpr int kThreads = 4;
  constexpr int kLinesPerThread = 200;
  std::atomic<bool> done{false};
  std::thread saver([&] {
    int round = 0;
    while (!done.load()) {
      SaveMorvikLogs();
      setLogFilter(10, (round++ % 2) ? 0xFFFF : 0x0002);
      std::vector<std::string> texts;
      GetLogErrorsForMorvik(texts);
    }
  });
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([t] {
      for (int i = 0; i < kLinesPerThread; ++i) {
        const std::string id = "t" + std::to_string(t) + "-" + std::to_string(i);
        if (i % 2) {
          LogError(("plain " + id + " end").c_str());
        } else {
          LogErrorForMorvik(eTheme(2), LocationID("C"), 0x80, "structured " + id + " end");
        }
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  done = true;
  saver.join();

  std::ifstream in(localLog);
  std::multiset<std::string> seen;
  for (std::string line; std::getline(in, line);) {
    const std::size_t kind = line.find(line.find("plain ") != std::string::npos ? "plain " : "structured ");
    ASSERT_NE(kind, std::string::npos) << line;
    ASSERT_EQ(line.substr(line.size() - 4), " end") << line;
    seen.insert(line.substr(kind));
  }
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kLinesPerThread));
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kLinesPerThread; ++i) {
      const std::string id = "t" + std::to_string(t) + "-" + std::to_string(i);
      const std::string expected = (i % 2 ? "plain " : "structured ") + id + " end";
      EXPECT_EQ(seen.count(expected), 1u) << expected;
    }
  }
  ORBMessageFilterIO::_fnLoadBinLogFilePath = nullptr;
}

}  // namespace
