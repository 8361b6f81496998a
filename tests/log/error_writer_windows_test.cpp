// A log file that another handle keeps from being opened for a moment (a rename in progress
// holds it with delete access, a scanner reads it without sharing): the line waits for it and is
// never dropped.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "types/log/error_writer.h"

namespace {

using TypesDll::Log::ORBError;
using typesdll_test::readBytes;
using typesdll_test::TempDir;

// Holds the file open without letting anyone else open it, until released.
class ExclusiveHandle {
public:
  explicit ExclusiveHandle(const std::filesystem::path& file)
      : handle_(::CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~ExclusiveHandle() { release(); }
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }
  void release() {
    if (held()) ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

private:
  HANDLE handle_;
};

void writeLine(const std::filesystem::path& file, const char* line) {
  ORBError(file.string().c_str(), line, 0, false, false, true);
}

TEST(ErrorWriterBusyFile, TheLineWaitsUntilTheFileCanBeOpened) {
  TempDir dir;
  const std::filesystem::path file = dir / "busy.log";
  ExclusiveHandle holder(file);
  ASSERT_TRUE(holder.held());
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    holder.release();
  });
  writeLine(file, "first");
  releaser.join();
  EXPECT_EQ(readBytes(file), "first\r\n");
}

// A file held for longer than a write waits keeps the line pending: it goes out, in order, with
// the next line once the file can be opened again.
TEST(ErrorWriterBusyFile, ALineThatWaitedInVainGoesOutWithTheNext) {
  TempDir dir;
  const std::filesystem::path file = dir / "held.log";
  {
    ExclusiveHandle holder(file);
    ASSERT_TRUE(holder.held());
    const auto start = std::chrono::steady_clock::now();
    writeLine(file, "first");
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  }
  writeLine(file, "second");
  EXPECT_EQ(readBytes(file), "first\r\nsecond\r\n");
}

}  // namespace
