// Several threads log through both paths while another saves the message list and changes the
// filter. Run under ThreadSanitizer too (the tsan preset): no race, no deadlock, and every line
// arrives whole, once.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "support/temp_dir.h"
#include "types/log/error_log.h"
#include "types/log/error_writer.h"
#include "types/log/log_message.h"

namespace {

using namespace TypesDll::Log;

TEST(ErrorLogConcurrency, LinesFromManyThreadsArriveWholeAndOnce) {
  typesdll_test::TempDir dir;
  const std::string localLog = (dir / "local.log").string();
  const std::string messageLog = (dir / "messages.bin").string();
  // The saver's repeated saves go to a file in the temporary folder. The hook is set back to
  // nullptr at the end, so no later test reaches that folder.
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
      // Round 0 sets 0x0002 and round 1 sets 0xFFFF. Both masks hold the bit of theme 2, so the
      // filter changes under the writers without turning their records away.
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
        // Odd i go through the plain path and even i through the structured one, so every thread
        // uses both. Priority 0x80 sends the structured lines to the local file whatever the mask
        // is.
        if (i % 2) {
          LogError(("plain " + id + " end").c_str());
        } else {
          LogErrorForMorvik(eTheme(2), LocationID("C"), 0x80, "structured " + id + " end");
        }
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  // This is set only after every writer has joined, so saving and filter changes overlap the whole
  // of the logging.
  done = true;
  saver.join();

  std::ifstream in(localLog);
  std::multiset<std::string> seen;
  for (std::string line; std::getline(in, line);) {
    // Everything from "plain " or "structured " on is kept, so whatever the log puts before the
    // text does not matter to the comparison.
    const std::size_t kind = line.find(line.find("plain ") != std::string::npos ? "plain " : "structured ");
    ASSERT_NE(kind, std::string::npos) << line;
    ASSERT_EQ(line.substr(line.size() - 4), " end") << line;
    seen.insert(line.substr(kind));
  }
  // A multiset keeps duplicates, so a line written twice takes the count past 800 (4 × 200) and
  // fails here.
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

// The file is opened in binary and a trailing '\r' is dropped, so files with CRLF endings give the
// same lines as files with LF endings.
std::vector<std::string> linesOfFile(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A call returns only once its line is in the file, also when another thread wrote it.
TEST(ErrorLogConcurrency, EachCallReturnsWithItsLineInTheFile) {
  typesdll_test::TempDir dir;
  const std::filesystem::path file = dir / "shared.log";
  constexpr int kThreads = 4;
  constexpr int kLinesPerThread = 60;
  std::atomic<int> missing{0};
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&, t] {
      for (int i = 0; i < kLinesPerThread; ++i) {
        const std::string line = "t" + std::to_string(t) + " " + std::to_string(i);
        ORBError(file.string().c_str(), line.c_str(), 0, false, false, true);
        // The same thread reads the file right after the call returns. Finding its line there
        // shows the call waited until the line was written, even when another thread did the
        // writing.
        std::ifstream in(file, std::ios::binary);
        const std::string content((std::istreambuf_iterator<char>(in)), {});
        // The expected ending follows the file: CRLF when any '\r' is in it, LF otherwise. So the
        // line must be there whole, with its line end.
        if (content.find(line + (content.find('\r') != std::string::npos ? "\r\n" : "\n")) ==
            std::string::npos) {
          ++missing;
        }
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(missing.load(), 0);
  // There are 4 × 60 = 240 lines in all, so each call added exactly one line.
  EXPECT_EQ(linesOfFile(file).size(), static_cast<std::size_t>(kThreads * kLinesPerThread));
}

// While threads log, another moves the file aside again and again. Every line is in exactly one
// of the files, and read in the order the files were moved, each thread's lines keep their order.
TEST(ErrorLogConcurrency, LinesKeepTheirOrderWhileTheFileIsMovedAside) {
  namespace fs = std::filesystem;
  typesdll_test::TempDir dir;
  const fs::path file = dir / "moved.log";
  constexpr int kThreads = 3;
  constexpr int kLinesPerThread = 300;
  std::atomic<int> running{kThreads};
  std::vector<fs::path> movedFiles;
  // The mover keeps moving the file aside while any writer runs. Only this thread touches
  // movedFiles until it is joined, and the list keeps the order of the successful moves.
  std::thread mover([&] {
    while (running.load() > 0) {
      const fs::path aside = dir / ("moved." + std::to_string(movedFiles.size()) + ".log");
      std::error_code error;  // an open file may refuse the move on Windows
      fs::rename(file, aside, error);
      if (!error) movedFiles.push_back(aside);
      std::this_thread::yield();
    }
  });
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&, t] {
      for (int i = 0; i < kLinesPerThread; ++i) {
        const std::string line = "t" + std::to_string(t) + " " + std::to_string(i);
        ORBError(file.string().c_str(), line.c_str(), 0, false, false, true);
      }
      // The count goes down, so the mover stops once the last writer is done.
      --running;
    });
  }
  for (std::thread& writer : writers) writer.join();
  mover.join();
  // The file still at the first path holds the lines logged after the last move, so it is read
  // last. If it is not there, linesOfFile finds no lines.
  movedFiles.push_back(file);

  std::map<std::string, int> next;  // per thread, the number of the next line
  std::size_t count = 0;
  for (const fs::path& part : movedFiles) {
    for (const std::string& line : linesOfFile(part)) {
      const std::size_t blank = line.find(' ');
      ASSERT_NE(blank, std::string::npos) << line;
      const std::string thread = line.substr(0, blank);
      // Across all files, each thread's numbers must run 0, 1, 2 and so on. For example, after "t1
      // 0" and "t1 1" the next t1 line must be "t1 2"; a lost, repeated or swapped line fails
      // here.
      ASSERT_EQ(line.substr(blank + 1), std::to_string(next[thread])) << thread;
      ++next[thread];
      ++count;
    }
  }
  EXPECT_EQ(count, static_cast<std::size_t>(kThreads * kLinesPerThread));
}

}  // namespace
