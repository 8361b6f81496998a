/*
 * Exercises the File wildcard operations (enumerate_files, delete_files, move_files and
 * copy_files), plus create_unique_countered_name and the create_directory pair. The FileSet
 * fixture builds the same small tree in a fresh TempDir for each test. It keeps the folder's text
 * with a trailing '\', so every pattern is written as that folder plus a bare name pattern. Its
 * enumerate helper runs one enumeration, strips the prefix from each reported path and checks that
 * the returned count equals the number of names seen. Paths use '\' as separator on every
 * platform, as the library takes them.
 */
#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "test_paths.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;
using namespace typesdll_test;
namespace fs = std::filesystem;

// a.txt, B.TXT, plan.pro, plan.bak, README, sub\c.txt, sub\deep\d.txt, sub\plan.pro
class FileSet : public ::testing::Test {
protected:
  // Each file's content is its own name, so a copy can be checked by reading it back, as the copy
  // tests do with a.txt.
  void SetUp() override {
    for (const char* name : {"a.txt", "B.TXT", "plan.pro", "plan.bak", "README"}) {
      writeBytes(dir / name, name);
    }
    fs::create_directories(dir / "sub" / "deep");
    writeBytes(dir / "sub" / "c.txt", "c");
    writeBytes(dir / "sub" / "deep" / "d.txt", "d");
    writeBytes(dir / "sub" / "plan.pro", "sub plan");
    // The trailing '\' lets tests append a bare pattern such as "*.txt" directly.
    folder = pathText(dir.path()) + "\\";
  }

  // Names relative to the test folder, with '\' separators.
  std::set<std::string> enumerate(const std::string& pattern, bool recursive, File::eFiles kind) {
    // A set makes the comparison ignore the order in which names are reported; a name reported
    // twice would make the count check at the end unequal.
    std::set<std::string> seen;
    const int count = File::enumerate_files(
        folder + pattern,
        [&](const std::string& path) {
          // Every reported path must be the full path under the pattern's folder, not a bare name.
          EXPECT_TRUE(path.starts_with(folder)) << path;
          seen.insert(path.substr(folder.size()));
          return true;
        },
        recursive, kind);
    // Every callback here answers true, so the returned count must match the number of names
    // reported.
    EXPECT_EQ(count, static_cast<int>(seen.size()));
    return seen;
  }

  // Fresh for each test, so tests that delete or move files leave the next test's tree whole.
  TempDir dir;
  std::string folder;
};

TEST_F(FileSet, EnumerateFiltersByNameAndExtension) {
  using Names = std::set<std::string>;
  struct Case {
    const char* pattern;
    bool recursive;
    File::eFiles kind;
    Names expected;
  };
  // Matching ignores case (*.TXT finds a.txt). "*" matches only names without an extension, while
  // "*.*" matches every name. Recursion adds paths from subfolders, written relative with '\'.
  // Folders are reported only when the kind asks for them, and sub\deep only when recursive.
  const Case cases[] = {
      {"*.txt", false, File::Files, {"a.txt", "B.TXT"}},
      {"*.TXT", true, File::Files, {"a.txt", "B.TXT", "sub\\c.txt", "sub\\deep\\d.txt"}},
      {"plan.*", false, File::Files, {"plan.pro", "plan.bak"}},
      {"PLAN.PRO", true, File::Files, {"plan.pro", "sub\\plan.pro"}},
      {"*", false, File::FoldersAndFiles, {"README", "sub"}},  // no extension only
      {"*.*", false, File::Folders, {"sub"}},
      {"*.*", true, File::Folders, {"sub", "sub\\deep"}},
      {"*.*", false, File::Files, {"a.txt", "B.TXT", "plan.pro", "plan.bak", "README"}},
      {"*.xyz", true, File::FoldersAndFiles, {}},
      {"pl*.pro", false, File::Files, {}},  // '*' stands only for a whole name
  };
  for (const Case& c : cases) {
    EXPECT_EQ(enumerate(c.pattern, c.recursive, c.kind), c.expected) << c.pattern;
  }
}

TEST_F(FileSet, EnumerateStopsWhenTheCallbackSaysSo) {
  int calls = 0;
  // The callback answers true, true, then false; the false answer stops the walk and that path is
  // not counted, so count is 2 while calls is 3.
  const int count = File::enumerate_files(
      folder + "*.*", [&calls](const std::string&) { return ++calls < 3; }, true, File::Files);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(count, 2);
}

TEST_F(FileSet, EnumerateWideAndMissingFolders) {
  std::vector<std::wstring> seen;
  const int count = File::enumerate_files(
      pathTextW(dir / "sub") + L"\\*.txt",
      [&seen](const std::wstring& path) {
        seen.push_back(path);
        return true;
      },
      false, File::Files);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], pathTextW(dir / "sub" / "c.txt"));
  // A null callback is accepted, and a folder that does not exist gives a count of 0.
  EXPECT_EQ(File::enumerate_files(folder + "missing\\*.*", nullptr, true, File::FoldersAndFiles),
            0);
  EXPECT_EQ(File::enumerate_files(std::string("Q:\\*.*"), nullptr, true, File::Files), 0);
}

TEST_F(FileSet, EnumerateReportsNamesInUtf8) {
  // The names are made from UTF-8 text on every platform (8-bit text would be ANSI on Windows).
  writeBytes(dir.path() / u8"\u00E9t\u00E9.txt", "x");
  // The callback receives the UTF-8 bytes of the name that was written from u8 text.
  const auto names = enumerate("*.txt", false, File::Files);
  EXPECT_TRUE(names.count("\xC3\xA9t\xC3\xA9.txt"));
  // The ANSI spelling of the pattern's folder reaches the same folder.
  fs::create_directory(dir.path() / u8"\u00FC");
  writeBytes(dir.path() / u8"\u00FC" / "x.txt", "x");
  EXPECT_EQ(File::enumerate_files(folder + "\xFC\\*.txt", nullptr, false, File::Files), 1);
}

// A pattern without a folder scans the current folder and names what it finds relative to it.
TEST_F(FileSet, PatternWithoutFolderScansTheCurrentFolder) {
  const fs::path before = fs::current_path();
  // The current folder belongs to the whole process; it is set back right after the last library
  // call and before any check.
  fs::current_path(dir.path());
  std::set<std::string> seen;
  const int count = File::enumerate_files(
      std::string("*.txt"),
      [&seen](const std::string& path) {
        seen.insert(path);
        return true;
      },
      true, File::Files);
  // Without a folder the wide call also reports names relative to the current folder; not
  // recursive, so sub\plan.pro is left out.
  std::vector<std::wstring> wide;
  File::enumerate_files(
      std::wstring(L"*.pro"),
      [&wide](const std::wstring& path) {
        wide.push_back(path);
        return true;
      },
      false, File::Files);
  // delete_files also takes a pattern without a folder; only plan.bak matches.
  const int deleted = File::delete_files(std::string("*.bak"));
  fs::current_path(before);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(seen, (std::set<std::string>{"a.txt", "B.TXT", "sub\\c.txt", "sub\\deep\\d.txt"}));
  EXPECT_EQ(wide, std::vector<std::wstring>{L"plan.pro"});
  EXPECT_EQ(deleted, 1);
  EXPECT_FALSE(fs::exists(dir / "plan.bak"));
}

TEST_F(FileSet, DeleteFilesHonoursThePattern) {
  // There are four .txt files, two of them in subfolders. delete_files walks subfolders but
  // removes files only, so sub\deep stays.
  EXPECT_EQ(File::delete_files(folder + "*.txt"), 4);
  EXPECT_FALSE(fs::exists(dir / "a.txt"));
  EXPECT_FALSE(fs::exists(dir / "sub" / "deep" / "d.txt"));
  EXPECT_TRUE(fs::exists(dir / "plan.pro"));
  EXPECT_TRUE(fs::exists(dir / "README"));
  EXPECT_TRUE(fs::exists(dir / "sub" / "deep"));
  // What remains is plan.pro, plan.bak, README and sub\plan.pro. The folders stay again, so a
  // third pass finds nothing.
  EXPECT_EQ(File::delete_files(pathTextW(dir.path()) + L"\\*.*"), 4);
  EXPECT_TRUE(fs::exists(dir / "sub" / "deep"));
  EXPECT_EQ(File::delete_files(folder + "*.*"), 0);
}

TEST_F(FileSet, MoveFilesFlattensIntoTheTarget) {
  TempDir target;
  std::vector<std::string> moved;
  // move_files does not keep subfolders: each match goes straight into the target, and the
  // callback receives the new path.
  const int count = File::move_files(folder + "*.pro", pathText(target.path()),
                                     [&moved](const std::string& path) { moved.push_back(path); });
  // Both plan.pro files go to the same name: the second move replaces the first.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(moved.size(), 2u);
  for (const std::string& path : moved) EXPECT_EQ(path, pathText(target, "plan.pro"));
  EXPECT_TRUE(fs::exists(target / "plan.pro"));
  EXPECT_FALSE(fs::exists(dir / "plan.pro"));
  EXPECT_FALSE(fs::exists(dir / "sub" / "plan.pro"));
  // A trailing '\' on the target is accepted; all four .txt files land flat, including d.txt from
  // sub\deep.
  EXPECT_EQ(File::move_files(folder + "*.txt", pathText(target.path()) + "\\", nullptr), 4);
  EXPECT_TRUE(fs::exists(target / "d.txt"));
  // A target folder that does not exist moves nothing and leaves the source in place.
  EXPECT_EQ(File::move_files(folder + "*.bak", pathText(target, "missing")), 0);
  EXPECT_TRUE(fs::exists(dir / "plan.bak"));
}

TEST_F(FileSet, CopyFilesKeepsSubfoldersAndHonoursThePattern) {
  TempDir target;
  // Unlike move_files, copy_files rebuilds subfolders under the target; the third argument false
  // lets existing files be replaced.
  EXPECT_EQ(File::copy_files(folder + "*.txt", pathText(target.path()), false), 4);
  EXPECT_EQ(readBytes(target / "a.txt"), "a.txt");
  EXPECT_EQ(readBytes(target / "sub" / "deep" / "d.txt"), "d");
  EXPECT_FALSE(fs::exists(target / "plan.pro"));
  EXPECT_TRUE(fs::exists(dir / "a.txt"));
  writeBytes(dir / "a.txt", "changed");
  // With true, files already in the target are kept and nothing is copied. The changed a.txt
  // reaches the target only with the next call, which passes false.
  EXPECT_EQ(File::copy_files(folder + "*.txt", pathText(target.path()), true), 0);
  EXPECT_EQ(readBytes(target / "a.txt"), "a.txt");
  EXPECT_EQ(File::copy_files(folder + "a.txt", pathText(target.path()), false), 1);
  EXPECT_EQ(readBytes(target / "a.txt"), "changed");
}

TEST_F(FileSet, CopyFilesCreatesTheTargetAndDoesNotCopyItsOwnCopies) {
  // The target lies inside the source tree and is created. The 8 copies are the five top-level
  // files and the three under sub; files created under sub\copy are not copied again.
  EXPECT_EQ(File::copy_files(folder + "*.*", folder + "sub\\copy", false), 8);
  EXPECT_TRUE(fs::exists(dir / "sub" / "copy" / "sub" / "deep" / "d.txt"));
  EXPECT_FALSE(fs::exists(dir / "sub" / "copy" / "sub" / "copy"));
}

TEST(UniqueName, NumberedCandidates) {
  TempDir dir;
  const std::string folder = pathText(dir.path()) + "\\";
  std::string name = folder + "plan.pro";
  // A name that does not exist yet comes back unchanged, with true.
  EXPECT_TRUE(File::create_unique_countered_name(name));
  EXPECT_EQ(name, folder + "plan.pro");  // free names stay

  writeBytes(dir / "plan.pro", "");
  // An existing name gets the counter "(1)" before the extension.
  EXPECT_TRUE(File::create_unique_countered_name(name));
  EXPECT_EQ(name, folder + "plan(1).pro");

  writeBytes(dir / "plan(1).pro", "");
  writeBytes(dir / "plan(3).pro", "");
  std::string numbered = folder + "plan(3).pro";
  std::vector<std::string> taken;
  // Starting from plan(3).pro, the bracketed counter is dropped and counting starts at 1. The
  // callback gets each candidate that is taken (here only plan(1).pro), and answering true moves
  // on to the next number, so plan(2).pro is chosen.
  EXPECT_TRUE(File::create_unique_countered_name(numbered, [&taken](const std::string& c) {
    taken.push_back(c);
    return true;
  }));
  EXPECT_EQ(numbered, folder + "plan(2).pro");
  EXPECT_EQ(taken, std::vector<std::string>{folder + "plan(1).pro"});

  std::string stopped = folder + "plan.pro";
  // Answering false stops the search: the call fails and the name is left as passed.
  EXPECT_FALSE(File::create_unique_countered_name(stopped, [](const std::string&) { return false; }));
  EXPECT_EQ(stopped, folder + "plan.pro");

  writeBytes(dir / "README", "");
  std::string bare = folder + "README";
  // Without an extension the counter is followed by a lone '.'.
  EXPECT_TRUE(File::create_unique_countered_name(bare));
  EXPECT_EQ(bare, folder + "README(1).");

  // A closing bracket without an opening one is part of the name.
  writeBytes(dir / "draft).txt", "");
  std::wstring unopened = pathTextW(dir / "draft).txt");
  EXPECT_TRUE(File::create_unique_countered_name(unopened));
  EXPECT_EQ(unopened, pathTextW(dir / "draft)(1).txt"));
}

TEST(UniqueName, BracesInNamesStayAsTheyAre) {
  TempDir dir;
  fs::create_directory(dir / "{0}{1}");
  writeBytes(dir / "{0}{1}" / "a{2}.txt", "");
  std::wstring name = pathTextW(dir / "{0}{1}" / "a{2}.txt");
  EXPECT_TRUE(File::create_unique_countered_name(name));
  EXPECT_EQ(name, pathTextW(dir / "{0}{1}" / "a{2}(1).txt"));
}

TEST(CreateDirectories, EveryMissingLevel) {
  TempDir dir;
  const std::string folder = pathText(dir.path()) + "\\";
  // create_directory makes one level only: it fails for an existing folder and when the parent is
  // missing.
  EXPECT_TRUE(File::create_directory(folder + "one"));
  EXPECT_FALSE(File::create_directory(folder + "one"));  // nothing created
  EXPECT_FALSE(File::create_directory(folder + "x\\y"));
  // create_directories makes every missing level and accepts a trailing '\'. It succeeds when all
  // levels already exist and fails when a file stands where a folder is needed.
  EXPECT_TRUE(File::create_directories(folder + "a\\b\\c"));
  EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
  EXPECT_TRUE(File::create_directories(pathTextW(dir / "w") + L"\\v\\"));
  EXPECT_TRUE(fs::is_directory(dir / "w" / "v"));
  EXPECT_TRUE(File::create_directories(folder + "a\\b"));  // already there
  writeBytes(dir / "file", "");
  EXPECT_FALSE(File::create_directories(folder + "file\\x\\y"));
}

}  // namespace
