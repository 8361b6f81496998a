#ifndef TESTS_CLASSIFICATION_PROGRAM_FOLDERS_H
#define TESTS_CLASSIFICATION_PROGRAM_FOLDERS_H

// The program's two classification folders in a test's own temporary folder. The library
// resolves the program folders once per process, so the first use fixes them for the whole test
// program: a registry of its own names the two data roots, and is dropped again once the folders
// are resolved.

#include <filesystem>
#include <memory>
#include <string>

#include "files/test_paths.h"
#include "support/environment.h"
#include "support/temp_dir.h"
#include "types/files/folders.h"
#include "types/files/registry.h"
#if defined(_WIN32)
#include "support/scratch_registry.h"
#endif

namespace typesdll_test {

class ClassificationFolders {
public:
  static const ClassificationFolders& instance() {
    static const ClassificationFolders folders;
    return folders;
  }

  std::filesystem::path common;  // CommonClassifications
  std::filesystem::path user;    // UserClassifications

  // Empties both folders.
  void clear() const {
    for (const auto& folder : {common, user}) {
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
    }
  }

private:
  ClassificationFolders() {
#if defined(_WIN32)
    const auto registry = std::make_unique<ScratchRegistry>();
#else
    setEnvironment("TYPESDLL_REGISTRY", (dir_ / "registry.db").string());
#endif
    TypesDll::Registry::setRegistryRoot("Software\\TypesDllTests\\Classification\\");
    const char* key = "Software\\TypesDllTests\\Classification\\Environment Params";
    TypesDll::Registry::WriteString(HKEY_LOCAL_MACHINE, key, "COMMONAPPDATADIR",
                                    pathText(dir_ / "common").c_str());
    TypesDll::Registry::WriteString(HKEY_LOCAL_MACHINE, key, "USERAPPDATADIR",
                                    pathText(dir_ / "user").c_str());
    TypesDll::ProgramFolders::initalize_folders();
#if !defined(_WIN32)
    unsetEnvironment("TYPESDLL_REGISTRY");
#endif
    common = dir_ / "common" / "Support" / "Classifications";
    user = dir_ / "user" / "Support" / "Classifications";
    clear();
  }

  TempDir dir_;
};

}  // namespace typesdll_test

#endif
