// Folders and files without permission, and files that change while they are loaded.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "test_paths.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;
using namespace typesdll_test;
namespace fs = std::filesystem;

// Permissions do not stop the super-user; such a run cannot show the failure paths.
bool permissionsApply(const fs::path& lockedFolder) {
  std::error_code error;
  fs::directory_iterator probe(lockedFolder, error);
  return static_cast<bool>(error);
}

TEST(Unreadable, FoldersAndFilesWithoutPermissionGiveFailureValues) {
  TempDir dir;
  fs::create_directories(dir / "locked" / "inner");
  writeBytes(dir / "locked" / "inner" / "a.txt", "a");
  writeBytes(dir / "open.txt", "o");
  writeBytes(dir / "secret.txt", "s");
  fs::permissions(dir / "secret.txt", fs::perms::none);
  fs::permissions(dir / "locked", fs::perms::none);
  if (!permissionsApply(dir / "locked")) {
    fs::permissions(dir / "locked", fs::perms::owner_all);
    GTEST_SKIP() << "running with rights that ignore permissions";
  }
  const std::string folder = pathText(dir.path()) + "\\";
  std::string text;
  EXPECT_FALSE(File::load_file(folder + "secret.txt", text));
  EXPECT_FALSE(File::set_file_rights_allow_everyone_all(folder + "secret.txt"));
  EXPECT_FALSE(File::is_exists(folder + "locked\\inner\\a.txt"));
  // The walk skips what it cannot enter and still reports the rest.
  EXPECT_EQ(File::enumerate_files(folder + "*.txt", nullptr, true, File::Files), 2);
  EXPECT_EQ(File::delete_files(folder + "*.none"), 0);
  EXPECT_FALSE(File::save_to_file(folder + "locked\\new.txt", std::string("x"), true));
  fs::permissions(dir / "locked", fs::perms::owner_all);
  EXPECT_EQ(readBytes(dir / "locked" / "inner" / "a.txt"), "a");
}

TEST(Unreadable, FileThatChangesSizeWhileLoaded) {
  TempDir dir;
  const fs::path file = dir / "moving.bin";
  writeBytes(file, std::string(1 << 20, 'm'));
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    for (std::size_t round = 0; !stop; ++round) {
      writeBytes(file, std::string((round % 7 + 1) * 100000, static_cast<char>('a' + round % 7)));
    }
  });
  const std::string path = pathText(file);
  for (int i = 0; i < 300; ++i) {
    unsigned char* data = nullptr;
    unsigned long long size = 0;
    const bool complete = File::load_file(path, data, size);
    if (data != nullptr) {
      EXPECT_EQ(data[size], 0);  // terminated after what arrived, complete or not
      std::free(data);
    } else {
      EXPECT_FALSE(complete);
    }
  }
  stop = true;
  writer.join();
}

}  // namespace
