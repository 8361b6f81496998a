#ifndef TESTS_FILES_TEST_PATHS_H
#define TESTS_FILES_TEST_PATHS_H

// Library path text of files inside a test's temporary folder.

#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "types/files/native_path.h"

namespace typesdll_test {

inline std::string pathText(const std::filesystem::path& native) {
  return TypesDll::nativeToPathText(native);
}

inline std::wstring pathTextW(const std::filesystem::path& native) {
  return TypesDll::nativeToPathTextW(native);
}

inline std::string pathText(const TempDir& dir, const std::string& name) {
  return pathText(dir / name);
}

}  // namespace typesdll_test

#endif
