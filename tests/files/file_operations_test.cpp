/*
 * Covers single-file operations in File: size, modification time and free space, version
 * comparison, backup naming and renaming, delete and rename. It also covers unix_rename_file's
 * target rules and copying with a fail-if-exists switch. Each test builds its files in a fresh
 * TempDir, and setModified pins modification times so timestamps can be compared exactly.
 */
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "test_paths.h"
#include "types/core/convert.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;
namespace Convert = TypesDll::Convert;
using namespace typesdll_test;
namespace fs = std::filesystem;

void setModified(const fs::path& file, long long secondsSinceEpoch) {
  // The seconds count is taken as system time and converted to the file clock, whose epoch may
  // differ, before last_write_time sets it.
  const auto stamp = std::chrono::file_clock::from_sys(std::chrono::sys_seconds(
      std::chrono::seconds(secondsSinceEpoch)));
  fs::last_write_time(file, stamp);
}

TEST(FileFacts, SizeAndLastModify) {
  TempDir dir;
  writeBytes(dir / "a.bin", std::string(1234, 'x'));
  setModified(dir / "a.bin", 1700000000);
  writeBytes(dir / "b.bin", "");
  setModified(dir / "b.bin", 1600000000);
  // Size and time come back the same for narrow and wide paths; a missing file gives 0 for both.
  EXPECT_EQ(File::get_size(pathText(dir, "a.bin")), 1234);
  EXPECT_EQ(File::get_size(pathTextW(dir / "a.bin")), 1234);
  EXPECT_EQ(File::get_size(pathText(dir, "missing")), 0);
  // get_last_modify answers seconds since the epoch, the same value setModified was given.
  EXPECT_EQ(File::get_last_modify(pathText(dir, "a.bin")), 1700000000);
  EXPECT_EQ(File::get_last_modify(pathTextW(dir / "b.bin")), 1600000000);
  EXPECT_EQ(File::get_last_modify(pathText(dir, "missing")), 0);
  EXPECT_TRUE(File::is_newer(pathText(dir, "a.bin"), pathText(dir, "b.bin")));
  EXPECT_FALSE(File::is_newer(pathText(dir, "b.bin"), pathText(dir, "a.bin")));
  // An existing file counts as newer than a missing one.
  EXPECT_TRUE(File::is_newer(pathText(dir, "b.bin"), pathText(dir, "missing")));
}

TEST(FileFacts, FreeSpaceOfTheVolume) {
  TempDir dir;
  unsigned long long caller = 0;
  unsigned long long total = 0;
  unsigned long long totalFree = 0;
  // The space available to the caller is at most the total free space, which is at most the
  // volume's total.
  EXPECT_TRUE(File::getFreeSpace(pathText(dir.path()), caller, total, totalFree));
  EXPECT_GT(total, 0u);
  EXPECT_LE(caller, totalFree);
  EXPECT_LE(totalFree, total);
  // A path through a missing folder fails, and so does a 1024-character name.
  EXPECT_FALSE(File::getFreeSpace(pathText(dir, "missing\\x"), caller, total, totalFree));
  EXPECT_FALSE(File::getFreeSpace(std::string(1024, 'a'), caller, total, totalFree));
}

TEST(RequestedVersion, EachPositionOnItsOwn) {
  struct Case {
    const char* first;
    const char* second;
    bool expected;
  };
  // The cases expect true when no position of first is greater than the same position of second,
  // each position judged alone. So 1.5 fails against 2.0 because 5 is greater than 0, even though
  // 1 is less than 2. 10.0 against 9.9 fails, so positions compare as numbers, not text. Positions
  // beyond the shorter list do not count, x does not fail the check, and two empty texts pass.
  const Case cases[] = {
      {"1.2.3", "1.2.4", true}, {"1.2.3", "1.1.9", false}, {"1.5", "2.0", false},
      {"1.2", "1.2.0.7", true}, {"1.2.3.4", "1.2", true},  {"x.2", "0.2", true},
      {"", "", true},           {"10.0", "9.9", false},    {"3", "3", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(File::is_requested_version(c.first, c.second), c.expected)
        << c.first << " / " << c.second;
  }
}

TEST(BackupName, CutTwoCharactersAfterTheExtensionDot) {
  struct Case {
    const char* path;
    const char* expected;
  };
  // At most two extension characters are kept and a '$' is appended, so plan.pro becomes plan.pr$
  // and a.x becomes a.x$. With no dot in the file name itself, the path comes back unchanged.
  const Case cases[] = {
      {"plan.pro", "plan.pr$"},
      {"a.xml", "a.xm$"},
      {"C:\\x\\model.pro", "C:\\x\\model.pr$"},
      {"a.x", "a.x$"},  // a short extension still gives a different name
      {"a.", "a.$"},
      {"noextension", "noextension"},
      {"C:\\a.d\\file", "C:\\a.d\\file"},  // the '.' of a folder is no extension
  };
  for (const Case& c : cases) {
    EXPECT_EQ(File::makeBackupFileName(std::string(c.path)), c.expected) << c.path;
    const std::string narrow = c.expected;
    const std::string source = c.path;
    // The wide overload gets the same cases widened character by character, which works because
    // they are plain ASCII.
    EXPECT_EQ(File::makeBackupFileName(std::wstring(source.begin(), source.end())),
              std::wstring(narrow.begin(), narrow.end()));
  }
}

TEST(BackupFile, RenamesAnExistingFile) {
  TempDir dir;
  writeBytes(dir / "plan.pro", "content");
  // The file is renamed to its backup name, and that name is returned.
  EXPECT_EQ(File::create_backup_file(pathText(dir, "plan.pro")), pathText(dir, "plan.pr$"));
  EXPECT_FALSE(fs::exists(dir / "plan.pro"));
  EXPECT_EQ(readBytes(dir / "plan.pr$"), "content");
  // The next backup replaces the previous one.
  writeBytes(dir / "plan.pro", "newer");
  EXPECT_EQ(File::create_backup_file(pathTextW(dir / "plan.pro")), pathTextW(dir / "plan.pr$"));
  EXPECT_EQ(readBytes(dir / "plan.pr$"), "newer");
  // A missing file is not backed up; the path comes back as given.
  EXPECT_EQ(File::create_backup_file(pathText(dir, "missing.pro")), pathText(dir, "missing.pro"));
}

TEST(DeleteFile, FilesOnly) {
  TempDir dir;
  writeBytes(dir / "a.txt", "x");
  fs::create_directory(dir / "sub");
  EXPECT_TRUE(File::delete_file(pathText(dir, "a.txt")));
  EXPECT_FALSE(fs::exists(dir / "a.txt"));
  EXPECT_FALSE(File::delete_file(pathText(dir, "a.txt")));
  // A folder is not deleted.
  EXPECT_FALSE(File::delete_file(pathTextW(dir / "sub")));
  EXPECT_TRUE(fs::exists(dir / "sub"));
}

TEST(RenameFile, ReplacesAndReportsErrors) {
  TempDir dir;
  writeBytes(dir / "a", "A");
  writeBytes(dir / "b", "B");
  // An existing target is replaced.
  EXPECT_TRUE(File::rename_file(pathText(dir, "a"), pathText(dir, "b")));
  EXPECT_EQ(readBytes(dir / "b"), "A");
  EXPECT_FALSE(File::rename_file(pathText(dir, "a"), pathText(dir, "c")));
  // A missing target folder makes the rename fail, and the source stays.
  EXPECT_FALSE(File::rename_file(pathTextW(dir / "b"), pathTextW(dir / "no" / "c")));
  EXPECT_TRUE(fs::exists(dir / "b"));
}

TEST(UnixRename, TargetNameRules) {
  struct Case {
    const char* source;
    const char* target;  // relative to the folder unless it has no '\'
    bool targetHasFolder;
    const char* result;
  };
  // A target without '\' is placed in the source's folder. A target with no extension takes the
  // source's, and a trailing dot does not give a second dot. For a target with a folder part,
  // missing folders are created.
  const Case cases[] = {
      {"x.txt", "y", false, "y.txt"},          // the source's folder and extension
      {"x.txt", "y.", false, "y.txt"},         // no second dot
      {"x.txt", "y.dat", false, "y.dat"},      // the target keeps its own extension
      {"x", "y", false, "y"},                  // nothing to add
      {"x.txt", "sub\\y", true, "sub\\y.txt"},  // a missing folder is created
  };
  for (const bool wide : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.target) + (wide ? " (wide)" : ""));
      TempDir dir;
      writeBytes(dir / c.source, "S");
      const std::string folder = pathText(dir.path()) + "\\";
      // Only the folder case gets a full path; the others pass the bare target name.
      const std::string target = c.targetHasFolder ? folder + c.target : std::string(c.target);
      if (wide) {
        EXPECT_TRUE(File::unix_rename_file(Convert::UTF8ToUTF16(folder + c.source),
                                           Convert::UTF8ToUTF16(target)));
      } else {
        EXPECT_TRUE(File::unix_rename_file(folder + c.source, target));
      }
      EXPECT_FALSE(fs::exists(dir / c.source));
      std::string result = c.result;
      // The table writes '\', but the read-back goes through std::filesystem, which on POSIX needs
      // '/' and on Windows accepts it.
      for (char& ch : result) {
        if (ch == '\\') ch = '/';
      }
      EXPECT_EQ(readBytes(dir / result), "S");
    }
  }
}

TEST(UnixRename, ReplacesAnExistingTargetAndKeepsItOnFailure) {
  TempDir dir;
  writeBytes(dir / "x.txt", "new");
  writeBytes(dir / "y.txt", "old");
  const std::string folder = pathText(dir.path()) + "\\";
  EXPECT_TRUE(File::unix_rename_file(folder + "x.txt", folder + "y.txt"));
  EXPECT_EQ(readBytes(dir / "y.txt"), "new");

  // A missing source is no failure and touches nothing.
  EXPECT_TRUE(File::unix_rename_file(folder + "missing.txt", folder + "y.txt"));
  EXPECT_EQ(readBytes(dir / "y.txt"), "new");
  // Equal ignoring case: nothing to do.
  EXPECT_TRUE(File::unix_rename_file(folder + "y.txt", folder + "Y.TXT"));
  EXPECT_EQ(readBytes(dir / "y.txt"), "new");

  // A rename that cannot be done leaves the target as it was.
  fs::create_directory(dir / "full.txt");
  writeBytes(dir / "full.txt" / "inside", "i");
  // A folder in the target's place is not replaced: the call fails and both sides stay.
  EXPECT_FALSE(File::unix_rename_file(folder + "y.txt", folder + "full.txt"));
  EXPECT_EQ(readBytes(dir / "full.txt" / "inside"), "i");
  EXPECT_EQ(readBytes(dir / "y.txt"), "new");
  EXPECT_TRUE(File::unix_rename_file(pathTextW(dir / "y.txt"), pathTextW(dir / "z.txt")));
  EXPECT_EQ(readBytes(dir / "z.txt"), "new");
}

TEST(CopyFile, FailIfExists) {
  TempDir dir;
  writeBytes(dir / "a", "A");
  writeBytes(dir / "b", "B");
  // With fail-if-exists true an existing target is kept and the copy fails; with false it is
  // overwritten.
  EXPECT_FALSE(File::copy_file_with_deadlock_check(pathText(dir, "a"), pathText(dir, "b"), true));
  EXPECT_EQ(readBytes(dir / "b"), "B");
  EXPECT_TRUE(File::copy_file_with_deadlock_check(pathText(dir, "a"), pathText(dir, "b"), false));
  EXPECT_EQ(readBytes(dir / "b"), "A");
  EXPECT_TRUE(File::copy_file_with_deadlock_check(pathText(dir, "a"), pathText(dir, "c"), true, 3));
  EXPECT_EQ(readBytes(dir / "c"), "A");
  EXPECT_FALSE(File::copy_file_with_deadlock_check(pathText(dir, "missing"), pathText(dir, "d"),
                                                   false));
  EXPECT_FALSE(fs::exists(dir / "d"));
  // A file copied onto itself is not emptied.
  EXPECT_FALSE(File::copy_file_with_deadlock_check(pathText(dir, "a"), pathText(dir, "a"), false));
  EXPECT_EQ(readBytes(dir / "a"), "A");
}

}  // namespace
