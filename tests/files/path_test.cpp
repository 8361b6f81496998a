/*
 * Checks File's text-only path operations, with no file system involved: building paths up and
 * cutting them down, splitting out names, extensions and roots, telling absolute from relative,
 * the length limit and folder containment. Equality and ordering ignore case, so set and map keys
 * that differ only in case collapse into one. Most checks run from tables. Each static function is
 * asked the same question in narrow and wide text, with the wide text made by widening ASCII byte
 * by byte.
 */
#include "types/files/path.h"

#include <gtest/gtest.h>

#include <compare>
#include <map>
#include <set>
#include <string>

namespace {

using TypesDll::File;

TEST(PathEditing, AppendPutsExactlyOneSeparatorBetween) {
  struct Case {
    const char* value;
    const char* name;
    const char* expected;
  };
  // A separator is added only where neither side has one, and one of the two is dropped where both
  // do. An empty left side takes the name as it is, while an empty name still leaves a trailing
  // backslash on "a".
  const Case cases[] = {
      {"C:\\a", "b", "C:\\a\\b"},   {"C:\\a\\", "\\b", "C:\\a\\b"}, {"", "b", "b"},
      {"C:\\a\\", "b", "C:\\a\\b"}, {"C:\\a", "\\b", "C:\\a\\b"},   {"a", "", "a\\"},
  };
  for (const Case& c : cases) {
    File value(c.value);
    value.append_folder_or_file_name(File(c.name));
    EXPECT_EQ(static_cast<std::string>(value), c.expected) << c.value << " + " << c.name;
  }
}

TEST(PathEditing, InsertIsTheMirrorOfAppend) {
  struct Case {
    const char* value;
    const char* prefix;
    const char* expected;
  };
  // The prefix goes in front. Unlike append, an empty value gives the prefix with no trailing
  // separator.
  const Case cases[] = {
      {"b", "C:\\a", "C:\\a\\b"},
      {"\\b", "C:\\a\\", "C:\\a\\b"},
      {"", "C:\\a", "C:\\a"},
      {"\\b", "C:\\a", "C:\\a\\b"},
  };
  for (const Case& c : cases) {
    File value(c.value);
    value.insert_folder_or_file_name(File(c.prefix));
    EXPECT_EQ(static_cast<std::string>(value), c.expected) << c.prefix << " + " << c.value;
  }
}

TEST(PathEditing, SlashesAndLastNames) {
  File a("");
  a.add_slash_to_path();
  // An empty path becomes a lone backslash; the comparison here goes through operator== with a
  // std::string.
  EXPECT_EQ(a, std::string("\\"));
  File b("x\\");
  b.add_slash_to_path();
  // add_slash_to_path leaves a path that already ends in '\' unchanged.
  EXPECT_EQ(static_cast<std::string>(b), "x\\");
  File c("");
  c.insert_slash_to_path();
  EXPECT_EQ(static_cast<std::string>(c), "\\");
  File d("x");
  d.insert_slash_to_path();
  EXPECT_EQ(static_cast<std::string>(d), "\\x");
  File e("x\\\\");
  // Only one of the two trailing separators is removed.
  e.cut_last_slash_from_path();
  EXPECT_EQ(static_cast<std::string>(e), "x\\");

  // A trailing separator is ignored when the last name is cut, and the result keeps the separator
  // in front of the removed name.
  for (const char* text : {"C:\\a\\b\\", "C:\\a\\b"}) {
    File f(text);
    f.cut_last_folder_or_file_name();
    EXPECT_EQ(static_cast<std::string>(f), "C:\\a\\") << text;
  }
  File g("name");
  g.cut_last_folder_or_file_name();
  // A name with no separator is left whole rather than emptied.
  EXPECT_EQ(static_cast<std::string>(g), "name");
}

TEST(PathEditing, CutExtensionOnlyInTheFileName) {
  struct Case {
    const char* path;
    const char* expected;
  };
  // Only a '.' after the last separator counts. The folder "a.d" keeps its dot, only the last of
  // two extensions goes, and a lone trailing dot is dropped.
  const Case cases[] = {
      {"C:\\a.d\\file", "C:\\a.d\\file"},
      {"C:\\a\\file.tar.gz", "C:\\a\\file.tar"},
      {"file.txt", "file"},
      {"file.", "file"},
      {"", ""},
  };
  for (const Case& c : cases) {
    File member(c.path);
    // The member's result is read as text here, while the static forms change the string passed to
    // them.
    EXPECT_EQ(static_cast<std::string>(member.cut_extension()), c.expected) << c.path;
    std::string narrow = c.path;
    File::cut_extension(narrow);
    EXPECT_EQ(narrow, c.expected);
    // The expected wide text is the narrow result widened byte by byte, which is right only
    // because every case is ASCII.
    std::wstring wide(narrow.begin(), narrow.end());
    std::string original = c.path;
    std::wstring wideOriginal(original.begin(), original.end());
    File::cut_extension(wideOriginal);
    EXPECT_EQ(wideOriginal, wide);
  }
}

TEST(PathEditing, CutRootSplitsAtTheFirstSeparator) {
  File value("C:\\a\\b");
  // cut_root returns the text before the first '\' and leaves the rest without that separator.
  EXPECT_EQ(static_cast<std::string>(value.cut_root()), "C:");
  EXPECT_EQ(static_cast<std::string>(value), "a\\b");
  File plain("name");
  // Without a separator there is no root: the result is empty and the path is unchanged.
  EXPECT_TRUE(plain.cut_root().empty());
  EXPECT_EQ(static_cast<std::string>(plain), "name");
}

TEST(PathQuestions, MembersAnswerFromTheText) {
  // has_root needs only a separator somewhere in the text.
  EXPECT_TRUE(File("a\\b").has_root());
  EXPECT_FALSE(File("ab").has_root());
  EXPECT_TRUE(File("\\a").is_first_char_a_slash());
  EXPECT_FALSE(File("").is_first_char_a_slash());
  EXPECT_TRUE(File("a\\").is_last_char_a_slash());
  EXPECT_FALSE(File("").is_last_char_a_slash());
  // The match ignores case, and an empty extension matches a name that has none.
  EXPECT_TRUE(File("plan.PRO").is_extension(File("pro")));
  // A partial extension does not match.
  EXPECT_FALSE(File("plan.pro").is_extension(File("pr")));
  EXPECT_TRUE(File("plan").is_extension(File("")));
  EXPECT_FALSE(File("plan").is_extension(File("pro")));
  // The member does not look where the '.' is.
  EXPECT_TRUE(File("a.d\\file").is_extension(File("d\\file")));
  File named("C:\\a\\b.txt");
  EXPECT_EQ(static_cast<std::string>(named.get_file_name()), "b.txt");
}

TEST(PathQuestions, EqualityIgnoresCase) {
  EXPECT_TRUE(File("C:\\A") == File("c:\\a"));
  EXPECT_TRUE(File("C:\\A") == std::string("c:\\a"));
  EXPECT_TRUE(File("C:\\A") != File("c:\\b"));
  EXPECT_FALSE(File("C:\\A") != std::string("c:\\a"));
  EXPECT_TRUE(File("C:\\A") == "c:\\a");
  // Comparison works with the File on either side and against C strings.
  EXPECT_TRUE("c:\\a" == File("C:\\A"));
  EXPECT_TRUE(File("C:\\A") != "c:\\b");
}

// Ordered containers see the keys that compare equal as one.
TEST(PathQuestions, OrderAgreesWithEquality) {
  // "C:\\A" and "c:\\a" fold into one key, which leaves three.
  const std::set<File> paths = {File("C:\\A"), File("c:\\a"), File("C:\\b"), File("c:\\B\\x")};
  EXPECT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths.count(File("c:\\A")), 1u);
  std::map<File, int> counts;
  // Three spellings of one file are counted under a single entry.
  for (const char* path : {"D:\\Plan.pro", "d:\\plan.PRO", "D:\\PLAN.pro"}) ++counts[File(path)];
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts.begin()->second, 3);

  struct Case {
    const char* left;
    const char* right;
    int order;  // -1 less, 0 equivalent, 1 greater
  };
  // The order compares text folded to lower case. "a" comes before "B", and "Z" sorts above "_"
  // because 'z' is above '_', although 'Z' is below it. A prefix sorts first.
  const Case cases[] = {
      {"C:\\A", "c:\\a", 0}, {"a", "B", -1},  {"B", "a", 1},   {"", "", 0},
      {"", "a", -1},           {"ab", "A", 1},  {"a_", "A[", 1}, {"Z", "_", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " " + c.right);
    const File left(c.left);
    // The result is a std::weak_ordering because paths that are equivalent under it may still
    // differ in case.
    const std::weak_ordering order = left <=> File(c.right);
    EXPECT_EQ(order < 0, c.order < 0);
    EXPECT_EQ(order > 0, c.order > 0);
    EXPECT_EQ(left == File(c.right), c.order == 0);
    // The mixed comparisons with std::string and C strings must agree with <=>, so lookups by text
    // find the same keys.
    EXPECT_EQ(left < std::string(c.right), c.order < 0);
    EXPECT_EQ(std::string(c.right) < left, c.order > 0);
    EXPECT_EQ(left < c.right, c.order < 0);
  }
}

TEST(PathQuestions, AbsoluteAndRelative) {
  struct Case {
    const char* path;
    bool absolute;
  };
  // Absolute means UNC text, or any single character followed by ':', even with no separator after
  // it ("C:x", "a:b"). A single leading backslash still counts as relative.
  const Case cases[] = {
      {"\\\\srv\\x", true}, {"C:x", true}, {"C:\\x", true}, {"\\x", false},
      {"rel\\x", false},    {"", false},   {"a:b", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(File::is_absolute_path(std::string(c.path)), c.absolute) << c.path;
    // is_relative_path is exactly the negation of is_absolute_path in every case.
    EXPECT_EQ(File::is_relative_path(std::string(c.path)), !c.absolute) << c.path;
    const std::string narrow = c.path;
    EXPECT_EQ(File::is_absolute_path(std::wstring(narrow.begin(), narrow.end())), c.absolute);
    EXPECT_EQ(File(c.path).is_absolute_path(), c.absolute);
  }
}

// Every 8-bit function has a wide form that answers the same for the same text.
TEST(PathText, StaticFunctionsInBothWidths) {
  struct Case {
    const char* path;
    const char* fileName;
    const char* nameWithoutExtension;
    const char* folder;
    bool hasExtension;
    const char* extension;
    const char* root;
  };
  // get_file_path keeps the trailing separator and is empty when there is none. The root is the
  // text before the first separator, except for UNC text, where it is the server and share, and is
  // empty until the share is followed by a separator. A name ending in '.' has no extension, yet
  // cutting the extension drops the dot.
  const Case cases[] = {
      {"a\\b.txt", "b.txt", "b", "a\\", true, "txt", "a"},
      {"a.b\\c", "c", "c", "a.b\\", false, "", "a.b"},
      {"C:\\x\\y", "y", "y", "C:\\x\\", false, "", "C:"},
      {"\\\\srv\\share\\x", "x", "x", "\\\\srv\\share\\", false, "", "\\\\srv\\share"},
      {"\\\\srv\\share", "share", "share", "\\\\srv\\", false, "", ""},
      {"\\\\srv", "srv", "srv", "\\\\", false, "", ""},
      {"rel\\x", "x", "x", "rel\\", false, "", "rel"},
      {"name.", "name.", "name", "", false, "", ""},
      {"file.tar.gz", "file.tar.gz", "file.tar", "", true, "gz", ""},
      {"", "", "", "", false, "", ""},
  };
  const auto wide = [](const char* text) {
    const std::string narrow = text;
    return std::wstring(narrow.begin(), narrow.end());
  };
  for (const Case& c : cases) {
    const std::string path = c.path;
    EXPECT_EQ(File::get_file_name(path), c.fileName) << c.path;
    EXPECT_EQ(File::get_file_name_cut_extension(path), c.nameWithoutExtension) << c.path;
    EXPECT_EQ(File::get_file_path(path), c.folder) << c.path;
    EXPECT_EQ(File::has_extension(path), c.hasExtension) << c.path;
    EXPECT_EQ(File::get_extension(path), c.extension) << c.path;
    EXPECT_EQ(File::get_root(path), c.root) << c.path;

    const std::wstring w = wide(c.path);
    EXPECT_EQ(File::get_file_name(w), wide(c.fileName)) << c.path;
    EXPECT_EQ(File::get_file_name_cut_extension(w), wide(c.nameWithoutExtension)) << c.path;
    EXPECT_EQ(File::get_file_path(w), wide(c.folder)) << c.path;
    EXPECT_EQ(File::has_extension(w), c.hasExtension) << c.path;
    EXPECT_EQ(File::get_extension(w), wide(c.extension)) << c.path;
    EXPECT_EQ(File::get_root(w), wide(c.root)) << c.path;
  }
}

TEST(PathText, SlashHelpersOnArguments) {
  std::string a = "x";
  File::add_slash_to_path(a);
  EXPECT_EQ(a, "x\\");
  // A second add_slash_to_path changes nothing.
  File::add_slash_to_path(a);
  EXPECT_EQ(a, "x\\");
  File::cut_last_slash_from_path(a);
  EXPECT_EQ(a, "x");
  EXPECT_FALSE(File::is_last_char_a_slash(a));
  std::wstring w = L"";
  // Empty text becomes a lone backslash, and cutting that backslash leaves the text empty again.
  File::add_slash_to_path(w);
  EXPECT_EQ(w, L"\\");
  EXPECT_TRUE(File::is_last_char_a_slash(w));
  File::cut_last_slash_from_path(w);
  EXPECT_EQ(w, L"");
}

TEST(PathText, LengthLimitIs260Characters) {
  // Valid means fewer than 260 characters: 259 passes and 260 fails, in both widths.
  EXPECT_TRUE(File::is_path_length_valid(std::string(259, 'a')));
  EXPECT_FALSE(File::is_path_length_valid(std::string(260, 'a')));
  EXPECT_FALSE(File::is_path_length_valid(std::string(4096, 'a')));
  EXPECT_TRUE(File::is_path_length_valid(std::wstring(259, L'a')));
  EXPECT_FALSE(File::is_path_length_valid(std::wstring(260, L'a')));
}

TEST(PathText, FoldersInsideAndUnderPaths) {
  // is_under_path ignores case and needs the folder at the start of the path.
  EXPECT_TRUE(File::is_under_path(std::string("C:\\Data\\A.txt"), std::string("c:\\data")));
  // A folder of the same name deeper in the path does not count for is_under_path.
  EXPECT_FALSE(File::is_under_path(std::string("C:\\x\\Data\\A.txt"), std::string("c:\\data")));
  EXPECT_TRUE(File::is_under_path(std::wstring(L"C:\\Data\\A.txt"), std::wstring(L"c:\\data")));
  EXPECT_EQ(File::to_lower(std::string("C:\\AB")), "c:\\ab");
  EXPECT_EQ(File::to_lower(std::wstring(L"C:\\AB")), L"c:\\ab");

  struct Case {
    const char* folder;
    const char* path;
    bool expected;
  };
  // is_file_points_to ignores case and does not anchor the folder at the start. It strips one
  // trailing '\' from each side before comparing, and empty text on either side never matches.
  const Case cases[] = {
      {"C:\\Users\\Me\\OneDrive\\", "c:\\users\\me\\onedrive\\plan.pro", true},
      {"onedrive", "D:\\x\\OneDrive\\y", true},  // anywhere in the path, not only at its start
      {"C:\\a\\", "C:\\a", true},                // one trailing '\' removed from each
      {"C:\\b", "C:\\a\\x", false},
      {"", "C:\\a", false},
      {"C:\\a", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(File::is_file_points_to(std::string(c.folder), std::string(c.path)), c.expected)
        << c.folder << " in " << c.path;
  }
}

}  // namespace
