// The self tests compare the component's build tag with the library's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dotnet/dotnet_fixture.h"
#include "types/dotnet/dotnet2.h"
#include "types/dotnet/dotnet_general.h"

namespace {

using typesdll_test::setComponentMode;
using Messages = std::vector<std::string>;

using BuildTag = typesdll_test::DotNetTest;

TEST_F(BuildTag, MatchingTagPassesWithoutLogging) {
  // Seeded so the test can see that a passing self test leaves the message untouched.
  std::string message = "unchanged";
  EXPECT_TRUE(TypesDll::DotNetGeneral::SelfTestVRDOTNETDialogsDll(message));
  EXPECT_TRUE(TypesDll::DotNet2::SelfTest());
  EXPECT_EQ(message, "unchanged");
  // A matching tag must log nothing.
  EXPECT_EQ(newLogMessages(), Messages());
}

TEST_F(BuildTag, MismatchIsLoggedWithBothTags) {
  // Each case gives the tag the component reports and the expected tail of the message. The
  // lower-case case shows that the comparison is case-sensitive, and an empty tag still fails.
  const std::pair<std::string, std::string> cases[] = {
      {"SE2024", "SE2024 vs SE2025!"},
      {"", " vs SE2025!"},
      {"se2025", "se2025 vs SE2025!"},
  };
  for (const auto& [tag, tail] : cases) {
    // In this mode the component's GetVersion answers with the text after "tag=".
    setComponentMode("tag=" + tag);
    std::string message;
    EXPECT_FALSE(TypesDll::DotNetGeneral::SelfTestVRDOTNETDialogsDll(message)) << tag;
    EXPECT_EQ(message, "Missmatch VRDOTNETDialogsDll: " + tail);
    EXPECT_FALSE(TypesDll::DotNet2::SelfTest()) << tag;
    // Each self test logs one line, in this order; only the first also fills the message.
    EXPECT_EQ(newLogMessages(), Messages({"Missmatch VRDOTNETDialogsDll: " + tail,
                                          "Missmatch RODORUve2Doz: " + tail}));
  }
}

}  // namespace
