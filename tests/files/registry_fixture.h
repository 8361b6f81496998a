#ifndef TESTS_FILES_REGISTRY_FIXTURE_H
#define TESTS_FILES_REGISTRY_FIXTURE_H

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <boost/optional/optional_io.hpp>
#include <gtest/gtest.h>

#include "support/environment.h"
#include "support/scratch_registry.h"
#include "support/temp_dir.h"
#include "types/files/registry.h"

namespace TypesDll::Registry {
// Lets test failures print the expected and found types.
inline std::ostream& operator<<(std::ostream& out, DataTypes type) {
  return out << static_cast<int>(type);
}
}  // namespace TypesDll::Registry

namespace typesdll_test {

// Gives every test an empty registry of its own for its duration: on POSIX a store file in a
// fresh folder, on Windows a scratch key that the predefined roots are remapped onto.
class RegistryTest : public ::testing::Test {
protected:
  void SetUp() override { useEmptyRegistry(); }
  void TearDown() override {
#if defined(_WIN32)
    scratch_.reset();
#else
    unsetEnvironment("TYPESDLL_REGISTRY");
#endif
  }

  // Points the registry functions at another empty registry for the rest of the test.
  void useEmptyRegistry() {
#if defined(_WIN32)
    scratch_.reset();
    scratch_ = std::make_unique<ScratchRegistry>();
#else
    useStore(dir_ / ("registry-" + std::to_string(++stores_) + ".db"));
#endif
  }

#if defined(_WIN32)
  // The scratch key in use, for a child process to share (ScratchRegistry's adopting constructor).
  const std::wstring& scratchPath() const { return scratch_->path(); }
#else
  // The store file that the test started with.
  std::filesystem::path storeFile() const { return dir_ / "registry-1.db"; }
  static void useStore(const std::filesystem::path& file) {
    setEnvironment("TYPESDLL_REGISTRY", file.string());
  }
#endif

  TempDir dir_;

private:
#if defined(_WIN32)
  std::unique_ptr<ScratchRegistry> scratch_;
#else
  int stores_ = 0;
#endif
};

}  // namespace typesdll_test

#endif
