/*
 * Tests ORBFileID, a binary file channel. Texts go out as a 32-bit little-endian count of units
 * with no terminator: bytes for narrow texts, 16-bit units for wide ones, with surrogate pairs
 * above the basic plane. A failed read or write sets an error that sticks: later non-empty
 * transfers and SetPosition fail, and the position reads -1 until the file is opened again. Create
 * first moves an existing file to a backup name ending in '$' and will not empty a file it could
 * not move. Each test works in a fresh TempDir, and one walks a save through injected I/O faults.
 */
#include "types/storage/binary_file_channel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "support/io_fault_walk.h"
#include "support/temp_dir.h"
#include "types/log/error_log.h"

namespace {

using TypesDll::ORBFileID;
using typesdll_test::readBytes;
using typesdll_test::TempDir;
using typesdll_test::writeBytes;

// Lets tests spell counts and zero bytes as numbers. Values above 127 pass through the char cast,
// so 0x80 stays that byte.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

class BinaryFileChannel : public ::testing::Test {
protected:
  std::string path(const std::string& name) const { return (dir / name).string(); }
  TempDir dir;
};

TEST_F(BinaryFileChannel, TextsAreWrittenWithA32BitCountAndNoTerminator) {
  const std::string file = path("texts.bin");
  ORBFileID channel;
  ASSERT_TRUE(channel.Create(file.c_str(), nullptr, true));
  EXPECT_TRUE(channel.Write(std::string()));
  EXPECT_TRUE(channel.Write(std::string("ab")));
  // Four units: 'a', U+20AC, then the two surrogate halves of U+1F600, each written low byte
  // first.
  EXPECT_TRUE(channel.Write(std::wstring(L"a\u20AC\U0001F600")));
  // A null pointer writes the count 0, the same bytes as an empty text.
  EXPECT_TRUE(channel.Write(std::shared_ptr<char>()));
  // The terminator is not written, so the count is 2.
  std::shared_ptr<wchar_t> wide(new wchar_t[3]{L'x', L'y', L'\0'}, std::default_delete<wchar_t[]>());
  EXPECT_TRUE(channel.Write(wide));
  EXPECT_TRUE(channel.Close());

  const std::string expected = bytes({0, 0, 0, 0,                        // empty text
                                      2, 0, 0, 0, 'a', 'b',              // "ab"
                                      4, 0, 0, 0, 'a', 0, 0xAC, 0x20,    // a, euro sign,
                                      0x3D, 0xD8, 0x00, 0xDE,            // and a surrogate pair
                                      0, 0, 0, 0,                        // null pointer
                                      2, 0, 0, 0, 'x', 0, 'y', 0});
  EXPECT_EQ(readBytes(file), expected);

  ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadOnly));
  // "old" shows that reading an empty text overwrites what was there.
  std::string empty = "old", ab;
  std::wstring wideText;
  std::shared_ptr<char> nullText;
  std::shared_ptr<wchar_t> xy;
  EXPECT_TRUE(channel.Read(empty));
  EXPECT_TRUE(channel.Read(ab));
  EXPECT_TRUE(channel.Read(wideText));
  EXPECT_TRUE(channel.Read(nullText));
  EXPECT_TRUE(channel.Read(xy));
  EXPECT_EQ(empty, "");
  EXPECT_EQ(ab, "ab");
  EXPECT_EQ(wideText, L"a\u20AC\U0001F600");
  // A zero count read into a char pointer gives an empty terminated text, not a null pointer.
  ASSERT_TRUE(nullText);
  EXPECT_EQ(nullText.get()[0], '\0');
  EXPECT_EQ(std::wstring(xy.get()), L"xy");
  EXPECT_TRUE(channel.Close());
}

TEST_F(BinaryFileChannel, EitherFormOfAWidthReadsTheOther) {
  const std::string file = path("forms.bin");
  ORBFileID channel;
  ASSERT_TRUE(channel.Create(file.c_str(), nullptr, true));
  // Written from a terminated narrow buffer and read back into std::string. The wide string comes
  // back as a terminated wide buffer.
  std::shared_ptr<char> narrow(new char[4]{'a', 'b', 'c', '\0'}, std::default_delete<char[]>());
  EXPECT_TRUE(channel.Write(narrow));
  EXPECT_TRUE(channel.Write(std::wstring(L"w\u00E9")));
  channel.Close();

  ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadOnly));
  std::string text;
  std::shared_ptr<wchar_t> wide;
  EXPECT_TRUE(channel.Read(text));
  EXPECT_TRUE(channel.Read(wide));
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(std::wstring(wide.get()), L"w\u00E9");
  channel.Close();
}

TEST_F(BinaryFileChannel, AReadPastTheEndFailsAndTheErrorSticks) {
  const std::string file = path("short.bin");
  writeBytes(file, "1234");
  ORBFileID channel;
  ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadOnly));
  char buffer[8];
  // Only four bytes exist, so the 8-byte read fails and sets the error.
  EXPECT_FALSE(channel.Read(buffer, 8));
  EXPECT_TRUE(channel.hasError());
  // A zero-length read still succeeds. Any one-byte read or write fails while the error stands,
  // and the position answers -1.
  EXPECT_TRUE(channel.Read(buffer, 0));
  EXPECT_FALSE(channel.Read(buffer, 1));
  EXPECT_FALSE(channel.Write("x", 1));
  EXPECT_EQ(channel.GetCurrentPosition(), -1);
  // Opening again clears the flag.
  ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadOnly));
  // The reopened channel reads all four bytes, and its position is 4.
  EXPECT_TRUE(channel.Read(buffer, 4));
  EXPECT_EQ(channel.GetCurrentPosition(), 4);
  channel.Close();
}

// A text cut short by the end of the file fails, and holds the whole units that arrived.
TEST_F(BinaryFileChannel, TextsCutShortKeepWhatArrived) {
  const std::string file = path("cut.bin");
  ORBFileID channel;
  // The count claims 10 bytes but only 4 follow. The read fails, yet the text holds those 4.
  writeBytes(file, bytes({10, 0, 0, 0, 'a', 'b', 'c', 'd'}));
  ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadOnly));
  std::string text = "old";
  EXPECT_FALSE(channel.Read(text));
  EXPECT_EQ(text, "abcd");
  channel.Close();

  // Five units claimed, two and a half there: the odd byte is no unit.
  writeBytes(file, bytes({5, 0, 0, 0, 'a', 0, 0xE9, 0, 'c'}));
  ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadOnly));
  std::wstring wide = L"old";
  // The wide text keeps 'a' and U+00E9, the two whole units; the stray byte 'c' is dropped.
  EXPECT_FALSE(channel.Read(wide));
  EXPECT_EQ(wide, L"a\u00E9");
  EXPECT_TRUE(channel.hasError());
  channel.Close();
}

TEST_F(BinaryFileChannel, ANegativeSizeSetsTheErrorFlag) {
  const std::string file = path("neg.bin");
  writeBytes(file, "1234");
  ORBFileID channel;
  ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadOnly));
  char buffer[4];
  // A negative size fails and sets the error, so even a valid one-byte read fails after it.
  EXPECT_FALSE(channel.Read(buffer, -1));
  EXPECT_FALSE(channel.Read(buffer, 1));
  channel.Close();
}

TEST_F(BinaryFileChannel, ImpossibleOrDamagedCountsFailWithoutAllocatingThem) {
  struct Case {
    std::string name;
    std::string content;
  };
  // A count of 2^31 is refused outright. 2^30 may be a byte count but only two bytes follow, so
  // the read fails by reaching the end.
  const Case cases[] = {
      {"two GiB", bytes({0, 0, 0, 0x80})},              // 2^31 bytes: beyond any text
      {"one GiB", bytes({0, 0, 0, 0x40, 'a', 'b'})},    // plausible count, two bytes present
  };
  for (const Case& c : cases) {
    const std::string file = path(c.name + ".bin");
    writeBytes(file, c.content);
    ORBFileID channel;
    ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadOnly));
    std::string text;
    EXPECT_FALSE(channel.Read(text)) << c.name;
    EXPECT_TRUE(channel.hasError()) << c.name;
    channel.Close();

    ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadOnly));
    std::shared_ptr<wchar_t> wide;
    // The wide reader fails on both files as well: 2^31 bytes and 2^30 units are both too long for
    // a wide text.
    EXPECT_FALSE(channel.Read(wide)) << c.name;
    channel.Close();
  }
}

// Every text kind on damaged files: a count at the limit of its width, a text cut short by the
// end of the file, a count cut short. Each read fails and sets the flag (a zero-terminated text
// is then empty), and the channel refuses everything after it.
TEST_F(BinaryFileChannel, EveryTextKindFailsCleanlyOnDamagedBytes) {
  struct Case {
    const char* name;
    std::string content;
  };
  // The cut text claims 3 units over 2 bytes, and the cut count gives only 2 of its 4 bytes.
  const Case cases[] = {
      {"byte limit", bytes({0, 0, 0, 0x80})},
      {"wide limit", bytes({0, 0, 0, 0x40})},
      {"cut text", bytes({3, 0, 0, 0, 'a', 0})},
      {"cut count", bytes({3, 0})},
  };
  // Kinds 0 to 3 are std::string, std::wstring, shared_ptr<char> and shared_ptr<wchar_t>. A failed
  // zero-terminated read may leave a null pointer or an empty text, and nothing else.
  const auto readEach = [](ORBFileID& channel, int kind) {
    switch (kind) {
      case 0: {
        std::string text;
        return channel.Read(text);
      }
      case 1: {
        std::wstring text;
        return channel.Read(text);
      }
      case 2: {
        std::shared_ptr<char> text;
        const bool ok = channel.Read(text);
        EXPECT_TRUE(ok || !text || text.get()[0] == '\0');
        return ok;
      }
      default: {
        std::shared_ptr<wchar_t> text;
        const bool ok = channel.Read(text);
        EXPECT_TRUE(ok || !text || text.get()[0] == L'\0');
        return ok;
      }
    }
  };
  for (const Case& c : cases) {
    const std::string file = path(std::string(c.name) + ".bin");
    writeBytes(file, c.content);
    for (int kind = 0; kind < 4; ++kind) {
      SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(kind));
      ORBFileID channel;
      ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadOnly));
      // A count of 2^30 is a possible byte text (then cut short) but too long a wide one.
      EXPECT_FALSE(readEach(channel, kind));
      EXPECT_TRUE(channel.hasError());
      EXPECT_EQ(channel.GetCurrentPosition(), -1);
      // While the error stands, SetPosition and any non-empty write fail, but a zero-length write
      // still answers true.
      EXPECT_FALSE(channel.SetPosition(0)) << "an earlier error is not cleared";
      EXPECT_FALSE(channel.Write("x", 1));
      EXPECT_TRUE(channel.Write("", 0));
      channel.Close();
    }
  }
}

// A channel that cannot write (opened read-only) fails the first write and every later one.
TEST_F(BinaryFileChannel, AFailedWriteSticksForEveryTextKind) {
  const std::string file = path("readonly.bin");
  writeBytes(file, "data");
  ORBFileID channel;
  ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadOnly));
  // A read-only channel fails the write and sets the error. After that every text kind fails, even
  // a null pointer that would write only a count, and the file keeps its bytes.
  EXPECT_FALSE(channel.Write(std::string("a")));
  EXPECT_TRUE(channel.hasError());
  EXPECT_FALSE(channel.Write(std::wstring(L"a")));
  EXPECT_FALSE(channel.Write(std::shared_ptr<char>()));
  EXPECT_FALSE(channel.Write(std::shared_ptr<wchar_t>()));
  channel.Close();
  EXPECT_EQ(readBytes(file), "data");

  // The wide forms of Create and Open with their failures.
  const std::wstring missing = L"no/such/folder/x.bin";
  // The wide overloads fail on a missing folder and on a null path, and so does the narrow Create
  // given null.
  EXPECT_FALSE(channel.Create(missing.c_str(), nullptr, true));
  EXPECT_FALSE(channel.Open(missing.c_str(), ORBFileID::ReadOnly));
  EXPECT_FALSE(channel.Open(static_cast<const wchar_t*>(nullptr), ORBFileID::ReadOnly));
  EXPECT_FALSE(channel.Create(static_cast<const char*>(nullptr), nullptr, true));
  EXPECT_FALSE(channel.Create(static_cast<const wchar_t*>(nullptr), nullptr, true));
}

TEST_F(BinaryFileChannel, ClosingTwiceIsLoggedAndFails) {
  const std::string log = path("local.log");
  // Logging goes to a file in the test folder, so the test can search it for the message.
  TypesDll::Log::setLocalFile(log);
  const std::string file = path("close.bin");
  ORBFileID channel;
  ASSERT_TRUE(channel.Create(file.c_str(), nullptr, true));
  EXPECT_TRUE(channel.Close());
  // A second Close fails and logs a message naming the member that was -1.
  EXPECT_FALSE(channel.Close());
  EXPECT_NE(readBytes(log).find("ORBFileID::Close - _nFileID is -1 !"), std::string::npos);
}

TEST_F(BinaryFileChannel, OpenWithCreateModeEmptiesAnExistingFile) {
  const std::string file = path("existing.bin");
  writeBytes(file, "old content");
  ORBFileID channel;
  // CreateNew truncates a file that exists.
  ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::CreateNew));
  EXPECT_TRUE(channel.Close());
  EXPECT_EQ(readBytes(file), "");
}

TEST_F(BinaryFileChannel, AnUnknownModeIsLoggedAndLeavesTheChannelClosed) {
  const std::string log = path("local.log");
  TypesDll::Log::setLocalFile(log);
  const std::string file = path("mode.bin");
  writeBytes(file, "x");
  ORBFileID channel;
  // Modes 3 and -1 are unknown. Open fails and the channel stays closed, and each overload logs
  // its own code: the narrow one the first, the wide one the second.
  EXPECT_FALSE(channel.Open(file.c_str(), static_cast<ORBFileID::eMode>(3)));
  EXPECT_FALSE(channel.isOpen());
  EXPECT_NE(readBytes(log).find("64-B5E89FDB-5E2A-4C69-8A10-A7E5DF59D315-0"), std::string::npos);
  EXPECT_FALSE(channel.Open(std::wstring(file.begin(), file.end()).c_str(),
                            static_cast<ORBFileID::eMode>(-1)));
  EXPECT_NE(readBytes(log).find("64-B5E89FDB-5E2A-4C69-8A10-A7E5DF59D316-0"), std::string::npos);
}

TEST_F(BinaryFileChannel, CreateMovesAnExistingFileToItsBackupName) {
  const std::string file = path("model.dat");
  writeBytes(file, "previous");
  // Prefilled so the test sees Create overwrite it: with the full backup path when a file was
  // moved, with an empty string when there was none.
  char backup[4096] = "garbage";
  ORBFileID channel;
  ASSERT_TRUE(channel.Create(file.c_str(), backup, false));
  channel.Close();
  // The backup name replaces the last character with '$', so model.dat becomes model.da$.
  EXPECT_EQ(std::string(backup), path("model.da$"));
  EXPECT_EQ(readBytes(backup), "previous");
  EXPECT_EQ(readBytes(file), "");

  char noBackup[4096] = "garbage";
  const std::string fresh = path("fresh.dat");
  ASSERT_TRUE(channel.Create(fresh.c_str(), noBackup, false));
  channel.Close();
  EXPECT_EQ(std::string(noBackup), "");
}

// A file that cannot be moved aside is not emptied: its content would be lost with no backup.
TEST_F(BinaryFileChannel, CreateLeavesAFileThatCannotBeBackedUp) {
  const std::string file = path("model.dat");
  writeBytes(file, "previous");
  // A non-empty folder at the backup name stops the move. Create then fails, leaves the file as it
  // was, and writes the file's own path into the buffer.
  std::filesystem::create_directories(dir / "model.da$" / "occupied");
  char backup[4096] = "garbage";
  ORBFileID channel;
  EXPECT_FALSE(channel.Create(file.c_str(), backup, true));
  EXPECT_FALSE(channel.isOpen());
  EXPECT_EQ(std::string(backup), file);
  EXPECT_EQ(readBytes(file), "previous");

  wchar_t wideBackup[4096] = L"garbage";
  const std::wstring wideFile(file.begin(), file.end());
  // The wide overload behaves the same, down to the path written into its buffer.
  EXPECT_FALSE(channel.Create(wideFile.c_str(), wideBackup, true));
  EXPECT_EQ(std::wstring(wideBackup), wideFile);
  EXPECT_EQ(readBytes(file), "previous");
}

// A record file written after moving the old one aside, walked over every I/O step: the old
// content is always whole, at its own name or the backup name, and a complete new file is the
// only thing the sequence ever reports as written.
TEST_F(BinaryFileChannel, ARecordFileSavedWithABackupSurvivesAFailureAtEveryStep) {
  using namespace typesdll_test;
  const std::string file = path("model.dat");
  const FolderState before{{"model.dat", "previous"}};
  // 5000 bytes, so the save makes more than one I/O step for the walk to fail.
  const std::string record = std::string(5000, 'r');
  std::string written;
  // Before each run the folder is restored to hold only the old file. The action saves with a
  // backup, and the check sorts each outcome: saved means new file plus backup, a backup present
  // must hold the old content whole, otherwise the folder is unchanged.
  walkIoFaults([&] { restoreFolder(dir.path(), before); },
               [&] {
                 char backup[4096];
                 ORBFileID channel;
                 if (!channel.Create(file.c_str(), backup, true)) return false;
                 const bool ok = channel.Write(record) && channel.Write(std::wstring(L"end"));
                 return channel.Close() && ok;
               },
               [&](const FaultRun& run) {
                 const FolderState after = folderState(dir.path());
                 // The run at step 0 records the new file's bytes as the reference for every saved
                 // run after it.
                 if (run.step == 0) written = readBytes(file);
                 if (run.saved) {
                   EXPECT_EQ(after, (FolderState{{"model.dat", written}, {"model.da$", "previous"}}));
                 } else if (after.count("model.da$")) {
                   EXPECT_EQ(after.at("model.da$"), "previous");
                 } else {
                   EXPECT_EQ(after, before);
                 }
               });
  // 4 count bytes and 5000 text bytes, then 4 count bytes and 3 wide units of 2 bytes each: 5014
  // in all.
  EXPECT_EQ(written.size(), 4 + record.size() + 4 + 6);
}

TEST_F(BinaryFileChannel, TheHostHearsOfEveryOpening) {
  std::vector<bool> calls;
  // The hook hears false after each successful Create and Open. It is reset afterwards so later
  // tests do not call a lambda whose captured vector is gone.
  ORBFileID::_fnSetIoBinErr = [&calls](bool error) { calls.push_back(error); };
  const std::string file = path("hook.bin");
  ORBFileID channel;
  ASSERT_TRUE(channel.Create(file.c_str(), nullptr, true));
  channel.Close();
  ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadWrite));
  channel.Close();
  ORBFileID::_fnSetIoBinErr = nullptr;
  EXPECT_EQ(calls, (std::vector<bool>{false, false}));
}

TEST_F(BinaryFileChannel, PositionsMoveAndReport) {
  const std::string file = path("pos.bin");
  writeBytes(file, "abcdef");
  ORBFileID channel;
  ASSERT_TRUE(channel.Open(file.c_str(), ORBFileID::ReadWrite));
  // ReadWrite allows both: reading two bytes from 4 leaves the position at 6, and writing at 0
  // overwrites in place without truncating.
  EXPECT_TRUE(channel.SetPosition(4));
  char two[2];
  ASSERT_TRUE(channel.Read(two, 2));
  EXPECT_EQ(std::string(two, 2), "ef");
  EXPECT_EQ(channel.GetCurrentPosition(), 6);
  EXPECT_TRUE(channel.SetPosition(0));
  EXPECT_TRUE(channel.Write("XY", 2));
  channel.Close();
  EXPECT_EQ(readBytes(file), "XYcdef");
}

TEST_F(BinaryFileChannel, AChannelThatIsNotOpenHasNoPosition) {
  ORBFileID channel;
  // A channel that was never opened refuses SetPosition and reports -1 as its position.
  EXPECT_FALSE(channel.SetPosition(0));
  ORBFileID other;
  EXPECT_EQ(other.GetCurrentPosition(), -1);
}

TEST_F(BinaryFileChannel, MissingFilesDoNotOpen) {
  ORBFileID channel;
  EXPECT_FALSE(channel.Open(path("missing.bin").c_str(), ORBFileID::ReadOnly));
  // A failed open leaves the handle at -1, for both a missing file and a null wide path.
  EXPECT_EQ(channel.handle(), -1);
  EXPECT_FALSE(channel.Open(static_cast<const wchar_t*>(nullptr), ORBFileID::ReadOnly));
  EXPECT_EQ(channel.handle(), -1);
  EXPECT_FALSE(channel.Create(path("no\\such\\folder.bin").c_str(), nullptr, true));
}

// Opening answers whether the file can be read: a folder cannot, on any platform.
TEST_F(BinaryFileChannel, FoldersDoNotOpen) {
  ORBFileID channel;
  // Both modes and both path forms refuse the folder and keep the handle at -1, and Create refuses
  // it too.
  for (const auto mode : {ORBFileID::ReadOnly, ORBFileID::ReadWrite}) {
    EXPECT_FALSE(channel.Open(dir.path().string().c_str(), mode)) << mode;
    EXPECT_EQ(channel.handle(), -1);
    EXPECT_FALSE(channel.Open(dir.path().wstring().c_str(), mode)) << mode;
    EXPECT_EQ(channel.handle(), -1);
  }
  EXPECT_FALSE(channel.Create(dir.path().string().c_str(), nullptr, false));
  EXPECT_EQ(channel.handle(), -1);
}

}  // namespace
