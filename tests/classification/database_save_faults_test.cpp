// A database save walked over its I/O steps: after a failure at any step the save answers false
// and the previous database is whole; after a success the folder holds exactly the new file.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "classification/classification_fixture.h"
#include "files/test_paths.h"
#include "support/io_fault_walk.h"
#include "support/temp_dir.h"
#include "types/classification/database_file.h"

namespace {

using TypesDll::ItemClassification::Database::File;
using namespace typesdll_test;

std::string bytesOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DatabaseSaveFaults, ASaveLeavesThePreviousDatabaseOrTheCompleteNewOne) {
  File file;
  ASSERT_TRUE(file.load(pathText(exampleFile("building_elements.xml"))));
  const FolderState before{{"db.xml", "<previous database/>"}};
  const FolderState after{{"db.xml", bytesOf(exampleFile("building_elements.xml"))}};

  TempDir dir;
  walkIoFaults([&] { restoreFolder(dir.path(), before); },
               [&] { return file.save(pathText(dir, "db.xml")); },
               [&](const FaultRun& run) {
                 EXPECT_EQ(folderState(dir.path()), run.saved ? after : before);
               });
}

}  // namespace
