// Windows implementation of the well-known folders, as the shell names them; returned as wide
// native paths. Only Windows code belongs in this folder.
#include <windows.h>
#include <shlobj.h>

#include "types/platform/special_folders.h"

#include <string>
#include <system_error>

namespace TypesDll::platform {
namespace {

std::filesystem::path shellFolder(int folder) {
  wchar_t path[MAX_PATH] = {};
  if (FAILED(::SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
  return std::filesystem::path(std::wstring(path));
}

}  // namespace

std::filesystem::path commonAppDataFolder() { return shellFolder(CSIDL_COMMON_APPDATA); }
std::filesystem::path userAppDataFolder() { return shellFolder(CSIDL_APPDATA); }
std::filesystem::path documentsFolder() { return shellFolder(CSIDL_PERSONAL); }

std::filesystem::path localTempFolder() {
  wchar_t path[MAX_PATH + 1] = {};
  const DWORD length = ::GetTempPathW(MAX_PATH + 1, path);
  if (length == 0 || length > MAX_PATH) return {};
  return std::filesystem::path(std::wstring(path, length));
}

}  // namespace TypesDll::platform
