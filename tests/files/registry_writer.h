#ifndef TESTS_FILES_REGISTRY_WRITER_H
#define TESTS_FILES_REGISTRY_WRITER_H

// A writer that several threads or processes run at once against one registry.

#include <cstddef>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "types/files/registry.h"
#include "types/files/registry_enumerator.h"

namespace typesdll_test {

constexpr int kWritesPerWriter = 400;
constexpr std::size_t kSharedLength = 600;

// Writes its own numbered values and, in turn, overwrites one shared value with a text made of its
// own letter, reading the shared value back each time. Answers 0 when every write succeeded and
// every read showed one writer's whole text.
inline int runWriter(char letter) {
  using namespace TypesDll::Registry;
  const std::string mine(kSharedLength, letter);
  for (int i = 0; i < kWritesPerWriter; ++i) {
    const std::string name = std::string(1, letter) + std::to_string(i);
    if (!WriteString(HKEY_CURRENT_USER, "Shared", name.c_str(), name.c_str())) return 1;
    if (!WriteString(HKEY_CURRENT_USER, "Shared", "common", mine.c_str())) return 2;
    const std::string seen = ReadString(HKEY_CURRENT_USER, "Shared", "common", "");
    if (seen.size() != kSharedLength || seen.find_first_not_of(seen[0]) != std::string::npos) {
      return 3;
    }
  }
  return 0;
}

// Checks that every numbered value of the writers named is there, and nothing else but the shared
// value.
inline void expectEveryWriteLanded(std::initializer_list<char> letters) {
  using namespace TypesDll::Registry;
  for (const char letter : letters) {
    for (int i = 0; i < kWritesPerWriter; ++i) {
      const std::string name = std::string(1, letter) + std::to_string(i);
      EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Shared", name.c_str(), "lost"), name);
    }
  }
  int count = 0;
  Enumerate(HKEY_CURRENT_USER, "Shared", Enumerator::Values, 256,
            [&count](const char*) { ++count; });
  EXPECT_EQ(count, static_cast<int>(letters.size()) * kWritesPerWriter + 1);
}

}  // namespace typesdll_test

#endif
