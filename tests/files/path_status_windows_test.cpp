// Where the OneDrive folder is on Windows: the "OneDrive" variable, else the user's profile.
// The system headers come first: they define the registry names the library also declares.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#include <shlobj.h>

#include <string>

#include <gtest/gtest.h>

#include "support/environment.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;

// The OneDrive folder is found once per process; each test runs in a process of its own.
TEST(PathStatus, OneDriveFolderFromTheEnvironment) {
  // A name outside ASCII, set in the ANSI code page and asked for in UTF-8 and wide.
  typesdll_test::setEnvironment("OneDrive", "C:\\Users\\J\xFCrgen\\OneDrive");
  EXPECT_TRUE(File::is_file_on_one_drive(std::string("c:\\users\\j\xC3\xBCrgen\\onedrive\\plan.pro")));
  EXPECT_TRUE(File::is_file_on_one_drive(std::wstring(L"C:\\Users\\J\u00FCrgen\\OneDrive\\x")));
  EXPECT_FALSE(File::is_file_on_one_drive(std::string("C:\\Users\\J\xC3\xBCrgen\\plan.pro")));
  EXPECT_TRUE(File::is_file_on_network(std::string("C:\\Users\\J\xC3\xBCrgen\\OneDrive\\x"), true));
}

TEST(PathStatus, OneDriveFolderInTheProfileWithoutTheVariable) {
  typesdll_test::unsetEnvironment("OneDrive");
  wchar_t profile[MAX_PATH] = {};
  ASSERT_TRUE(SUCCEEDED(
      ::SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, profile)));
  EXPECT_TRUE(File::is_file_on_one_drive(std::wstring(profile) + L"\\OneDrive\\a"));
  EXPECT_FALSE(File::is_file_on_one_drive(std::wstring(profile) + L"\\a"));
}

}  // namespace
