/*
 * Tests ProgramFolders on either platform, starting from the empty registry and saved environment
 * of FoldersTest. It covers the folder tables filled from registry values, the expansion of ${...}
 * aliases at the start of a path, the program's per-user folders and the executable folder taken
 * from the application paths key. Each result is checked in both its narrow UTF-8 and wide UTF-16
 * form through Convert, so both overloads of every call must agree. The expected texts are built
 * from the platform folders that the same class reports, so the tests hold on any machine.
 */
#include "types/files/folders.h"

#include <string>

#include <gtest/gtest.h>

#include "files/folders_fixture.h"
#include "types/core/convert.h"
#include "types/files/registry.h"

namespace {

using namespace TypesDll;
using typesdll_test::FoldersTest;

// The only test in this program that fills the process-wide folder tables.
TEST_F(FoldersTest, TablesComeFromTheRegistryWithAliasesExpanded) {
  // The table values are read from below this root, in its Environment Params key.
  Registry::setRegistryRoot("Software\\Morvik\\Tessaro.QV2025_SE\\");
  const char* key = "Software\\Morvik\\Tessaro.QV2025_SE\\Environment Params";
  // The stored value starts with an alias for the system folder, which is expanded when the table
  // is filled.
  ASSERT_TRUE(Registry::WriteString(HKEY_LOCAL_MACHINE, key, "COMMONAPPDATADIR",
                                    "${SYSCOMMONAPPDATADIR}\\Morvik\\Data"));
  ASSERT_TRUE(Registry::WriteString(HKEY_LOCAL_MACHINE, key, "USERAPPDATADIR",
                                    "${SYSUSERAPPDATADIR}\\Morvik\\\xC3\x9Cser"));

  // The system's folders are checked on their own; here they are what the aliases stand for.
  const std::string common = ProgramFolders::getCommonAppDataDir();
  // The expected user entry is the system user folder plus the stored subpath, with the trailing
  // separator every folder result carries.
  const std::string user = ProgramFolders::getUserAppDataDir() + "\\Morvik\\\xC3\x9Cser\\";
  const std::string documents = ProgramFolders::getDocumentsDir();
  ASSERT_FALSE(common.empty());
  ASSERT_FALSE(documents.empty());
  struct Case {
    Folders folder;
    std::string subPath;
    std::string expected;
  };
  // Each folder is its table base with a trailing separator. Support hangs off app data, and
  // Classifications off Support. An empty subPath adds only the separator, and "\\\\x.txt" joins
  // as "Support\\x.txt" with the doubled separator collapsed.
  const Case cases[] = {
      {Folders::CommonAppData, "", common + "\\Morvik\\Data\\"},
      {Folders::UserAppData, "", user},
      {Folders::Documents, "", documents + "\\"},
      {Folders::CommonSupport, "", common + "\\Morvik\\Data\\Support\\"},
      {Folders::UserSupport, "\\\\x.txt", user + "Support\\x.txt"},
      {Folders::CommonClassifications, "a\\", common + "\\Morvik\\Data\\Support\\Classifications\\a\\"},
      {Folders::UserClassifications, "de\\list.xml", user + "Support\\Classifications\\de\\list.xml"},
      {Folders::CommonOli, "", common + "\\Morvik\\Data\\Oli\\"},
  };
  for (const Case& c : cases) {
    // The folder is printed as its number to show which case failed.
    EXPECT_EQ(ProgramFolders::folderA(c.folder, c.subPath), c.expected) << static_cast<int>(c.folder);
    // The wide overload must give the same path as the narrow one.
    EXPECT_EQ(ProgramFolders::folderW(c.folder, Convert::UTF8ToUTF16(c.subPath)),
              Convert::UTF8ToUTF16(c.expected))
        << static_cast<int>(c.folder);
  }

  struct Alias {
    std::string path;
    std::string expected;
  };
  // The program's own aliases expand to the table entries. Text right after an alias, even without
  // a separator as in ${USERAPPDATADIR}x, is appended directly, and the result ends in a
  // separator.
  const Alias aliases[] = {
      {"${COMMONAPPDATADIR}", common + "\\Morvik\\Data\\"},
      {"${USERAPPDATADIR}x", user + "x\\"},
      {"${DOCUMENTSDIR}", documents + "\\"},
      {"${COMMONSUPPORTDIR}\\Templates", common + "\\Morvik\\Data\\Support\\Templates\\"},
  };
  for (const Alias& a : aliases) {
    SCOPED_TRACE(a.path);
    std::string narrow = a.path;
    // The call answers true here because the path contains braces.
    EXPECT_TRUE(ProgramFolders::decodeFolderAlias(narrow));
    EXPECT_EQ(narrow, a.expected);
    std::wstring wide = Convert::UTF8ToUTF16(a.path);
    EXPECT_TRUE(ProgramFolders::decodeFolderAlias(wide));
    EXPECT_EQ(wide, Convert::UTF8ToUTF16(a.expected));
  }

  // The tables are filled once: later registry changes do not reach them.
  ASSERT_TRUE(Registry::WriteString(HKEY_LOCAL_MACHINE, key, "COMMONAPPDATADIR", "C:\\Other"));
  // Calling the initializer again does not reread the registry, so the earlier common folder
  // stays.
  ProgramFolders::initalize_folders();
  EXPECT_EQ(ProgramFolders::folderA(Folders::CommonAppData, ""), common + "\\Morvik\\Data\\");
}

TEST_F(FoldersTest, AliasesExpandOnlyAtTheStart) {
  const std::string common = ProgramFolders::getCommonAppDataDir();
  const std::string user = ProgramFolders::getUserAppDataDir();
  ASSERT_FALSE(common.empty());
  ASSERT_FALSE(user.empty());
  struct Case {
    std::string path;
    std::string expected;
    bool hadBrace;
  };
  // Unknown, lower-case or unset aliases disappear and leave the rest of the path. An alias that
  // does not start the path stays as text. A stray } stays and is followed by a separator, so
  // C:\\a}b becomes C:\\a}\\b\\. An empty path becomes a single separator.
  const Case cases[] = {
      {"C:\\Data", "C:\\Data\\", false},
      {"C:\\Data\\", "C:\\Data\\", false},
      {"", "\\", false},
      {"${OTHER}\\a", "\\a\\", true},
      {"${INSTALLDIR}\\x", "\\x\\", true},
      {"${DRAWINGDIR}", "\\", true},
      {"${SYSCOMMONAPPDATADIR}\\Morvik", common + "\\Morvik\\", true},
      {"${SYSUSERAPPDATADIR}", user + "\\", true},
      {"${syscommonappdatadir}\\x", "\\x\\", true},
      {"x${SYSCOMMONAPPDATADIR}\\y", "x${SYSCOMMONAPPDATADIR}\\y\\", true},
      {"C:\\a}b", "C:\\a}\\b\\", true},
      {"${SYSUSERAPPDATADIR}}\\z", user + "\\}\\z\\", true},
  };
  for (const Case& c : cases) {
    std::string narrow = c.path;
    // The answer reports whether the path held a brace at all, not whether anything was expanded.
    EXPECT_EQ(ProgramFolders::decodeFolderAlias(narrow), c.hadBrace) << c.path;
    EXPECT_EQ(narrow, c.expected) << c.path;
    std::wstring wide = Convert::UTF8ToUTF16(c.path);
    EXPECT_EQ(ProgramFolders::decodeFolderAlias(wide), c.hadBrace) << c.path;
    EXPECT_EQ(wide, Convert::UTF8ToUTF16(c.expected)) << c.path;
  }
}

TEST_F(FoldersTest, ProgramUserFolders) {
  // The program user folder is the user application data folder plus a fixed program subfolder,
  // ending in a separator.
  const std::string programUser = ProgramFolders::getUserAppDataDir() + "\\morvik\\TessaroQV2025_SE\\";
  EXPECT_EQ(ProgramFolders::getProgramUserDir(), programUser);
  // _tempFolderName is appended to the program user folder. When it is empty, the temporary folder
  // is the program user folder itself.
  ProgramFolders::_tempFolderName = "";
  EXPECT_EQ(ProgramFolders::getProgramUserTempDir(), programUser);
  ProgramFolders::_tempFolderName = "Temp";
  EXPECT_EQ(ProgramFolders::getProgramUserTempDir(), programUser + "Temp\\");
  // A trailing separator in the name is not doubled.
  ProgramFolders::_tempFolderName = "Temp\\";
  EXPECT_EQ(ProgramFolders::getProgramUserTempDir(), programUser + "Temp\\");
  // Cleared again so that later tests in this process start from an empty name.
  ProgramFolders::_tempFolderName.clear();
}

TEST_F(FoldersTest, ExeDirComesFromTheApplicationPaths) {
  const char* appPaths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
  // nullptr looks up the program's own entry under App Paths. Before anything is registered, that
  // gives an empty text.
  EXPECT_EQ(ProgramFolders::getExeDir(nullptr), "");
  EXPECT_EQ(ProgramFolders::getExeDirW(nullptr), L"");
  ASSERT_TRUE(Registry::WriteString(HKEY_LOCAL_MACHINE,
                                    (std::string(appPaths) + "TessaroQV2025_SE.exe").c_str(), "Path",
                                    "C:\\Program Files\\Morvik\\"));
  ASSERT_TRUE(Registry::WriteString(HKEY_LOCAL_MACHINE, (std::string(appPaths) + "other.exe").c_str(),
                                    "Path", "D:\\Other"));
  // The stored Path comes back as written, trailing separator included, while D:\\Other below gets
  // none added.
  EXPECT_EQ(ProgramFolders::getExeDir(nullptr), "C:\\Program Files\\Morvik\\");
  EXPECT_EQ(ProgramFolders::getExeDirW(nullptr), L"C:\\Program Files\\Morvik\\");
  // The executable name is matched regardless of case: OTHER.EXE finds the entry written as
  // other.exe.
  EXPECT_EQ(ProgramFolders::getExeDir("OTHER.EXE"), "D:\\Other");
  EXPECT_EQ(ProgramFolders::getExeDirW(L"other.exe"), L"D:\\Other");
  // A failed lookup after a successful one gives an empty text, not the earlier path.
  EXPECT_EQ(ProgramFolders::getExeDir("missing.exe"), "");
  EXPECT_EQ(ProgramFolders::getExeDirW(L"missing.exe"), L"");
}

}  // namespace
