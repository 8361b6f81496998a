// The platform folders on POSIX: the XDG base directories, the XDG documents folder and TMPDIR.
#include "types/files/folders.h"

#include <pwd.h>
#include <unistd.h>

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

// The documents folder as user-dirs.dirs names it: a quoted value, absolute or below $HOME, with
// backslash escapes; anything else leaves the default below the home folder.
TEST_F(FoldersTest, DocumentsFolderIsReadFromTheUserDirsFile) {
  const std::string home = text(dir_ / "home");
  struct Case {
    const char* file;
    std::string expected;
  };
  const Case cases[] = {
      {"XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", home + "\\Papers"},
      {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", home},
      {"\n   \n# XDG_DOCUMENTS_DIR=\"/commented\"\nXDG_DOCUMENTS_DIR=\"/srv/a \\\"b\\\"//\"\n",
       "\\srv\\a \"b\""},
      {"XDG_DOCUMENTS_DIR=\"/open", "\\open"},
      {"XDG_DOCUMENTS_DIR=\"/ends in\\", "\\ends in\\"},
      {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", home + "\\Documents"},
      {"XDG_DOCUMENTS_DIR=\"relative/docs\"\n", home + "\\Documents"},
      {"XDG_DOCUMENTS_DIR=\"\"\n", home + "\\Documents"},
      {"XDG_DOCUMENTS_DIR=/unquoted\n", home + "\\Documents"},
      {"", home + "\\Documents"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    typesdll_test::writeBytes(dir_ / "config" / "user-dirs.dirs", c.file);
    EXPECT_EQ(ProgramFolders::getDocumentsDir(), c.expected);
  }
  // Without XDG_CONFIG_HOME the file is the one in the home folder's .config.
  set("XDG_CONFIG_HOME", "relative");
  std::filesystem::create_directories(dir_ / "home" / ".config");
  typesdll_test::writeBytes(dir_ / "home" / ".config" / "user-dirs.dirs",
                            "XDG_DOCUMENTS_DIR=\"$HOME/Home docs\"\n");
  EXPECT_EQ(ProgramFolders::getDocumentsDir(), home + "\\Home docs");
}

// Without an absolute HOME the home folder is the user's entry in the password database.
TEST_F(FoldersTest, HomeFolderComesFromThePasswordDatabaseWithoutHome) {
  const passwd* user = ::getpwuid(::getuid());
  ASSERT_NE(user, nullptr);
  std::string home = user->pw_dir;
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  set("XDG_DATA_HOME", std::nullopt);
  set("XDG_CONFIG_HOME", std::nullopt);
  for (const std::optional<std::string>& value :
       {std::optional<std::string>(), {"relative/home"}}) {
    set("HOME", value);
    EXPECT_EQ(ProgramFolders::getUserAppDataDir(), text(home + "/.local/share"));
  }
}

// Trailing separators go, a lone root stays; an empty first data folder does not count.
TEST_F(FoldersTest, PlatformFoldersKeepTheirShape) {
  set("TMPDIR", "/");
  EXPECT_EQ(ProgramFolders::getLocalTempDir(), "\\");
  set("TMPDIR", (dir_ / "tmp").string() + "///");
  EXPECT_EQ(ProgramFolders::getLocalTempDir(), text(dir_ / "tmp") + "\\");
  set("XDG_DATA_DIRS", (dir_ / "common").string() + "//:/usr/share");
  EXPECT_EQ(ProgramFolders::getCommonAppDataDir(), text(dir_ / "common"));
  set("XDG_DATA_DIRS", ":/usr/share");
  EXPECT_EQ(ProgramFolders::getCommonAppDataDir(), "\\usr\\local\\share");
  set("XDG_DATA_HOME", "/");
  EXPECT_EQ(ProgramFolders::getUserAppDataDir(), "\\");
}

}  // namespace
