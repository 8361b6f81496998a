// Access for everyone is the mode 0777 on POSIX.
#include <filesystem>

#include <gtest/gtest.h>

#include "test_paths.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;
using namespace typesdll_test;
namespace fs = std::filesystem;

// Lowering the mode to owner-read alone first means the test passes only if the call really
// changes the mode to 0777.
TEST(FileRights, EveryoneGetsEveryRight) {
  TempDir dir;
  writeBytes(dir / "a", "A");
  fs::permissions(dir / "a", fs::perms::owner_read);
  EXPECT_TRUE(File::set_file_rights_allow_everyone_all(pathText(dir, "a")));
  EXPECT_EQ(fs::status(dir / "a").permissions() & fs::perms::mask, fs::perms::all);
  // Both a path that does not exist and the folder itself make the call answer false.
  EXPECT_FALSE(File::set_file_rights_allow_everyone_all(pathText(dir, "missing")));
  EXPECT_FALSE(File::set_file_rights_allow_everyone_all(pathText(dir.path())));
}

}  // namespace
