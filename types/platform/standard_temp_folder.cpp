// The standard library's temporary folder; the same code on every platform.
#include "types/platform/special_folders.h"

#include <system_error>

namespace TypesDll::platform {

std::filesystem::path standardTempFolder() {
  std::error_code error;
  std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) return {};
  // Some systems answer with a trailing separator (Windows: C:\Temp\), others without.
  if (!temp.has_filename() && temp != temp.root_path()) temp = temp.parent_path();
  return temp;
}

}  // namespace TypesDll::platform
