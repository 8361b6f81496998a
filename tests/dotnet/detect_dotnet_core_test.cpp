// detectDotnetCore reads the value names of the runtimes' setup keys.
#include <gtest/gtest.h>

#include "files/registry_fixture.h"
#include "types/dotnet/dotnet_general.h"
#include "types/files/registry.h"

namespace {

using namespace TypesDll::DotNetGeneral;
using typesdll_test::RegistryTest;

// Runtimes are installed as value names under this HKLM key plus the runtime name. Only the names
// are looked at, so the data "1" written by install plays no part.
constexpr const char* kSharedFx =
    "SOFTWARE\\WOW6432Node\\dotnet\\Setup\\InstalledVersions\\x64\\sharedfx\\";

void install(const char* runtime, const char* version) {
  ASSERT_TRUE(TypesDll::Registry::WriteString(
      HKEY_LOCAL_MACHINE, (std::string(kSharedFx) + runtime).c_str(), version, "1"));
}

TEST_F(RegistryTest, DetectDotnetCoreLooksForAVersionPrefixOfTheRuntimeAsked) {
  // With no runtime installed, even the empty version, which prefixes any name, gives false.
  EXPECT_FALSE(detectDotnetCore("", 0, NETCoreApp));
  install("Microsoft.NETCore.App", "6.0.25");
  install("Microsoft.NETCore.App", "8.0.1");
  install("Microsoft.WindowsDesktop.App", "9.0.0");
  struct Case {
    const char* version;
    int n;
    Type type;
    bool expected;
  };
  // A version passes when it prefixes an installed name. "8.0" passes on "8.0.1", but "8.0.10" and
  // "7" fail. "9" is found only when looking at WindowsDesktopApp or at Type 5.
  const Case cases[] = {
      {"8.0", 0, NETCoreApp, true},       {"8.0.1", -3, NETCoreApp, true},
      {"6", 0, NETCoreApp, true},         {"", 0, NETCoreApp, true},
      {"8.0", 1, NETCoreApp, false},      {"7", 0, NETCoreApp, false},
      {"8.0.10", 0, NETCoreApp, false},   {"9", 0, NETCoreApp, false},
      {"9", 0, WindowsDesktopApp, true},  {"9", 0, static_cast<Type>(5), true},
      {"8", 0, WindowsDesktopApp, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(detectDotnetCore(c.version, c.n, c.type), c.expected)
        << c.version << " " << c.n << " " << c.type;
  }
}

}  // namespace
