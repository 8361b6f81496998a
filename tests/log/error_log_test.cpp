/*
 * Checks the error log one process per test: plain lines kept for a local text file, structured
 * records filtered into a message list, and the save and load of that list through a binary
 * message-log file. The fixture points both files at a temporary folder before each test and
 * clears every host hook after it. Records go in through setLogFilter and LogErrorForMorvik and
 * come out through GetLogErrorsForMorvik or ExportLogs. Message-log files are built by hand with
 * ORBFileID as a version, a claimed count and then the records.
 */
#include "types/log/error_log.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <iterator>

#include "support/temp_dir.h"
#include "types/log/log_message.h"
#include "types/storage/binary_file_channel.h"

namespace {

using namespace TypesDll::Log;
using TypesDll::ORBFileID;
using typesdll_test::readBytes;
using typesdll_test::TempDir;

// Every test runs in its own process, so the message list and its first-use load start fresh.
class ErrorLog : public ::testing::Test {
protected:
  void SetUp() override {
    // The path is asked through this hook on each use. Capturing this makes it follow the folder
    // of the current fixture.
    ORBMessageFilterIO::_fnLoadBinLogFilePath = [this] { return messageLog(); };
    setLocalFile(localLog());
  }
  // The hooks are static and outlive the fixture, and the path hook captures this. Leaving them
  // set would carry one test's settings into the next.
  void TearDown() override {
    ORBMessageFilterIO::_fnLoadBinLogFilePath = nullptr;
    ORBMessageFilterIO::_fnLoadPriorityFilter = nullptr;
    ORBMessageFilterIO::_fnLoadThemeFilter = nullptr;
    ORBMessageFilterIO::_fnSavePriorityFilter = nullptr;
    ORBMessageFilterIO::_fnSaveThemeFilter = nullptr;
  }
  // The host hands back the filter it stored in an earlier run.
  static void hostRemembersFilter(int threshold, int mask) {
    ORBMessageFilterIO::_fnLoadPriorityFilter = [threshold] { return threshold; };
    ORBMessageFilterIO::_fnLoadThemeFilter = [mask] { return mask; };
  }
  std::string localLog() const { return (dir / "local.log").string(); }
  std::string messageLog() const { return (dir / "messages.bin").string(); }

  static std::vector<std::string> exported() {
    // Starting with "stale" shows whether the call replaces the vector's content. An empty result
    // means that entry was cleared too.
    std::vector<std::string> out{"stale"};
    GetLogErrorsForMorvik(out);
    return out;
  }

  // A message-log file with the given version, claimed count and records.
  void writeMessageLog(std::uint32_t version, std::uint64_t claimed,
                       const std::vector<ORBMessage>& records) {
    ORBFileID file;
    ASSERT_TRUE(file.Create(messageLog().c_str(), nullptr, true));
    // The header is a 4-byte version followed by an 8-byte count. The count is written as given,
    // not taken from the records, so tests can build files whose claim and content differ.
    file.Write(&version, sizeof version);
    file.Write(&claimed, sizeof claimed);
    for (const ORBMessage& record : records) record.Save(file);
    file.Close();
  }

  static ORBMessage recordAt(long long time, const std::string& text, unsigned short theme = 2) {
    ORBMessage record;
    record.time = time;
    record.text = text;
    // Theme 1024 marks a crash record: a crash logged as ThemeCrash shows as "1024-C-5".
    record.theme = theme;
    record.priority = 0;
    return record;
  }

  TempDir dir;
};

TEST_F(ErrorLog, PlainLinesWaitForTheLocalFile) {
  // With an empty path the line must wait. Setting the path does not write it yet, since the file
  // stays empty; the next line brings it along, before itself.
  setLocalFile("");
  LogError("before the path");
  EXPECT_EQ(getLocalFile(), "");
  setLocalFile(localLog());
  EXPECT_EQ(readBytes(localLog()), "");
  LogError(std::string("after the path"), false);
  const std::string content = readBytes(localLog());
  const std::size_t before = content.find("before the path");
  const std::size_t after = content.find("after the path");
  ASSERT_NE(before, std::string::npos);
  ASSERT_NE(after, std::string::npos);
  EXPECT_LT(before, after);
  LogError(L"wide \u00FC");
#if defined(_WIN32)
  const char* const lineEnd = "\r\n";
#else
  const char* const lineEnd = "\n";
#endif
  // The wide text reaches the file in UTF-8, so the ü becomes the bytes C3 BC.
  EXPECT_NE(readBytes(localLog()).find(std::string("wide \xC3\xBC") + lineEnd), std::string::npos);
}

TEST_F(ErrorLog, NothingEntersTheListBeforeAFilterIsSet) {
  // No filter has been set and no host hook supplies one, so the record reaches neither the list
  // nor the local file.
  LogErrorForMorvik(eTheme(2), LocationID("A"), 0, "rejected");
  EXPECT_TRUE(exported().empty());
  EXPECT_EQ(readBytes(localLog()), "");
}

TEST_F(ErrorLog, MaskZeroAdmitsOnlyCrashReportsButTheAlwaysWriteFlagStillWrites) {
  // Mask 0 turns every theme away from the list, but a crash record still enters it. Priority 0x80
  // puts a record in the local file though not in the list.
  setLogFilter(10, 0);
  LogErrorForMorvik(eTheme(2), LocationID("A"), 0, "filtered");
  LogErrorForMorvik(eTheme(2), LocationID("B"), 0x80, "forced");
  LogErrorForMorvik(ThemeCrash, LocationID("C"), 5, "crash");
  const std::vector<std::string> texts = exported();
  ASSERT_EQ(texts.size(), 1u);
  // Exported crash records carry a "Crash: " prefix.
  EXPECT_EQ(texts[0].substr(0, 7), "Crash: ");
  EXPECT_NE(texts[0].find("1024-C-5: crash"), std::string::npos);
  const std::string content = readBytes(localLog());
  EXPECT_EQ(content.find("filtered"), std::string::npos);
  EXPECT_NE(content.find("2-B-0: forced"), std::string::npos);
  EXPECT_NE(content.find("1024-C-5: crash"), std::string::npos);
}

TEST_F(ErrorLog, FilterComparesThemeBitsAndThePriorityWithoutItsFlags) {
  struct Case {
    int threshold;
    unsigned mask;
    unsigned short theme;
    int priority;
    bool accepted;
  };
  // A theme passes only when all its bits are in the mask: 4 and 6 pass 0x0006, 8 does not, and 6
  // fails 0x0004. A priority passes when it is at most the threshold: 0 passes threshold 0, but
  // fails threshold -1. 258 is 0x100 + 2; without the flag it is 2, which meets threshold 2.
  const Case cases[] = {
      {0, 0xFFFF, 2, 2, false},     {0, 0xFFFF, 2, 0, true},   {2, 0xFFFF, 2, 258, true},
      {2, 0x0006, 4, 2, true},      {2, 0x0006, 8, 2, false},  {2, 0x0006, 6, 1, true},
      {2, 0x0004, 6, 1, false},     {-1, 0xFFFF, 2, 0, false},
  };
  for (const Case& c : cases) {
    setLogFilter(c.threshold, c.mask);
    const std::size_t before = exported().size();
    // The logged value 1 does not matter; only whether the list grew by one.
    LogErrorForMorvik(eTheme(c.theme), LocationID("F"), c.priority, 1);
    EXPECT_EQ(exported().size() - before, c.accepted ? 1u : 0u)
        << c.threshold << " " << c.mask << " " << c.theme << " " << c.priority;
  }
}

TEST_F(ErrorLog, ValuesOfEveryKindBecomeText) {
  setLogFilter(10, 0xFFFF);
  LogErrorForMorvik(eTheme(2), LocationID("V"), 0, true);
  LogErrorForMorvik(eTheme(2), LocationID("V"), 0, -5LL);
  LogErrorForMorvik(eTheme(2), LocationID("V"), 0, 17);
  LogErrorForMorvik(eTheme(2), LocationID("V"), 0, std::wstring(L"\u00E9"));
  LogErrorForMorvik(eTheme(2), LocationID("V"), 0, static_cast<const char*>(nullptr));
  const std::vector<std::string> texts = exported();
  ASSERT_EQ(texts.size(), 5u);
  // The export is newest first, so the endings run in reverse order of logging. A null text
  // pointer adds no ": " part at all.
  const char* endings[] = {"2-V-0", "2-V-0: \xC3\xA9", "2-V-0: 17", "2-V-0: -5", "2-V-0: true"};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string ending = endings[i];
    EXPECT_EQ(texts[i].substr(texts[i].size() - ending.size()), ending) << texts[i];
  }
}

// Integer arguments of every type, not only int and long long, give the decimal text.
TEST_F(ErrorLog, IntegersOfEveryTypeBecomeDecimalText) {
  setLogFilter(10, 0xFFFF);
  LogErrorForMorvik(eTheme(2), LocationID("I"), 0, -7L);
  LogErrorForMorvik(eTheme(2), LocationID("I"), 0, 4000000000u);
  LogErrorForMorvik(eTheme(2), LocationID("I"), 0, std::size_t{12});
  LogErrorForMorvik(eTheme(2), LocationID("I"), 0, static_cast<short>(-3));
  LogErrorForMorvik(eTheme(2), LocationID("I"), 0, std::uint64_t{18446744073709551615u});
  LogErrorForMorvik(eTheme(2), LocationID("I"), 0, std::int64_t{-9223372036854775807 - 1});
  LogErrorForMorvik(eTheme(2), LocationID("I"), 0, 9223372036854775807ul);
  const std::vector<std::string> texts = exported();
  // These are in reverse logging order. The largest uint64 and the smallest int64 must come out in
  // full, with no wrap or lost sign.
  const char* endings[] = {"9223372036854775807", "-9223372036854775808",
                           "18446744073709551615", "-3", "12", "4000000000", "-7"};
  ASSERT_EQ(texts.size(), std::size(endings));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string ending = std::string("2-I-0: ") + endings[i];
    EXPECT_TRUE(texts[i].ends_with(ending)) << texts[i];
  }
}

TEST_F(ErrorLog, AFullListDropsItsTenOldestRecords) {
  setLogFilter(10, 0xFFFF);
  // 10001 records pass the limit by one. The ten oldest, 0 to 9, are dropped, which leaves 9991
  // records: 10000 first and 10 last.
  for (int i = 0; i < 10001; ++i) LogErrorForMorvik(eTheme(2), LocationID("N"), 0, i);
  const std::vector<std::string> texts = exported();
  ASSERT_EQ(texts.size(), 9991u);
  EXPECT_NE(texts.front().find("2-N-0: 10000"), std::string::npos);
  EXPECT_NE(texts.back().find("2-N-0: 10"), std::string::npos);
}

TEST_F(ErrorLog, FirstUseLoadsTheHostsFilterAndTheRecentRecords) {
  const long long now = std::time(nullptr);
  // The claimed count matches the three records. "old" is 172801 s back, one second past 48 hours,
  // and is not exported; the crash record is 20 s old and stays.
  writeMessageLog(1, 3,
                  {recordAt(now - 10, "recent"), recordAt(now - 172801, "old"),
                   recordAt(now - 20, "crash", 1024)});
  // Priority 3 meets threshold 3, and here that filter comes only from the host hook.
  hostRemembersFilter(3, 0xFFFF);
  LogErrorForMorvik(eTheme(2), LocationID("N"), 3, "new");
  const std::vector<std::string> texts = exported();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_NE(texts[0].find("new"), std::string::npos);
  // Loaded records export as their bare text, while the new record shows its theme, location and
  // priority.
  EXPECT_EQ(texts[1], "recent");
  EXPECT_EQ(texts[2], "Crash: crash");
}

TEST_F(ErrorLog, LoadedRecordsOtherThanCrashesGoWhenTheListIsOff) {
  const long long now = std::time(nullptr);
  writeMessageLog(1, 2, {recordAt(now, "plain"), recordAt(now, "crash", 1024)});
  // Threshold 0 with mask 0 turns the list off, so of the loaded records only the crash stays.
  setLogFilter(0, 0);
  EXPECT_EQ(exported(), (std::vector<std::string>{"Crash: crash"}));
}

TEST_F(ErrorLog, DamagedOrForeignFilesLoadOnlyWhatIsThere) {
  const long long now = std::time(nullptr);
  struct Case {
    std::uint32_t version;
    std::uint64_t claimed;
    std::size_t present;
    std::size_t loaded;
  };
  // Version 2 loads nothing. A claim of 50000 with 10005 records present loads 10000. An all-ones
  // claim with 3 present loads just those 3. The "rejected" record (priority 50 over threshold 10)
  // never counts.
  for (const Case& c : {Case{2, 1, 1, 0}, Case{1, 50000, 10005, 10000},
                        Case{1, ~0ull, 3, 3}}) {
    std::vector<ORBMessage> records(c.present, recordAt(now, "r"));
    writeMessageLog(c.version, c.claimed, records);
    // A fresh list needs a fresh process: run the check in a child.
    EXPECT_EXIT(
        {
          hostRemembersFilter(10, 0xFFFF);
          std::vector<std::string> out{"x"};
          LogErrorForMorvik(eTheme(2), LocationID("N"), 50, "rejected");
          ExportLogs(out);
          std::exit(out.size() == c.loaded ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << c.version << " " << c.claimed;
  }
}

TEST_F(ErrorLog, FilesCutInTheirHeaderLoadNothing) {
  // These are an empty file, 2 of the 4 version bytes, and the version plus 3 of the 8 count
  // bytes; none of them may give a record.
  for (const std::string& bytes : {std::string(), std::string("\x01\x00", 2),
                                   std::string("\x01\x00\x00\x00\x05\x00\x00", 7)}) {
    typesdll_test::writeBytes(messageLog(), bytes);
    EXPECT_EXIT(
        {
          hostRemembersFilter(10, 0xFFFF);
          std::vector<std::string> out{"x"};
          LogErrorForMorvik(eTheme(2), LocationID("N"), 50, "rejected");  // loads the file
          ExportLogs(out);
          std::exit(out.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << bytes.size();
  }
}

TEST_F(ErrorLog, SavedListsHaveTheFileLayoutAndOnlyRecentRecords) {
  setLogFilter(10, 0xFFFF);
  LogErrorForMorvik(eTheme(2), LocationID("S"), 0, "one");
  LogErrorForMorvik(eTheme(2), LocationID("S"), 0, "two");
  ASSERT_TRUE(SaveMorvikLogs());
  const std::string file = readBytes(messageLog());
  ASSERT_GE(file.size(), 12u);
  // Version 1 and count 2 are each stored as little-endian bytes: 4 for the version, then 8 for
  // the count. The first record starts at byte 12.
  EXPECT_EQ(file.substr(0, 12), std::string("\x01\x00\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00", 12));
  EXPECT_EQ(file[12], 'c');
  EXPECT_LT(file.find("two"), file.find("one"));  // newest first
  // A successful save leaves no file with the ".new" suffix behind.
  EXPECT_FALSE(std::filesystem::exists(messageLog() + ".new"));
}

TEST_F(ErrorLog, SavingWithTheListOffRemovesTheFile) {
  // An empty list file is in place; with the list off, the save removes it and still reports
  // success.
  writeMessageLog(1, 0, {});
  setLogFilter(10, 0);
  EXPECT_TRUE(SaveMorvikLogs());
  EXPECT_FALSE(std::filesystem::exists(messageLog()));
}

TEST_F(ErrorLog, WithTheListOffThereIsNothingToRemoveWithoutAFile) {
  setLogFilter(10, 0);
  EXPECT_TRUE(SaveMorvikLogs());
  EXPECT_FALSE(std::filesystem::exists(messageLog()));
  // With the list off, a save succeeds even without any path, as there is nothing to write or
  // remove.
  ORBMessageFilterIO::_fnLoadBinLogFilePath = nullptr;
  EXPECT_TRUE(SaveMorvikLogs());
}

TEST_F(ErrorLog, TheHostHearsOfEveryUseOfTheMessageLogFile) {
  int heard = 0;
  // Each use adds 1 and each failure adds 100. A total from 2 to 99 means at least two uses, the
  // load and the save, and no failure.
  ORBFileID::_fnSetIoBinErr = [&heard](bool failed) { heard += failed ? 100 : 1; };
  setLogFilter(10, 0xFFFF);  // loads the file
  LogErrorForMorvik(eTheme(2), LocationID("S"), 0, "one");
  EXPECT_TRUE(SaveMorvikLogs());
  ORBFileID::_fnSetIoBinErr = nullptr;
  EXPECT_GE(heard, 2);
  EXPECT_LT(heard, 100);
}

TEST_F(ErrorLog, ASaveWithoutAFileNameFails) {
  // Unlike the list-off case, there is now a record to write and nowhere to put it.
  ORBMessageFilterIO::_fnLoadBinLogFilePath = nullptr;
  setLogFilter(10, 0xFFFF);
  LogErrorForMorvik(eTheme(2), LocationID("S"), 0, "one");
  EXPECT_FALSE(SaveMorvikLogs());
}

TEST_F(ErrorLog, AFailedSaveKeepsThePreviousFile) {
  writeMessageLog(1, 0, {});
  const std::string before = readBytes(messageLog());
  // The target sits in a folder that does not exist, so the save fails, and the file at the
  // fixture's own path must stay byte for byte.
  ORBMessageFilterIO::_fnLoadBinLogFilePath = [this] {
    return (dir / "missing-folder" / "messages.bin").string();
  };
  setLogFilter(10, 0xFFFF);
  LogErrorForMorvik(eTheme(2), LocationID("S"), 0, "one");
  EXPECT_FALSE(SaveMorvikLogs());
  EXPECT_EQ(readBytes(messageLog()), before);
}

TEST_F(ErrorLog, SetLogFilterHandsTheValuesToTheHost) {
  int savedThreshold = -1, savedMask = -1;
  ORBMessageFilterIO::_fnSavePriorityFilter = [&](int value) { savedThreshold = value; };
  ORBMessageFilterIO::_fnSaveThemeFilter = [&](int value) { savedMask = value; };
  // setLogFilter passes both values on to the host's save hooks.
  setLogFilter(4, 0x30);
  EXPECT_EQ(savedThreshold, 4);
  EXPECT_EQ(savedMask, 0x30);
}

TEST_F(ErrorLog, RecordsOlderThan48HoursAreNotExported) {
  const long long now = std::time(nullptr);
  // 48 hours is 172800 s. "edge" at 172790 s is 10 s inside that window, and "old" at 172801 s is
  // 1 s outside it.
  writeMessageLog(1, 3,
                  {recordAt(now - 172000, "young"), recordAt(now - 172790, "edge"),
                   recordAt(now - 172801, "old")});
  hostRemembersFilter(10, 0xFFFF);
  // The host hook and setLogFilter give the same filter. setLogFilter is the first use here, and
  // it loads the file.
  setLogFilter(10, 0xFFFF);
  EXPECT_EQ(exported(), (std::vector<std::string>{"young", "edge"}));
}

}  // namespace
