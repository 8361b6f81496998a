/*
 * Checks the error-log writer ORBError: each constructor appends one message (narrow text, wide
 * text or a binary dump) to the named file, and a kept writer can add more with WriteMessage or
 * WriteBinaryDump or search its file with FindMessage. The tests read files back as raw bytes and
 * split them with linesOf, which on Windows also requires and strips the CR of each line. Prefixed
 * lines are matched by regular expressions built from kHead and kCtime. Lines written while no
 * file name is known are held and go out ahead of the next write that has one, even from another
 * writer object.
 */
#include "types/log/error_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

#include "support/temp_dir.h"

namespace {

using TypesDll::Log::ORBError;
using typesdll_test::readBytes;
using typesdll_test::TempDir;
using typesdll_test::writeBytes;

// getline splits on '\n' and yields no piece after a final line end, so "a\nb\n" gives two lines
// while an empty line in the middle stays as an empty string.
std::vector<std::string> linesOf(const std::string& content) {
  std::vector<std::string> lines;
  std::istringstream stream(content);
  for (std::string line; std::getline(stream, line);) {
#if defined(_WIN32)
    // Windows text files end their lines with CR LF.
    EXPECT_TRUE(!line.empty() && line.back() == '\r') << "line without CR: '" << line << "'";
    // Stripping the CR lets one list of expected lines serve every platform; the expectation above
    // has already reported any line without one.
    if (!line.empty() && line.back() == '\r') line.pop_back();
#endif
    lines.push_back(line);
  }
  return lines;
}

// Text with every '\n' written as the platform's text files end their lines.
std::string withLineEnds(const std::string& text) {
#if defined(_WIN32)
  std::string converted;
  // Each '\n' becomes CR LF, so "foreign\n" turns into "foreign\r\n" and compares byte for byte
  // with what readBytes returns.
  for (const char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return converted;
#else
  return text;
#endif
}

// The prefix expected on a line: two decimal numbers joined by " : ", then a blank and a tab.
const std::string kHead = R"(\d+ : \d+ \t)";
// A ctime-style time without its line feed, followed by one blank: weekday, month, a day padded
// with a blank or a digit, the clock time and a four-digit year.
const std::string kCtime = R"(\w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4} )";

// Gives each test a fresh TempDir; log() names errors.log inside it.
class ErrorWriter : public ::testing::Test {
protected:
  std::string log() const { return (dir / "errors.log").string(); }
  TempDir dir;
};

// The three flags of a case go to the constructor's fourth to sixth arguments in the order
// written; each case uses its own file so earlier lines never mix in.
TEST_F(ErrorWriter, LineFormats) {
  struct Case {
    const char* message;
    bool withMilliseconds, splitLines, noPrefix;
    std::vector<std::string> patterns;
  };
  // Without splitting, a line break becomes a blank ("a\nb" gives "a b"); with splitting every
  // piece gets its own prefixed line, so "a\n\nb\n" gives four lines, two of them only the prefix.
  // The millisecond case wants a two-digit day and a point with one to three digits after the
  // seconds, e.g. ".7" or ".45".
  const Case cases[] = {
      {"plain", false, false, false, {kHead + kCtime + "plain"}},
      {"a\nb", false, false, false, {kHead + kCtime + "a b"}},
      {"a\nb", false, true, false, {kHead + kCtime + "a", kHead + kCtime + "b"}},
      {"a\n\nb\n", false, true, false,
       {kHead + kCtime + "a", kHead + kCtime, kHead + kCtime + "b", kHead + kCtime}},
      {"ms", true, false, false,
       {kHead + R"(\w{3} \w{3} \d\d \d\d:\d\d:\d\d\.[1-9]?\d?\d \d{4} ms)"}},
      {"bare", false, false, true, {"bare"}},
      {"\xE9", false, false, true, {"\xC3\xA9"}},  // ANSI text is written as UTF-8
  };
  for (const Case& c : cases) {
    TempDir own;
    const std::string file = (own / "x.log").string();
    // The writer is a temporary; constructing it must have put the message in the file by the next
    // statement.
    ORBError(file.c_str(), c.message, 0, c.withMilliseconds, c.splitLines, c.noPrefix);
    const std::vector<std::string> lines = linesOf(readBytes(file));
    // ASSERT, so the loop below never indexes past the shorter of the two lists.
    ASSERT_EQ(lines.size(), c.patterns.size()) << c.message;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(std::regex_match(lines[i], std::regex(c.patterns[i])))
          << "line " << i << ": '" << lines[i] << "'";
    }
  }
}

// A null and an empty file name both leave their lines pending; the third write, from a different
// object, flushes them first and in order.
TEST_F(ErrorWriter, LinesWithoutAFileWaitForTheNextWriteThatHasOne) {
  ORBError(nullptr, "first", 0, false, false, true);
  ORBError("", "second", 0, false, false, true);
  EXPECT_EQ(readBytes(log()), "");
  ORBError(log().c_str(), "third", 0, false, false, true);
  EXPECT_EQ(linesOf(readBytes(log())), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(ErrorWriter, EmptyOrNullMessagesWriteNothing) {
  ORBError(log().c_str(), "", 0, false, false, true);
  ORBError writer(log().c_str(), static_cast<const char*>(nullptr), 0, false, false, true);
  // A null message leaves the writer without a file name.
  EXPECT_EQ(writer.fileName, "");
  const unsigned char data[] = {1};
  // A length of 0 counts as empty input even with a valid data pointer.
  ORBError emptyDump(log().c_str(), data, 0, 0, false);
  EXPECT_EQ(emptyDump.fileName, "");
  ORBError wide(log().c_str(), static_cast<const wchar_t*>(nullptr), 0, false);
  EXPECT_EQ(wide.fileName, "");
  // With a name set, the direct WriteMessage and WriteBinaryDump calls could reach the file, so
  // the empty-file check below shows that they write nothing for empty or null input.
  wide.fileName = log();
  wide.WriteMessage(static_cast<const wchar_t*>(nullptr));
  wide.WriteMessage(L"");
  wide.WriteBinaryDump(data, 0);
  wide.WriteBinaryDump(nullptr, 1);
  EXPECT_EQ(readBytes(log()), "");
  // A writer without a file name, as made from null text, keeps its lines for a later file.
  ORBError(nullptr, L"wide", 0, false);
  // This named write flushes the pending wide line first, so "wide" precedes "named".
  ORBError(log().c_str(), "named", 0, false, false, true);
  const std::vector<std::string> lines = linesOf(readBytes(log()));
  ASSERT_EQ(lines.size(), 2u) << readBytes(log());
  // The wide constructor takes no noPrefix argument and its line carries a prefix ending in a
  // blank, so only the end is compared.
  EXPECT_TRUE(lines[0].ends_with(" wide")) << lines[0];
  EXPECT_EQ(lines[1], "named");
}

// A writer made by the narrow constructor keeps its file name and its no-prefix choice; a later
// wide WriteMessage appends to the same file as UTF-8 and also has no prefix.
TEST_F(ErrorWriter, WideWriteOfAWriterMadeBefore) {
  ORBError writer(log().c_str(), "first", 0, false, false, true);
  writer.WriteMessage(L"\u20AC second");
  EXPECT_EQ(linesOf(readBytes(log())), (std::vector<std::string>{"first", "\xE2\x82\xAC second"}));
}

// The log starts at 2000 bytes and each write adds over 1500, with 1 as the third argument where
// other tests pass 0. Write 1 finds the file too big, moves it over the old .bak and starts anew
// with its own line. Writes 2 to 10 only append, and write 11 is the next to check, so the ten
// lines of writes 1 to 10 become the backup and the log begins with write 11.
TEST_F(ErrorWriter, EveryTenthWriteMovesAFileOverItsLimitAside) {
  // Each message is its write number followed by 1500 'x', so the first characters tell which
  // write a line came from.
  const std::string bigLine(1500, 'x');
  writeBytes(log(), std::string(2000, 'o'));
  writeBytes(log() + ".bak", "older backup");
  for (int write = 1; write <= 11; ++write) {
    ORBError(log().c_str(), (std::to_string(write) + bigLine).c_str(), 1, false, false, true);
    if (write == 1) {
      // The older backup was replaced by the log as it stood before write 1.
      EXPECT_EQ(readBytes(log() + ".bak"), std::string(2000, 'o'));
      EXPECT_EQ(linesOf(readBytes(log())).size(), 1u);
    }
  }
  // Writes 2 to 10 did not look at the size; the 11th moved their file aside.
  const std::vector<std::string> backup = linesOf(readBytes(log() + ".bak"));
  ASSERT_EQ(backup.size(), 10u);
  EXPECT_EQ(backup.front().substr(0, 2), "1x");
  EXPECT_EQ(backup.back().substr(0, 3), "10x");
  EXPECT_EQ(readBytes(log()).substr(0, 3), "11x");
}

// Another process may delete, move or replace the log file between two lines at any moment;
// every line goes to the file the name leads to when it is written, and none is lost.
TEST_F(ErrorWriter, EachLineGoesToTheFileTheNameLeadsToWhenItIsWritten) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const fs::path& file, const fs::path& aside)> change;
    std::string asideAfter;  // the content of the other name afterwards; "-" = it does not exist
    std::string fileAfter;
  };
  // Deleted: "second" starts a new file. Moved: "first" stays with the moved file and "second"
  // starts a new one at the old name. Replaced or recreated: "second" is appended after the
  // foreign content, so the line follows the name, not the earlier file.
  const Case cases[] = {
      {"deleted", [](const fs::path& file, const fs::path&) { fs::remove(file); }, "-", "second\n"},
      {"moved", [](const fs::path& file, const fs::path& aside) { fs::rename(file, aside); },
       "first\n", "second\n"},
      {"replaced by a move",
       [](const fs::path& file, const fs::path& aside) {
         // Written with platform line ends so the expected content compares byte for byte after
         // the writer appends.
         writeBytes(aside, withLineEnds("foreign\n"));
         fs::rename(aside, file);
       },
       "-", "foreign\nsecond\n"},
      {"deleted and created anew",
       [](const fs::path& file, const fs::path&) {
         fs::remove(file);
         writeBytes(file, withLineEnds("foreign\n"));
       },
       "-", "foreign\nsecond\n"},
  };
  for (const Case& c : cases) {
    TempDir own;
    const fs::path file = own / "x.log";
    const fs::path aside = own / "aside.log";
    ORBError(file.string().c_str(), "first", 0, false, false, true);
    c.change(file, aside);
    ORBError(file.string().c_str(), "second", 0, false, false, true);
    EXPECT_EQ(readBytes(file), withLineEnds(c.fileAfter)) << c.name;
    // "-" marks cases where nothing may exist at the aside path afterwards.
    if (c.asideAfter == "-") {
      EXPECT_FALSE(fs::exists(aside)) << c.name;
    } else {
      EXPECT_EQ(readBytes(aside), withLineEnds(c.asideAfter)) << c.name;
    }
  }
}

// These lines carry prefixes. The second writer searches the new file only, so the line deleted
// with the old file is not found.
TEST_F(ErrorWriter, LineAfterTheFileWasDeletedIsFound) {
  ORBError(log().c_str(), "before", 0, false, false, false);
  std::filesystem::remove(log());
  ORBError writer(log().c_str(), "after the delete", 0, false, false, false);
  EXPECT_TRUE(writer.FindMessage(L"after the delete"));
  EXPECT_FALSE(writer.FindMessage(L"before"));
}

// A dump gives a heading line and one line of bytes, each byte as "0x" and six uppercase hex
// digits, separated by blanks: 0x0A becomes 0x00000A.
TEST_F(ErrorWriter, BinaryDumpTakesTwoLines) {
  const unsigned char data[] = {0x0A, 0xAB, 0x00};
  ORBError(log().c_str(), data, sizeof data, 0, false);
  const std::vector<std::string> lines = linesOf(readBytes(log()));
  ASSERT_EQ(lines.size(), 2u) << readBytes(log());
  // The heading starts with a blank, then " Dump at ", lowercase hex digits, a colon and a
  // ctime-style time, with no process prefix.
  const std::regex heading(R"( Dump at [0-9a-f]+: \w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4})");
  EXPECT_TRUE(std::regex_match(lines[0], heading)) << lines[0];
  EXPECT_EQ(lines[1], "0x00000A 0x0000AB 0x000000");

  // A null data pointer counts as empty input even with a length of 4.
  ORBError nothing(log().c_str(), static_cast<const unsigned char*>(nullptr), 4, 0, false);
  EXPECT_EQ(nothing.fileName, "");
}

// FindMessage matches regardless of case, also inside a prefixed line; an empty or null search
// text is never found.
TEST_F(ErrorWriter, FindMessageIgnoresCase) {
  ORBError writer(log().c_str(), "Duct System GRÖSSE failed", 0, false, false, false);
  EXPECT_TRUE(writer.FindMessage(L"duct system"));
  EXPECT_TRUE(writer.FindMessage(L"FAILED"));
  EXPECT_FALSE(writer.FindMessage(L"pipe"));
  EXPECT_FALSE(writer.FindMessage(L""));
  EXPECT_FALSE(writer.FindMessage(nullptr));
  ORBError missing((dir / "missing.log").string().c_str(), "x", 0, false, false, false);
  // Pointed at a name that was never written, the writer has no file to search, so even text it
  // wrote elsewhere is not found.
  missing.fileName = (dir / "none.log").string();
  EXPECT_FALSE(missing.FindMessage(L"x"));
}

TEST_F(ErrorWriter, WideMessagesAreWrittenAsUtf8) {
  // Only the end is compared because the wide constructor's line carries a prefix.
  ORBError(log().c_str(), L"\u20AC 5", 0, false);
  const std::vector<std::string> lines = linesOf(readBytes(log()));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].ends_with("\xE2\x82\xAC 5")) << lines[0];
}

}  // namespace
