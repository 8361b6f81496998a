/*
 * Checks whole-file loading and saving in File. Loading goes into a caller-freed buffer, a
 * std::string or a std::wstring; the other calls are save_to_file, append_to_file, open_file,
 * compare_content and the regular-expression search is_contains. Each test writes its input bytes
 * into a fresh TempDir and compares results against them. The cases pin down limits, terminators
 * and what the outputs hold after a failure.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "test_paths.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;
using namespace typesdll_test;

TEST(LoadFile, BytesWithTerminatorAndLimit) {
  TempDir dir;
  writeBytes(dir / "ten.bin", std::string("0123456789"));
  const std::string path = pathText(dir, "ten.bin");
  struct Case {
    unsigned long long limit;
    std::string expected;
  };
  // A limit of 0 reads the whole file, and a limit at or above the size gives all ten bytes; only
  // 3 cuts the read short.
  const Case cases[] = {{0, "0123456789"}, {3, "012"}, {10, "0123456789"}, {50, "0123456789"}};
  for (const Case& c : cases) {
    unsigned char* data = nullptr;
    unsigned long long size = 99;
    EXPECT_TRUE(File::load_file(path, data, size, c.limit)) << c.limit;
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, c.expected.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), c.expected);
    // One zero byte follows the data, beyond the reported size, so the buffer can also be read as
    // C text.
    EXPECT_EQ(data[size], 0);
    // The caller owns the buffer and releases it with std::free.
    std::free(data);

    std::string text = "old";
    EXPECT_TRUE(File::load_file(pathTextW(dir / "ten.bin"), text, c.limit));
    EXPECT_EQ(text, c.expected);
  }
}

TEST(LoadFile, EmptyFileGivesATerminatedEmptyBuffer) {
  TempDir dir;
  writeBytes(dir / "empty", "");
  unsigned char* data = nullptr;
  unsigned long long size = 7;
  // Even an empty file gives a non-null buffer holding just the terminator.
  EXPECT_TRUE(File::load_file(pathText(dir, "empty"), data, size));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(data[0], 0);
  std::free(data);
}

TEST(LoadFile, MissingFilesAndFoldersFail) {
  TempDir dir;
  for (const std::string& path : {pathText(dir, "missing"), pathText(dir.path()),
                                  std::string("C:\\x.txt"), std::string()}) {
    // Preset to a non-null value to show that failure resets the pointer to nullptr, the size to 0
    // and the string to empty.
    unsigned char* data = reinterpret_cast<unsigned char*>(1);
    unsigned long long size = 5;
    // A missing file, a folder, a path on a drive letter and an empty path all fail.
    EXPECT_FALSE(File::load_file(path, data, size)) << path;
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    std::string text = "old";
    EXPECT_FALSE(File::load_file(path, text));
    EXPECT_TRUE(text.empty());
  }
}

TEST(SaveToFile, OverwriteRuleKeepsExistingFiles) {
  TempDir dir;
  const std::string path = pathText(dir, "a.txt");
  EXPECT_TRUE(File::save_to_file(path, std::string("first"), false));
  // With overwrite false an existing file is left alone and the call fails.
  EXPECT_FALSE(File::save_to_file(path, std::string("second"), false));
  EXPECT_EQ(readBytes(dir / "a.txt"), "first");
  EXPECT_TRUE(File::save_to_file(path, std::string("third"), true));
  EXPECT_EQ(readBytes(dir / "a.txt"), "third");
  const unsigned char bytes[] = {0, 1, 2, 0xFF};
  EXPECT_TRUE(File::save_to_file(pathTextW(dir / "a.txt"), bytes, 4, true));
  EXPECT_EQ(readBytes(dir / "a.txt"), std::string("\x00\x01\x02\xFF", 4));
  // An empty path, narrow or wide, fails, and so does a path through a missing folder.
  EXPECT_FALSE(File::save_to_file(std::string(), std::string("x"), true));
  EXPECT_FALSE(File::save_to_file(std::wstring(), std::string("x"), true));
  EXPECT_FALSE(File::save_to_file(pathText(dir, "no\\such\\folder.txt"), std::string("x"), true));
}

TEST(SaveToFile, WideTextIsUtf16LittleEndianWithoutMark) {
  TempDir dir;
  const std::wstring text = L"A\u00E9\u20AC\U0001F600";
  // Wide text is written as UTF-16 little-endian with no byte-order mark. The character outside
  // the basic plane takes two 16-bit units, so four characters give ten bytes.
  EXPECT_TRUE(File::save_to_file(pathText(dir, "w.txt"), text, true));
  EXPECT_EQ(readBytes(dir / "w.txt"),
            std::string("\x41\x00\xE9\x00\xAC\x20\x3D\xD8\x00\xDE", 10));
  std::wstring back;
  EXPECT_TRUE(File::load_file(pathText(dir, "w.txt"), back));
  EXPECT_EQ(back, text);
  EXPECT_TRUE(File::save_to_file(pathTextW(dir / "w2.txt"), text, false));
  EXPECT_TRUE(File::load_file(pathTextW(dir / "w2.txt"), back));
  EXPECT_EQ(back, text);
}

TEST(LoadFile, WideLimitCountsCharactersAndDropsAnOddByte) {
  TempDir dir;
  writeBytes(dir / "w.txt", std::string("a\0b\0c\0d", 7));
  std::wstring text;
  // Seven bytes make three 16-bit characters, and the seventh byte is dropped. The limit of 2
  // counts characters, not bytes.
  EXPECT_TRUE(File::load_file(pathText(dir, "w.txt"), text));
  EXPECT_EQ(text, L"abc");
  EXPECT_TRUE(File::load_file(pathText(dir, "w.txt"), text, 2));
  EXPECT_EQ(text, L"ab");
  // A byte-order mark is not recognised: it stays in the text.
  writeBytes(dir / "bom.txt", std::string("\xFF\xFE" "a\0", 4));
  EXPECT_TRUE(File::load_file(pathText(dir, "bom.txt"), text));
  EXPECT_EQ(text, L"\uFEFFa");
}

TEST(AppendToFile, AddsALineOrCreatesTheFile) {
  TempDir dir;
  const std::string path = pathText(dir, "log.txt");
  EXPECT_TRUE(File::append_to_file(path, "b", 0));
  EXPECT_EQ(readBytes(dir / "log.txt"), "b");
  writeBytes(dir / "a.txt", "a");
  EXPECT_TRUE(File::append_to_file(pathText(dir, "a.txt"), "b"));
  // A newline goes before the appended text when the file already has content; a new or empty file
  // gets the text alone.
  EXPECT_EQ(readBytes(dir / "a.txt"), "a\nb");
  writeBytes(dir / "empty.txt", "");
  EXPECT_TRUE(File::append_to_file(pathText(dir, "empty.txt"), "b"));
  EXPECT_EQ(readBytes(dir / "empty.txt"), "b");
  // An empty path and a folder path fail.
  EXPECT_FALSE(File::append_to_file("", "b"));
  EXPECT_FALSE(File::append_to_file(pathText(dir.path()), "b"));
}

TEST(OpenFile, AnswersTheErrorNumber) {
  TempDir dir;
  writeBytes(dir / "a.txt", "abc");
  std::FILE* stream = nullptr;
  // Success answers 0 and leaves an open stream that the caller must close.
  EXPECT_EQ(File::open_file(&stream, pathText(dir, "a.txt"), "rb"), 0);
  ASSERT_NE(stream, nullptr);
  char buffer[4] = {};
  EXPECT_EQ(std::fread(buffer, 1, 3, stream), 3u);
  EXPECT_STREQ(buffer, "abc");
  std::fclose(stream);
  EXPECT_EQ(File::open_file(&stream, pathText(dir, "a.txt"), nullptr), 14);
  EXPECT_EQ(File::open_file(&stream, pathText(dir, "missing"), "rb"), 2);  // ENOENT
  // On failure the stream pointer is set to nullptr.
  EXPECT_EQ(stream, nullptr);
  EXPECT_NE(File::open_file(nullptr, pathText(dir, "a.txt"), "rb"), 0);
}

TEST(CompareContent, SameBytesAndSize) {
  TempDir dir;
  writeBytes(dir / "a", std::string("x\0y", 3));
  writeBytes(dir / "b", std::string("x\0y", 3));
  writeBytes(dir / "c", std::string("x\0z", 3));
  writeBytes(dir / "d", std::string("x\0y!", 4));
  // Files are equal only when their sizes and every byte match, zero bytes included. A missing
  // file on either side, or on both, gives false.
  EXPECT_TRUE(File::compare_content(pathText(dir, "a"), pathText(dir, "b")));
  EXPECT_FALSE(File::compare_content(pathText(dir, "a"), pathText(dir, "c")));
  EXPECT_FALSE(File::compare_content(pathText(dir, "a"), pathText(dir, "d")));
  EXPECT_FALSE(File::compare_content(pathText(dir, "a"), pathText(dir, "missing")));
  EXPECT_FALSE(File::compare_content(pathText(dir, "m1"), pathText(dir, "m2")));
}

TEST(IsContains, EcmaScriptSearchUpToTheFirstZero) {
  TempDir dir;
  writeBytes(dir / "a.txt", std::string("Version=12.5\nName=Plan\0Hidden", 29));
  const std::string path = pathText(dir, "a.txt");
  struct Case {
    const char* expression;
    unsigned long long limit;
    bool expected;
  };
  // The search stops at the first zero byte, so "Hidden" is never seen and "$" matches right after
  // "Plan". A limit of 10 searches only "Version=12". A malformed expression answers false.
  const Case cases[] = {
      {"Version=\\d+\\.\\d+", 0, true},
      {"^Name=\\w+$", 0, false},  // ECMAScript: ^ and $ match only at the text's ends
      {"Name=Plan$", 0, true},
      {"name=plan", 0, false},  // case-sensitive
      {"Hidden", 0, false},     // after the zero byte
      {"Name", 10, false},      // beyond the limit
      {"Vers", 10, true},
      {"([unclosed", 0, false},  // not an expression
  };
  for (const Case& c : cases) {
    EXPECT_EQ(File::is_contains(path, c.expression, c.limit), c.expected) << c.expression;
  }
  EXPECT_FALSE(File::is_contains(pathText(dir, "missing"), "x"));
}

// A repetition over a long text recurses once per character in the standard matcher.
TEST(IsContains, LongRepetitionsDoNotExhaustTheStack) {
  TempDir dir;
  // The text has 100001 characters, so a matcher that recursed once per character would go very
  // deep; both answers must still come back.
  writeBytes(dir / "long.txt", std::string(100000, 'a') + "b");
  EXPECT_TRUE(File::is_contains(pathText(dir, "long.txt"), "a+b"));
  EXPECT_FALSE(File::is_contains(pathText(dir, "long.txt"), "^a+c"));
}

}  // namespace
