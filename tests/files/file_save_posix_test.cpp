// Saves on POSIX: a symbolic link keeps pointing at the file it names, which gets the new content,
// and the new content keeps the mode of the file it replaces.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "test_paths.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;
using namespace typesdll_test;
namespace fs = std::filesystem;

TEST(SaveToFile, ThroughALinkTheLinkedFileGetsTheContent) {
  TempDir dir;
  fs::create_directory(dir / "real");
  writeBytes(dir / "real" / "plan.pro", "old");
  fs::create_symlink(dir / "real" / "plan.pro", dir / "link.pro");  // absolute
  fs::create_symlink(fs::path("real") / "new.pro", dir / "dangling.pro");
  fs::create_symlink("link.pro", dir / "chained.pro");
  struct Case {
    const char* link;
    const char* file;
  };
  const Case cases[] = {
      {"link.pro", "plan.pro"}, {"dangling.pro", "new.pro"}, {"chained.pro", "plan.pro"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const std::string content = std::string("through ") + c.link;
    EXPECT_TRUE(File::save_to_file(pathText(dir, c.link), content, true));
    EXPECT_TRUE(fs::is_symlink(dir / c.link));
    EXPECT_EQ(readBytes(dir / "real" / c.file), content);
  }
  // Nothing else is left beside the files.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 2);
}

TEST(SaveToFile, TheNewContentKeepsTheModeOfTheFileItReplaces) {
  TempDir dir;
  writeBytes(dir / "plan.pro", "old");
  const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(dir / "plan.pro", mode);
  EXPECT_TRUE(File::save_to_file(pathText(dir, "plan.pro"), std::string("new"), true));
  EXPECT_EQ(readBytes(dir / "plan.pro"), "new");
  EXPECT_EQ(fs::status(dir / "plan.pro").permissions() & fs::perms::mask, mode);
}

}  // namespace
