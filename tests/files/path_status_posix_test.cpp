// Existence, roots and network tests where the library's path text meets a POSIX file system.
#include <cstdlib>

#include <gtest/gtest.h>

#include "test_paths.h"
#include "types/files/native_path.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;
using namespace typesdll_test;

// Converting to native text turns every '\' into '/' and leaves spaces alone. Converting back
// turns every '/' into '\', and the wide result carries the two UTF-8 bytes as one wide character.
TEST(NativePath, SeparatorsAreTurnedBothWays) {
  EXPECT_EQ(TypesDll::pathTextToNative(std::string("\\tmp\\a b\\c.txt")), "/tmp/a b/c.txt");
  EXPECT_EQ(TypesDll::pathTextToNative(std::wstring(L"rel\\x")), "rel/x");
  EXPECT_EQ(TypesDll::nativeToPathText("/tmp/a/b"), "\\tmp\\a\\b");
  EXPECT_EQ(TypesDll::nativeToPathTextW("/tmp/\xC3\xA9"), L"\\tmp\\\u00E9");
}

TEST(NativePath, BothReadingsOfAnEightBitNameReachTheSameFile) {
  // "é" as ANSI (one byte E9) and as UTF-8 (C3 A9) are the same native UTF-8 name.
  EXPECT_EQ(TypesDll::pathTextToNative(std::string("\\d\\\xE9")), "/d/\xC3\xA9");
  EXPECT_EQ(TypesDll::pathTextToNative(std::string("\\d\\\xC3\xA9")), "/d/\xC3\xA9");
  // The wide spelling reaches the same native bytes, so all three inputs name one file.
  EXPECT_EQ(TypesDll::pathTextToNative(std::wstring(L"\\d\\\u00E9")), "/d/\xC3\xA9");
}

// Text with a drive letter, a bare drive, or a zero byte inside has no POSIX form, and the
// conversion answers with an empty string.
TEST(NativePath, TextWithoutNativeEquivalentNamesNothing) {
  EXPECT_TRUE(TypesDll::pathTextToNative(std::string("C:\\x")).empty());
  EXPECT_TRUE(TypesDll::pathTextToNative(std::wstring(L"z:")).empty());
  // The explicit length of 3 keeps the zero inside the string; a plain literal would end at it.
  EXPECT_TRUE(TypesDll::pathTextToNative(std::string("a\0b", 3)).empty());
}

TEST(PathStatus, ExistsForFilesAndFoldersInBothWidths) {
  TempDir dir;
  writeBytes(dir / "a.txt", "x");
  EXPECT_TRUE(File::is_exists(pathText(dir, "a.txt")));
  EXPECT_TRUE(File::is_exists(pathTextW(dir / "a.txt")));
  // The temporary folder itself counts as existing, so is_exists answers for folders as well as
  // files.
  EXPECT_TRUE(File::is_exists(pathText(dir.path())));
  EXPECT_FALSE(File::is_exists(pathText(dir, "missing.txt")));
  EXPECT_FALSE(File::is_exists(pathTextW(dir / "missing.txt")));
  // Empty text is reported as missing.
  EXPECT_FALSE(File::is_exists(std::string()));
  EXPECT_TRUE(File::is_directory(pathText(dir.path())));
  EXPECT_TRUE(File::is_directory(pathTextW(dir.path())));
  EXPECT_FALSE(File::is_directory(pathText(dir, "a.txt")));
}

TEST(PathStatus, AnsiAndUtf8ReadingsOfOneName) {
  TempDir dir;
  writeBytes(dir / "\xC3\xA9t\xC3\xA9.txt", "x");  // "été.txt" in native UTF-8
  std::filesystem::create_directory(dir / "\xC3\xBC");  // folder "ü"
  // The appended backslash gives the library-style folder prefix that the eight-bit names are
  // added to.
  const std::string folder = pathText(dir.path()) + "\\";
  EXPECT_TRUE(File::is_exists(folder + "\xE9t\xE9.txt"));          // ANSI
  EXPECT_TRUE(File::is_exists(folder + "\xC3\xA9t\xC3\xA9.txt"));  // UTF-8
  // The folder answers to its one-byte name and to its two-byte UTF-8 name alike.
  EXPECT_TRUE(File::is_directory(folder + "\xFC"));
  EXPECT_TRUE(File::is_directory(folder + "\xC3\xBC"));
  // get_size uses the same lookup, so both spellings report the one-byte file.
  EXPECT_EQ(File::get_size(folder + "\xE9t\xE9.txt"), 1);
  EXPECT_EQ(File::get_size(folder + "\xC3\xA9t\xC3\xA9.txt"), 1);

  // Text that reads as ANSI "Ã©" finds that file first.
  writeBytes(dir / "\xC3\x83\xC2\xA9", "ansi");
  EXPECT_TRUE(File::is_exists(folder + "\xC3\xA9"));
}

TEST(PathStatus, ExistsStatusTellsWhatIsMissing) {
  TempDir dir;
  writeBytes(dir / "a.txt", "x");
  const std::string folder = pathText(dir.path()) + "\\";
  EXPECT_EQ(File::get_exists_status(folder + "a.txt"), File::Exists);
  EXPECT_EQ(File::get_exists_status(folder + "b.txt"), File::FileMissing);
  // A missing folder in the middle is told apart from a missing last name.
  EXPECT_EQ(File::get_exists_status(folder + "no\\b.txt"), File::FolderMissing);
  // Drive letters do not exist here.
  EXPECT_EQ(File::get_exists_status(std::string("Q:\\x\\y.txt")), File::RootMissing);
  EXPECT_EQ(File::get_exists_status(std::wstring(L"Q:\\x\\y.txt")), File::RootMissing);
  // An unreachable UNC server is reported as a missing root, like a drive letter.
  EXPECT_EQ(File::get_exists_status(std::string("\\\\nosuchserver\\share\\x")), File::RootMissing);
  // The wide form gives the same answer as the eight-bit one for a file missing from an existing
  // folder.
  EXPECT_EQ(File::get_exists_status(pathTextW(dir / "b.txt")), File::FileMissing);
}

TEST(PathStatus, LongPathsWorkAndOverlongOnesAnswerNotFound) {
  TempDir dir;
  const std::string sub(120, 'd');
  std::filesystem::create_directory(dir / sub);
  const std::string folder = pathText(dir / sub) + "\\";
  // The folder must be short enough that both test lengths can be reached by adding a file name.
  ASSERT_LT(folder.size(), 250u);
  // Both 259 and 260 characters work here, so the 260 limit of is_path_length_valid does not gate
  // these calls.
  for (const std::size_t length : {259u, 260u}) {
    const std::string path = folder + std::string(length - folder.size(), 'n');
    ASSERT_EQ(path.size(), length);
    EXPECT_TRUE(File::save_to_file(path, std::string("long"), true)) << length;
    EXPECT_TRUE(File::is_exists(path)) << length;
    EXPECT_EQ(File::get_size(path), 4);
  }
  // An overlong path is treated as absent: is_exists is false, the status is FileMissing, and both
  // save and load fail.
  const std::string overlong = folder + std::string(4096 - folder.size(), 'n');
  EXPECT_FALSE(File::is_exists(overlong));
  EXPECT_EQ(File::get_exists_status(overlong), File::FileMissing);
  EXPECT_FALSE(File::save_to_file(overlong, std::string("x"), true));
  std::string text;
  EXPECT_FALSE(File::load_file(overlong, text));
  // A zero byte inside makes the text unconvertible, so it names nothing.
  EXPECT_FALSE(File::is_exists(folder + std::string("a\0b", 3)));
  EXPECT_FALSE(File::save_to_file(pathText(dir.path()) + std::string("\\a\0b", 4), text, true));
  // This checks that save_to_file did not write to the prefix before the zero.
  EXPECT_FALSE(std::filesystem::exists(dir / "a"));  // never cut short at the zero
  EXPECT_FALSE(File::is_exists(folder + "\xFF\xFE\x80"));
}

TEST(PathStatus, NetworkPaths) {
  EXPECT_TRUE(File::is_file_on_network(std::string("\\\\srv\\share\\x"), false));
  EXPECT_TRUE(File::is_network_path(std::wstring(L"\\\\srv\\x"), false));
  // Text shorter than three characters is never a network path, even when it is all backslashes.
  EXPECT_FALSE(File::is_file_on_network(std::string("\\\\"), false));  // shorter than 3
  // The member form asks about the text held by the File.
  EXPECT_TRUE(File("\\\\srv\\x").is_network_path(false));
  TempDir dir;
  // When the second argument is true, paths under the OneDrive folder also count as network paths;
  // false leaves only UNC text.
  EXPECT_FALSE(File::is_file_on_network(pathText(dir.path()), false));
  // Drive-letter text is not a network path on POSIX.
  EXPECT_FALSE(File::is_file_on_network(std::string("C:\\x"), false));
}

// The OneDrive folder is found once per process; each test runs in a process of its own.
TEST(PathStatus, OneDriveFolderFromTheEnvironment) {
  ::setenv("OneDrive", "/home/me/OneDrive", 1);
  // Lower-case text matches the mixed-case variable, so the match ignores case.
  EXPECT_TRUE(File::is_file_on_one_drive(std::string("\\home\\me\\onedrive\\plan.pro")));
  EXPECT_TRUE(File::is_file_on_one_drive(std::wstring(L"\\home\\me\\OneDrive\\plan.pro")));
  EXPECT_FALSE(File::is_file_on_one_drive(std::string("\\home\\me\\plan.pro")));
  // With true, a file under the OneDrive folder counts as on the network; the next line shows that
  // false does not.
  EXPECT_TRUE(File::is_file_on_network(std::string("\\home\\me\\OneDrive\\x"), true));
  EXPECT_FALSE(File::is_file_on_network(std::string("\\home\\me\\OneDrive\\x"), false));
  // Found once per process: a later change of the variable is not seen.
  ::setenv("OneDrive", "/elsewhere", 1);
  EXPECT_TRUE(File::is_file_on_one_drive(std::string("\\home\\me\\OneDrive\\x")));
}

TEST(PathStatus, OneDriveFolderInTheProfileWithoutTheVariable) {
  ::unsetenv("OneDrive");
  ::setenv("HOME", "/home/you", 1);
  // Without the OneDrive variable, the folder is HOME followed by "OneDrive".
  EXPECT_TRUE(File::is_file_on_one_drive(std::string("\\home\\you\\OneDrive\\a")));
  EXPECT_FALSE(File::is_file_on_one_drive(std::string("\\home\\you\\a")));
}

TEST(PathStatus, OverlongOneDriveVariableGivesWayToTheProfile) {
  ::setenv("OneDrive", ("/" + std::string(300, 'o')).c_str(), 1);
  ::setenv("HOME", "/home/you", 1);
  // The variable of 301 characters is set aside, and the HOME-based folder is used instead.
  EXPECT_TRUE(File::is_file_on_one_drive(std::wstring(L"\\home\\you\\OneDrive\\a")));
  // The overlong folder itself then matches nothing.
  EXPECT_FALSE(File::is_file_on_one_drive(std::wstring(L"\\" + std::wstring(300, L'o') + L"\\a")));
}

TEST(PathStatus, NothingIsOnOneDriveWithoutTheVariableOrAProfile) {
  ::unsetenv("OneDrive");
  ::unsetenv("HOME");
  // With neither variable set, no folder is known, so even a root folder named OneDrive does not
  // match.
  EXPECT_FALSE(File::is_file_on_one_drive(std::string("\\OneDrive\\a")));
  EXPECT_FALSE(File::is_file_on_one_drive(std::wstring(L"\\OneDrive\\a")));
  // Nor does such a path count for is_file_on_network with OneDrive included.
  EXPECT_FALSE(File::is_file_on_network(std::string("\\OneDrive\\a"), true));
}

}  // namespace
