// The log's two files walked over every I/O step of their writes: the message-log file is the
// previous one or the complete new one, and a text-log line is in the file whole, once, or not at
// all (then it waits for the next write).
#include <gtest/gtest.h>

#include <string>

#include "support/io_fault_walk.h"
#include "support/temp_dir.h"
#include "types/log/error_log.h"
#include "types/log/log_message.h"

namespace {

using namespace TypesDll::Log;
using namespace typesdll_test;

#if defined(_WIN32)
const std::string kLineEnd = "\r\n";
#else
const std::string kLineEnd = "\n";
#endif

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

TEST(ErrorLogFaults, SavingTheMessageListLeavesThePreviousFileOrTheNewOne) {
  TempDir dir;
  const std::string file = (dir / "messages").string();  // no extension
  ORBMessageFilterIO::_fnLoadBinLogFilePath = [&] { return file; };
  setLogFilter(10, 0xFFFF);
  LogErrorForMorvik(eTheme(2), LocationID("F"), 0, "older");
  ASSERT_TRUE(SaveMorvikLogs());
  const FolderState before = folderState(dir.path());
  for (int i = 0; i < 3; ++i) {
    LogErrorForMorvik(eTheme(2), LocationID("F"), 0, "newer " + std::string(3000, 'x'));
  }
  FolderState after;
  walkIoFaults([&] { restoreFolder(dir.path(), before); }, [] { return SaveMorvikLogs(); },
               [&](const FaultRun& run) {
                 if (run.step == 0) after = folderState(dir.path());
                 EXPECT_EQ(folderState(dir.path()), run.saved ? after : before);
               });
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(occurrences(after.begin()->second, "newer"), 3u);
  ORBMessageFilterIO::_fnLoadBinLogFilePath = nullptr;
}

TEST(ErrorLogFaults, ATextLogLineIsWrittenWholeOnceOrWaits) {
  TempDir dir;
  TempDir elsewhere;
  const std::string file = (dir / "local.log").string();
  const FolderState before{{"local.log", "earlier line" + kLineEnd}};
  int run = 0;
  walkIoFaults(
      [&] {
        // A line to another file first, so the log lets go of the file it holds open.
        setLocalFile((elsewhere / "other.log").string());
        LogError("elsewhere");
        restoreFolder(dir.path(), before);
        setLocalFile(file);
        ++run;
      },
      [&] {
        LogError(("line " + std::to_string(run) + " " + std::string(5000, 'l')).c_str());
        return occurrences(folderState(dir.path())["local.log"], "line ") == 1;
      },
      [&](const FaultRun& fault) {
        const std::string line = "line " + std::to_string(run) + " ";
        std::string content = folderState(dir.path())["local.log"];
        EXPECT_EQ(content.rfind("earlier line" + kLineEnd, 0), 0u);
        EXPECT_EQ(occurrences(content, line), fault.saved ? 1u : 0u);
        // The next line brings the waiting one along, whole and once.
        LogError("next");
        content = folderState(dir.path())["local.log"];
        EXPECT_EQ(occurrences(content, line), 1u);
        EXPECT_EQ(occurrences(content, std::string(5000, 'l') + kLineEnd), 1u);
        EXPECT_EQ(content.size(), content.find(" next" + kLineEnd) + 5 + kLineEnd.size());
      });
}

}  // namespace
