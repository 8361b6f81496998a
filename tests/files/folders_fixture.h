#ifndef TESTS_FILES_FOLDERS_FIXTURE_H
#define TESTS_FILES_FOLDERS_FIXTURE_H

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "files/registry_fixture.h"
#include "files/test_paths.h"

namespace typesdll_test {

// An empty registry of its own, and environment variables that the test may change and that are
// restored afterwards. On POSIX the XDG folders, HOME and TMPDIR point into the test's folder.
class FoldersTest : public RegistryTest {
protected:
  void SetUp() override {
    RegistryTest::SetUp();
#if !defined(_WIN32)
    for (const char* name : {"common", "user", "home", "config", "tmp"}) {
      std::filesystem::create_directories(dir_ / name);
    }
    set("XDG_DATA_DIRS", (dir_ / "common").string() + ":/usr/share");
    set("XDG_DATA_HOME", (dir_ / "user").string());
    set("XDG_CONFIG_HOME", (dir_ / "config").string());
    set("HOME", (dir_ / "home").string());
    set("TMPDIR", (dir_ / "tmp").string());
#endif
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setEnvironment(name, *value);
      } else {
        unsetEnvironment(name);
      }
    }
    RegistryTest::TearDown();
  }
  void set(const std::string& name, const std::optional<std::string>& value) {
    if (saved_.count(name) == 0) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) {
      setEnvironment(name, *value);
    } else {
      unsetEnvironment(name);
    }
  }

  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace typesdll_test

#endif
