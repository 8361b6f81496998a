#ifndef TESTS_FILES_REGISTRY_FIXTURE_H
#define TESTS_FILES_REGISTRY_FIXTURE_H

#include <cstdlib>
#include <filesystem>
#include <string>

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include "support/environment.h"
#include "support/temp_dir.h"
#include "types/files/registry.h"

namespace TypesDll::Registry {
// Lets test failures print the expected and found types.
inline std::ostream& operator<<(std::ostream& out, DataTypes type) {
  return out << static_cast<int>(type);
}
}  // namespace TypesDll::Registry

namespace typesdll_test {

// Points the registry at a store file of its own in a fresh folder for the test's duration.
class RegistryTest : public ::testing::Test {
protected:
  void SetUp() override { useStore(storeFile()); }
  void TearDown() override { unsetEnvironment("TYPESDLL_REGISTRY"); }

  std::filesystem::path storeFile() const { return dir_ / "registry.db"; }
  static void useStore(const std::filesystem::path& file) {
    setEnvironment("TYPESDLL_REGISTRY", file.string());
  }

  TempDir dir_;
};

}  // namespace typesdll_test

#endif
