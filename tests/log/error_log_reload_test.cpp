// The message list is loaded once per process; reloading it needs a second process, started from
// this same test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/child_test.h"
#include "support/temp_dir.h"
#include "types/log/error_log.h"
#include "types/log/log_message.h"

namespace {

using namespace TypesDll::Log;

// This environment variable carries the message-log path from the parent test to the child
// process.
constexpr const char* kFileVariable = "TYPESDLL_TEST_MESSAGE_LOG";

TEST(ErrorLogReload, ASavedListComesBackInANewProcess) {
  typesdll_test::TempDir dir;
  const std::string file = (dir / "messages.bin").string();
  ORBMessageFilterIO::_fnLoadBinLogFilePath = [file] { return file; };
  setLogFilter(10, 0xFFFF);
  LogErrorForMorvik(eTheme(4), LocationID("R"), 1, "first");
  LogErrorForMorvik(eTheme(4), LocationID("R"), 2, "second");
  ASSERT_TRUE(SaveMorvikLogs());

  // Only the child test runs, in a new process of this program. That process loads the saved file
  // on first use, which this process can no longer do because its list is already loaded.
  EXPECT_EQ(typesdll_test::runChildTest("ErrorLogReloadChild.*", {{kFileVariable, file}}), 0);
}

TEST(ErrorLogReloadChild, SeesTheRecordsOfTheParent) {
  const char* file = std::getenv(kFileVariable);
  // In a normal run of the whole suite the variable is unset, so this test has nothing to check.
  if (!file) GTEST_SKIP() << "runs only as the child of ASavedListComesBackInANewProcess";
  const std::string path = file;
  ORBMessageFilterIO::_fnLoadBinLogFilePath = [path] { return path; };
  ORBMessageFilterIO::_fnLoadThemeFilter = [] { return 0xFFFF; };
  std::vector<std::string> texts;
  // Only the parent's two records may come back, so this record must not enter the export.
  LogErrorForMorvik(eTheme(4), LocationID("R"), 5, "filtered out");
  ExportLogs(texts);
  ASSERT_EQ(texts.size(), 2u);
  // The export lists records newest first, and "second" was logged after "first".
  EXPECT_NE(texts[0].find("4-R-2: second"), std::string::npos);
  EXPECT_NE(texts[1].find("4-R-1: first"), std::string::npos);
}

}  // namespace
