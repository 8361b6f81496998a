// The system's reader of version resources, on the library's own DLL and on one of the system's.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "types/files/path.h"

namespace {

using TypesDll::File;

// Gives the full path of a loaded module, where nullptr stands for the test executable. The length
// the call returns sets the string's size.
std::wstring modulePath(const wchar_t* moduleName) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = ::GetModuleFileNameW(::GetModuleHandleW(moduleName), path, MAX_PATH);
  return std::wstring(path, length);
}

TEST(FileVersionWindows, TheLibraryCarriesItsProjectVersion) {
  const std::wstring library = modulePath(L"TypesDll.dll");
  ASSERT_FALSE(library.empty());
  // The version read from the library's file is the project version followed by .0.
  EXPECT_EQ(File::get_version(library), TYPESDLL_TEST_VERSION ".0");
}

TEST(FileVersionWindows, SystemLibrariesHaveAVersionAndPlainFilesNone) {
  const std::string kernel = File::get_version(modulePath(L"kernel32.dll"));
  EXPECT_FALSE(kernel.empty());
  // Exactly three dots means four numeric parts.
  EXPECT_EQ(std::count(kernel.begin(), kernel.end(), '.'), 3) << kernel;
  // A file that does not exist gives an empty text.
  EXPECT_EQ(File::get_version(modulePath(nullptr) + L".missing"), "");
}

}  // namespace
