// The platform folders on POSIX: the XDG base directories, the XDG documents folder and TMPDIR.
#include "types/files/folders.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "files/folders_fixture.h"
#include "types/core/convert.h"

namespace {

using namespace TypesDll;
using typesdll_test::FoldersTest;

// Library path text of a native path.
std::string text(const std::filesystem::path& native) {
  std::string path = native.string();
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

TEST_F(FoldersTest, PlatformFoldersFollowTheXdgVariables) {
  const std::string home = text(dir_ / "home");
  EXPECT_EQ(ProgramFolders::getCommonAppDataDir(), text(dir_ / "common"));
  EXPECT_EQ(ProgramFolders::getUserAppDataDir(), text(dir_ / "user"));
  EXPECT_EQ(ProgramFolders::getUserAppDataDirW(), Convert::UTF8ToUTF16(text(dir_ / "user")));
  EXPECT_EQ(ProgramFolders::getDocumentsDir(), home + "\\Documents");
  EXPECT_EQ(ProgramFolders::getLocalTempDir(), text(dir_ / "tmp") + "\\");
  EXPECT_EQ(ProgramFolders::getUserTempDir(), text(dir_ / "tmp"));
  set("TMPDIR", (dir_ / "tmp").string() + "/");
  EXPECT_EQ(ProgramFolders::getUserTempDir(), text(dir_ / "tmp"));
  set("TMPDIR", (dir_ / "tmp").string());

  typesdll_test::writeBytes(dir_ / "config" / "user-dirs.dirs",
                            "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n");
  EXPECT_EQ(ProgramFolders::getDocumentsDir(), "\\srv\\docs");
  EXPECT_EQ(ProgramFolders::getDocumentsDirW(), L"\\srv\\docs");

  set("XDG_DATA_DIRS", std::nullopt);
  set("XDG_DATA_HOME", std::nullopt);
  set("TMPDIR", std::nullopt);
  EXPECT_EQ(ProgramFolders::getCommonAppDataDir(), "\\usr\\local\\share");
  EXPECT_EQ(ProgramFolders::getUserAppDataDir(), home + "\\.local\\share");
  EXPECT_EQ(ProgramFolders::getLocalTempDir(), "\\tmp\\");
  // Relative paths do not count.
  set("XDG_DATA_DIRS", "relative/share:/usr/share");
  set("XDG_DATA_HOME", "relative");
  EXPECT_EQ(ProgramFolders::getCommonAppDataDir(), "\\usr\\local\\share");
  EXPECT_EQ(ProgramFolders::getUserAppDataDir(), home + "\\.local\\share");
  set("TMPDIR", "/" + std::string(300, 't'));
  EXPECT_EQ(ProgramFolders::getLocalTempDir(), "");
  // The limit counts characters, not bytes: 250 two-byte letters fit.
  std::string letters;
  for (int i = 0; i < 250; ++i) letters += "\xC3\xA9";
  set("TMPDIR", "/" + letters);
  EXPECT_EQ(ProgramFolders::getLocalTempDir(), "\\" + letters + "\\");
}

}  // namespace
