/*
 * Tests the process-wide context: the fields and callbacks that initialize stores, the release
 * check and two global switches, whose state carries across tests in one process.
 */
#include "types/core/context.h"

#include <gtest/gtest.h>

namespace {

using namespace TypesDll;

// Runs first in this process: nothing has called initialize yet.
TEST(Context, EverythingIsEmptyBeforeInitialize) {
  EXPECT_EQ(getVersion(), 0);
  EXPECT_EQ(getCountry(), 0);
  EXPECT_EQ(getBuild(), 0);
  EXPECT_EQ(static_cast<int>(getProduct()), 0);
  EXPECT_TRUE(getLanguage().empty());
  EXPECT_FALSE(getDownloadStreamFunction());
  EXPECT_FALSE(getDownloadFileFunction());
  EXPECT_FALSE(getExtractZipFileFunction());
  EXPECT_FALSE(getCallInternalBrowserFunction());
}

// Functions takes the product, version, country, build, language, then four callbacks in the order
// stream download, file download, zip extraction and internal browser; nullptr leaves a callback
// empty.
TEST(Context, InitializeStoresEveryFieldAndASecondCallReplacesThem) {
  initialize(Functions(Product{7}, 2025, 49, 311, "de",
                       [](const std::string& name, std::string& out) {
                         out = "got " + name;
                         return true;
                       },
                       nullptr, nullptr, nullptr));
  EXPECT_EQ(static_cast<int>(getProduct()), 7);
  EXPECT_EQ(getVersion(), 2025);
  EXPECT_EQ(getCountry(), 49);
  EXPECT_EQ(getBuild(), 311);
  EXPECT_EQ(getLanguage(), "de");
  auto download = getDownloadStreamFunction();
  ASSERT_TRUE(download);
  std::string out;
  EXPECT_TRUE(download("x", out));
  EXPECT_EQ(out, "got x");
  EXPECT_FALSE(getExtractZipFileFunction());

  const std::string& language = getLanguage();
  // Every field is replaced, so the stream download set before becomes empty and the zip callback
  // is now set.
  initialize(Functions(Product{1}, 1, 2, 3, "en", nullptr, nullptr,
                       [](const std::string&, const std::string&) { return true; }, nullptr));
  EXPECT_EQ(language, "en");  // the reference stays valid and sees the new value
  EXPECT_FALSE(getDownloadStreamFunction());
  EXPECT_TRUE(getExtractZipFileFunction());
}

// Only the first two numbers decide here: 1 and 2025 pass whether the third is 7 or 0, while
// changing either of the first two fails.
TEST(Context, CheckVersionAcceptsOnlyThisRelease) {
  struct Case {
    int a, b, c;
    bool accepted;
  };
  for (const Case& c : {Case{1, 2025, 7, true}, Case{1, 2025, 0, true}, Case{2, 2025, 0, false},
                        Case{1, 2024, 0, false}}) {
    EXPECT_EQ(CheckVersion(c.a, c.b, c.c), c.accepted) << c.a << " " << c.b << " " << c.c;
  }
}

// The switch is set back to false at the end so later tests in this process see its default.
TEST(Context, DeveloperProgramSwitchDefaultsToOff) {
  EXPECT_FALSE(isDeveloperProgram());
  setDeveloperProgram(true);
  EXPECT_TRUE(isDeveloperProgram());
  setDeveloperProgram(false);
  EXPECT_FALSE(isDeveloperProgram());
}

// The flag is read without any setup, so it is true from process start.
TEST(Context, ReducedEditionFlagStartsTrue) { EXPECT_TRUE(_SE_EDITION); }

}  // namespace
