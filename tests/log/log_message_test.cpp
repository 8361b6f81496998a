/*
 * Checks ORBMessage, a record of text, time, theme and priority. The constructor builds the text
 * from a process and thread head, a ctime-style time and a theme-location-priority tag, then the
 * message as UTF-8 without line breaks. Save and Load move records through an ORBFileID channel in
 * a fixed binary layout; the load tests write hand-made byte strings and expect Load to fail on a
 * wrong mark, an impossible length or an early end.
 */
#include "types/log/log_message.h"

#include <gtest/gtest.h>

#include <regex>

#include "support/temp_dir.h"
#include "types/storage/binary_file_channel.h"

namespace {

using namespace TypesDll::Log;
using TypesDll::ORBFileID;
using typesdll_test::readBytes;
using typesdll_test::TempDir;
using typesdll_test::writeBytes;

TEST(LogMessage, TextCarriesHeadThemeLocationAndPriority) {
  // An empty message adds nothing after the tag, so the text ends with the priority.
  const ORBMessage record(eTheme(64), LocationID("L"), ePriority(0), std::string());
  // pid : tid \t<ctime without line feed>, two blanks, then theme-location-priority.
  const std::regex shape(R"(\d+ : \d+ \t\w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4}  64-L-0)");
  EXPECT_TRUE(std::regex_match(record.text, shape)) << record.text;
  EXPECT_EQ(record.theme, 64);
  EXPECT_EQ(record.priority, 0);
  // The time is taken at construction; five seconds of slack allow for a slow run.
  EXPECT_NEAR(static_cast<double>(record.time), static_cast<double>(std::time(nullptr)), 5);
}

TEST(LogMessage, MessagesAreAppendedAsUtf8WithoutLineBreaks) {
  struct Case {
    ORBMessage record;
    std::string ending;
  };
  // Each line break byte becomes a blank ("a\r\nb" gives "a  b"); text that already is UTF-8
  // stays, other narrow text is converted; a negative priority keeps its minus after the joining
  // dash; a null message leaves only the tag, with no colon.
  const Case cases[] = {
      {ORBMessage(eTheme(2), LocationID(7), ePriority(2), "a\r\nb"), "2-7-2: a  b"},
      {ORBMessage(eTheme(2), LocationID(7), ePriority(2), std::string("\xE9t\xE9")),
       "2-7-2: \xC3\xA9t\xC3\xA9"},  // ANSI becomes UTF-8
      {ORBMessage(eTheme(2), LocationID(7), ePriority(2), std::string("\xC3\xA9")),
       "2-7-2: \xC3\xA9"},  // UTF-8 stays
      {ORBMessage(eTheme(2), LocationID(7), ePriority(-3), std::wstring(L"\u20AC")),
       "2-7--3: \xE2\x82\xAC"},
      {ORBMessage(eTheme(2), LocationID(7), ePriority(2), static_cast<const char*>(nullptr)),
       "2-7-2"},
  };
  for (const Case& c : cases) {
    const std::string& text = c.record.text;
    ASSERT_GE(text.size(), c.ending.size());
    EXPECT_EQ(text.substr(text.size() - c.ending.size()), c.ending) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
  }
}

TEST(LogMessage, DefaultRecordValues) {
  // A default record has empty text, time 0, theme 2 and priority 10.
  const ORBMessage record;
  EXPECT_EQ(record.text, "");
  EXPECT_EQ(record.time, 0);
  EXPECT_EQ(record.theme, 2);
  EXPECT_EQ(record.priority, 10);
}

// The layout, little-endian as the expected bytes show: 'c', 8 bytes of time, 2 of theme, 4 of
// priority, 8 of text length, the text, then '-'. Time 0x0102030405060708 is stored as 08 down to
// 01, priority -2 as FE FF FF FF, and the length 2 precedes "hi".
TEST(LogMessage, SaveWritesTheRecordLayoutAndLoadRestoresIt) {
  TempDir dir;
  const std::string file = (dir / "record.bin").string();
  ORBMessage record;
  record.text = "hi";
  record.time = 0x0102030405060708;
  record.theme = 0x0A0B;
  record.priority = -2;
  ORBMessage empty;
  empty.time = 1;

  ORBFileID channel;
  ASSERT_TRUE(channel.Create(file.c_str(), nullptr, true));
  ASSERT_TRUE(record.Save(channel));
  ASSERT_TRUE(empty.Save(channel));
  channel.Close();

  const std::string expected =
      std::string("c") + std::string("\x08\x07\x06\x05\x04\x03\x02\x01", 8) +
      std::string("\x0B\x0A", 2) + std::string("\xFE\xFF\xFF\xFF", 4) +
      std::string("\x02\x00\x00\x00\x00\x00\x00\x00", 8) + "hi-";
  const std::string all = readBytes(file);
  // The second record, with empty text, takes 1+8+2+4+8+1 = 24 bytes and is checked by size only.
  ASSERT_EQ(all.size(), expected.size() + 24);
  EXPECT_EQ(all.substr(0, expected.size()), expected);

  ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadOnly));
  ORBMessage first, second;
  // Load must replace the old text: loading the empty-text record turns "stale" into "".
  second.text = "stale";
  ASSERT_TRUE(first.Load(channel));
  ASSERT_TRUE(second.Load(channel));
  EXPECT_FALSE(ORBMessage().Load(channel));  // end of file
  channel.Close();
  EXPECT_EQ(first.text, "hi");
  EXPECT_EQ(first.time, record.time);
  EXPECT_EQ(first.theme, record.theme);
  EXPECT_EQ(first.priority, -2);
  EXPECT_EQ(second.text, "");
  EXPECT_EQ(second.theme, 2);
}

TEST(LogMessage, LoadRejectsWrongMarksAndImpossibleLengths) {
  TempDir dir;
  // Fourteen zero bytes fill time, theme and priority (8+2+4), so the next 8 bytes are the text
  // length.
  const std::string header = std::string(14, '\0');
  struct Case {
    std::string name;
    std::string bytes;
  };
  // A wrong start mark, a wrong end mark, a length of 0x80000000 with no text after it, a length
  // of 0x40000000 followed by only three bytes, and a file of three bytes.
  const Case cases[] = {
      {"start", "x" + header + std::string(8, '\0') + "-"},
      {"end", "c" + header + std::string(8, '\0') + "+"},
      {"huge", "c" + header + std::string("\x00\x00\x00\x80\x00\x00\x00\x00", 8)},
      {"claims", "c" + header + std::string("\x00\x00\x00\x40\x00\x00\x00\x00", 8) + "ab-"},
      {"cut", "c\x01\x02"},
  };
  for (const Case& c : cases) {
    const std::string file = (dir / c.name).string();
    writeBytes(file, c.bytes);
    ORBFileID channel;
    ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadOnly));
    ORBMessage record;
    EXPECT_FALSE(record.Load(channel)) << c.name;
    channel.Close();
  }
}

// A record cut off after any of its bytes does not load; the whole record does.
TEST(LogMessage, ARecordCutAnywhereDoesNotLoad) {
  TempDir dir;
  const std::string record = std::string("c") + std::string(8, '\x01') + std::string("\x02\x00", 2) +
                             std::string("\x03\x00\x00\x00", 4) +
                             std::string("\x02\x00\x00\x00\x00\x00\x00\x00", 8) + "ab-";
  const std::string file = (dir / "record.bin").string();
  // Every cut from 0 bytes up to the full 26-byte record (1+8+2+4+8+2+1); only the complete record
  // loads.
  for (std::size_t size = 0; size <= record.size(); ++size) {
    writeBytes(file, record.substr(0, size));
    ORBFileID channel;
    ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadOnly));
    ORBMessage message;
    EXPECT_EQ(message.Load(channel), size == record.size()) << size;
    channel.Close();
    if (size == record.size()) {
      EXPECT_EQ(message.text, "ab");
      // Theme bytes 02 00 read as 2, priority bytes 03 00 00 00 as 3.
      EXPECT_EQ(message.theme, 2);
      EXPECT_EQ(message.priority, 3);
    }
  }
}

}  // namespace
