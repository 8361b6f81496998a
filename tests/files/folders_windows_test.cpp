// The platform folders on Windows: the shell's folders and the system's temporary folder, as the
// system itself answers.
// The system headers come first: they define the registry names the library also declares.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#include <shlobj.h>

#include "types/files/folders.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "files/folders_fixture.h"
#include "files/test_paths.h"
#include "types/core/convert.h"

namespace {

using namespace TypesDll;
using typesdll_test::FoldersTest;

std::wstring shellFolder(int folder) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return path;
}

std::wstring systemTempFolder() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, path);
  return length == 0 || length > MAX_PATH ? std::wstring() : std::wstring(path, length);
}

TEST_F(FoldersTest, PlatformFoldersAreTheShellFolders) {
  struct Case {
    const char* what;
    int folder;
    std::string (*narrow)();
    std::wstring (*wide)();
  };
  const Case cases[] = {
      {"common application data", CSIDL_COMMON_APPDATA, &ProgramFolders::getCommonAppDataDir,
       &ProgramFolders::getCommonAppDataDirW},
      {"user application data", CSIDL_APPDATA, &ProgramFolders::getUserAppDataDir,
       &ProgramFolders::getUserAppDataDirW},
      {"documents", CSIDL_PERSONAL, &ProgramFolders::getDocumentsDir,
       &ProgramFolders::getDocumentsDirW},
  };
  for (const Case& c : cases) {
    const std::wstring expected = shellFolder(c.folder);
    ASSERT_GT(expected.size(), 3u) << c.what;
    // A full path with a drive letter, and no separator at the end.
    EXPECT_EQ(expected.substr(1, 2), L":\\") << c.what;
    EXPECT_NE(expected.back(), L'\\') << c.what;
    EXPECT_EQ(c.wide(), expected) << c.what;
    EXPECT_EQ(c.narrow(), Convert::UTF16ToUTF8(expected)) << c.what;
  }
}

TEST_F(FoldersTest, TempFoldersAreTheSystemTempFolder) {
  const std::wstring expected = systemTempFolder();
  ASSERT_FALSE(expected.empty());
  ASSERT_EQ(expected.back(), L'\\');
  EXPECT_EQ(ProgramFolders::getLocalTempDir(), Convert::UTF16ToUTF8(expected));
  EXPECT_EQ(ProgramFolders::getUserTempDir(),
            Convert::UTF16ToUTF8(expected.substr(0, expected.size() - 1)));

  // The system takes its temporary folder from TMP.
  const std::string mine = typesdll_test::pathText(dir_.path());
  set("TMP", mine);
  ASSERT_EQ(systemTempFolder(), Convert::UTF8ToUTF16(mine) + L"\\");
  EXPECT_EQ(ProgramFolders::getLocalTempDir(), mine + "\\");
  EXPECT_EQ(ProgramFolders::getUserTempDir(), mine);
  // A name outside ASCII comes out as UTF-8 (the variable is set in the ANSI code page).
  std::filesystem::create_directory(dir_.path() / u8"T\u00EBmp");
  set("TMP", mine + "\\T\xEBmp");
  EXPECT_EQ(ProgramFolders::getLocalTempDir(), mine + "\\T\xC3\xABmp\\");
  EXPECT_EQ(ProgramFolders::getUserTempDir(), mine + "\\T\xC3\xABmp");

  // A folder longer than the system's path limit is no answer.
  set("TMP", "C:\\" + std::string(300, 't'));
  EXPECT_EQ(ProgramFolders::getLocalTempDir(), "");
}

}  // namespace
