// The registry used by several threads of one process at once.
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "files/registry_fixture.h"
#include "files/registry_writer.h"
#include "types/files/registry.h"
#include "types/files/registry_enumerator.h"

namespace {

using namespace TypesDll::Registry;
using typesdll_test::RegistryTest;

TEST_F(RegistryTest, ThreadsOfOneProcessShareTheStore) {
  std::vector<std::thread> threads;
  std::vector<int> results(4, -1);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back(
        [t, &results] { results[t] = typesdll_test::runWriter(static_cast<char>('k' + t)); });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(results, std::vector<int>(4, 0));
  // Nothing was lost: each thread's values and the shared one.
  int count = 0;
  Enumerate(HKEY_CURRENT_USER, "Shared", Enumerator::Values, 256,
            [&count](const char*) { ++count; });
  EXPECT_EQ(count, 4 * typesdll_test::kWritesPerWriter + 1);
}

}  // namespace
