// The dialogs give up when the component's resources are not loaded within 100 ms. The flag that
// says they are is process-wide, so the wait is seen in a fresh process.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/child_test.h"
#include "support/environment.h"
#include "support/temp_dir.h"
#include "types/dotnet/dotnet_dialogs.h"
#include "types/log/error_log.h"

namespace {

constexpr const char* kChildVariable = "TYPESDLL_TEST_RESOURCE_WAIT";

TEST(DotNetResourceWait, DialogGivesUpAfterTheTimeOutWithoutCallingTheComponent) {
  EXPECT_EQ(typesdll_test::runChildTest("DotNetResourceWaitChild.*", {{kChildVariable, "1"}}), 0);
}

TEST(DotNetResourceWaitChild, TimesOut) {
  if (std::getenv(kChildVariable) == nullptr) GTEST_SKIP() << "runs as a child test";
  typesdll_test::TempDir dir;
  // No component is registered; the registry is never asked.
  typesdll_test::setEnvironment("TYPESDLL_REGISTRY", (dir / "registry.db").string());
  TypesDll::Log::setLocalFile((dir / "local.log").string());

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(TypesDll::DotNetDialogs::CallCalculatorDlg(1, L"1+1"), L"");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  EXPECT_FALSE(TypesDll::DotNetDialogs::ShowProgressDialog(1, L"T", L"X", false));
  EXPECT_FALSE(TypesDll::DotNetDialogs::IsProgressDialogVisible());
  // A time-out is no COM failure: nothing in the error log.
  EXPECT_EQ(typesdll_test::readBytes(dir / "local.log"), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "registry.db"));
}

}  // namespace
