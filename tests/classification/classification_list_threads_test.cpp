#include "types/classification/classification_list.h"

#include <atomic>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "classification/classification_fixture.h"
#include "classification/program_folders.h"
#include "support/temp_dir.h"

namespace {

using namespace TypesDll::ItemClassification;

// Two threads read the list and look codes up while a third drops and reloads it. Readers of the
// list's contents hold a reader lock of the test, as callers must not clear the list while they
// read it; lookups need no such care, as each keeps the list it searches alive.
TEST(ClassificationListThreads, LookupsWhileTheListIsDroppedAndReloaded) {
  const auto& folders = typesdll_test::ClassificationFolders::instance();
  folders.clear();
  typesdll_test::writeBytes(
      folders.common / "building_elements.xml",
      typesdll_test::readBytes(typesdll_test::exampleFile("building_elements.xml")));
  clearAllClassificationDatabases();

  std::shared_mutex readers;
  std::atomic<int> failures{0};
  std::atomic<bool> done{false};
  const auto reader = [&](const std::string& code, const std::string& name) {
    for (int i = 0; i < 300; ++i) {
      {
        std::shared_lock lock(readers);
        const std::vector<Database::File>& list = getClassifications();
        if (list.size() != 1 || list[0].rules.size() != 2) ++failures;
      }
      ClassificationReference reference;
      if (!getRelClassificationReferenceByCode(code, reference) || reference.name != name) {
        ++failures;
      }
    }
  };
  std::thread clearer([&] {
    for (int round = 0; !done; ++round) {
      {
        std::unique_lock lock(readers);
        clearAllClassificationDatabases();
        // Every other round the readers find no list and load it themselves.
        if (round % 2 == 0 && getClassifications().size() != 1) ++failures;
      }
      std::this_thread::yield();
    }
  });
  std::thread first(reader, "21.1.2", "Non-load-bearing external walls");
  std::thread second(reader, "32.2", "Opening windows");
  first.join();
  second.join();
  done = true;
  clearer.join();
  EXPECT_EQ(failures, 0);
  clearAllClassificationDatabases();
}

}  // namespace
