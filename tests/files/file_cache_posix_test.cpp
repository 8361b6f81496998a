#include "types/files/file_cache.h"

#include <gtest/gtest.h>

#include "test_paths.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;
using namespace typesdll_test;

// File names on POSIX file systems are case-sensitive: two names, two files, two cache entries.
TEST(FileCache, NamesThatDifferInCaseAreDifferentFilesHere) {
  TempDir dir;
  writeBytes(dir / "A.txt", "upper");
  writeBytes(dir / "a.txt", "lower");
  EXPECT_EQ(File::cached_load(pathTextW(dir / "A.txt")), "upper");
  EXPECT_EQ(File::cached_load(pathTextW(dir / "a.txt")), "lower");
}

}  // namespace
