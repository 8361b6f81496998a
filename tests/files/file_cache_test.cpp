#include "types/files/file_cache.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "test_paths.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;
using namespace typesdll_test;

TEST(FileCache, UnchangedFileGivesTheSamePointer) {
  TempDir dir;
  writeBytes(dir / "a.txt", "abc");
  const std::wstring path = pathTextW(dir / "a.txt");
  unsigned long long size = 0;
  const unsigned char* first = File::cached_load(path, size);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(first), size), "abc");
  unsigned long long again = 0;
  EXPECT_EQ(File::cached_load(path, again), first);
  EXPECT_EQ(again, 3u);
  EXPECT_EQ(File::cached_load(path), "abc");
}

TEST(FileCache, ChangedFileIsReadAgainEvenWithinTheSameSecond) {
  TempDir dir;
  writeBytes(dir / "a.txt", "first");
  const std::wstring path = pathTextW(dir / "a.txt");
  EXPECT_EQ(File::cached_load(path), "first");
  writeBytes(dir / "a.txt", "second!");
  EXPECT_EQ(File::cached_load(path), "second!");
  // Same size, same whole second: the finer modification time still tells the change.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  writeBytes(dir / "a.txt", "third!!");
  EXPECT_EQ(File::cached_load(path), "third!!");
}

TEST(FileCache, EmptyMissingAndRemovedFiles) {
  TempDir dir;
  writeBytes(dir / "empty", "");
  unsigned long long size = 9;
  EXPECT_EQ(File::cached_load(pathTextW(dir / "empty"), size), nullptr);
  EXPECT_EQ(size, 0u);
  size = 9;
  EXPECT_EQ(File::cached_load(pathTextW(dir / "missing"), size), nullptr);
  EXPECT_EQ(size, 9u);  // untouched
  EXPECT_EQ(File::cached_load(pathTextW(dir / "missing")), "");

  writeBytes(dir / "gone", "x");
  EXPECT_EQ(File::cached_load(pathTextW(dir / "gone")), "x");
  std::filesystem::remove(dir / "gone");
  EXPECT_EQ(File::cached_load(pathTextW(dir / "gone"), size), nullptr);
}

TEST(FileCache, ManyThreadsShareOneEntry) {
  TempDir dir;
  writeBytes(dir / "shared.bin", std::string(100000, 's'));
  const std::wstring path = pathTextW(dir / "shared.bin");
  std::vector<const unsigned char*> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < seen.size(); ++t) {
    threads.emplace_back([&seen, &path, t] {
      for (int i = 0; i < 200; ++i) {
        unsigned long long size = 0;
        seen[t] = File::cached_load(path, size);
        if (size != 100000) seen[t] = nullptr;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const unsigned char* pointer : seen) EXPECT_EQ(pointer, seen[0]);
  EXPECT_NE(seen[0], nullptr);
}

// Readers copy the text while another reader reloads the changed file, which frees the old
// bytes: the copy must be made before that can happen. The file is replaced whole by a rename,
// so each text read is one of the two contents, never a mixture.
TEST(FileCache, TextCopiesStayWholeWhileAnotherThreadReloads) {
  TempDir dir;
  const std::string first(64 * 1024, 'a');
  const std::string second(96 * 1024, 'b');
  writeBytes(dir / "shared.txt", first);
  const std::wstring path = pathTextW(dir / "shared.txt");
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::atomic<int> unreadable{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      while (!done.load()) {
        const std::string text = File::cached_load(path);
        if (text.empty()) {
          ++unreadable;
        } else if (text != first && text != second) {
          ++torn;
        }
      }
    });
  }
  std::thread writer([&] {
    int replaced = 0;
    for (int attempt = 0; replaced < 200 && attempt < 20000; ++attempt) {
      writeBytes(dir / "next.txt", replaced % 2 == 0 ? second : first);
      std::error_code error;
      // Windows refuses to replace a file that a reader holds open; the writer tries again.
      std::filesystem::rename(dir / "next.txt", dir / "shared.txt", error);
      if (!error) ++replaced;
    }
    done = true;
  });
  writer.join();
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(torn.load(), 0);
#if !defined(_WIN32)
  // Windows may refuse to open the file for the moment it is being replaced; POSIX never does.
  EXPECT_EQ(unreadable.load(), 0);
#endif
}

// The size comes back in either integer type the callers declare it with.
TEST(FileCache, SizeMayBeSizeTOrUnsigned64) {
  TempDir dir;
  writeBytes(dir / "a.txt", "abcd");
  const std::wstring path = pathTextW(dir / "a.txt");
  std::size_t size = 0;
  const unsigned char* data = File::cached_load(path, size);
  EXPECT_EQ(size, 4u);
  unsigned long long size64 = 0;
  EXPECT_EQ(File::cached_load(path, size64), data);
  EXPECT_EQ(size64, 4u);
  std::size_t untouched = 7;
  EXPECT_EQ(File::cached_load(pathTextW(dir / "missing"), untouched), nullptr);
  EXPECT_EQ(untouched, 7u);
}

}  // namespace
