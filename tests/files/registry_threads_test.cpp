// The registry used by several threads of one process at once.
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "files/registry_fixture.h"
#include "files/registry_writer.h"

namespace {

using typesdll_test::RegistryTest;

// Four threads run the writer at once, each with its own letter, 'k' + t, against the one store
// that the fixture sets up.
TEST_F(RegistryTest, ThreadsOfOneProcessShareTheStore) {
  std::vector<std::thread> threads;
  // Each slot starts at -1, so a thread that never stored its answer makes the comparison below
  // fail.
  std::vector<int> results(4, -1);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back(
        [t, &results] { results[t] = typesdll_test::runWriter(static_cast<char>('k' + t)); });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(results, std::vector<int>(4, 0));
  // The letters k, l, m and n are 'k' + 0 to 'k' + 3, the same letters the four threads wrote
  // with.
  typesdll_test::expectEveryWriteLanded({'k', 'l', 'm', 'n'});
}

}  // namespace
