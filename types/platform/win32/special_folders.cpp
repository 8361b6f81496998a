// Windows implementation of the well-known folders, as the shell names them; returned as UTF-8.
// Only Windows code belongs in this folder.
#include <windows.h>
#include <shlobj.h>

#include "types/platform/special_folders.h"

#include <filesystem>
#include <system_error>

#include "types/platform/text_encoding.h"

namespace TypesDll::platform {
namespace {

std::string shellFolder(int folder) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return wideToUtf8(path);
}

}  // namespace

std::string commonAppDataFolder() { return shellFolder(CSIDL_COMMON_APPDATA); }
std::string userAppDataFolder() { return shellFolder(CSIDL_APPDATA); }
std::string documentsFolder() { return shellFolder(CSIDL_PERSONAL); }

std::string localTempFolder() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, path);
  if (length == 0 || length > MAX_PATH) return {};
  return wideToUtf8(std::wstring_view(path, length));
}

std::string standardTempFolder() {
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  return error ? std::string() : wideToUtf8(temp.native());
}

}  // namespace TypesDll::platform
