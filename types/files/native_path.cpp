/*
 * Converts between library path text and native file system paths in both directions: text to
 * native goes through the shared path-reading helpers, and native to text goes through the
 * platform layer.
 */
#include "types/files/native_path.h"

#include "types/files/detail/path_reading.h"
#include "types/platform/file_system.h"

namespace TypesDll {

std::filesystem::path pathTextToNative(const std::string& pathText) {
  return files_detail::nativeOf(pathText);
}

std::filesystem::path pathTextToNative(const std::wstring& pathText) {
  return files_detail::nativeOf(pathText);
}

std::string nativeToPathText(const std::filesystem::path& nativePath) {
  return platform::utf8PathTextFromNative(nativePath);
}

std::wstring nativeToPathTextW(const std::filesystem::path& nativePath) {
  return platform::pathTextFromNative(nativePath);
}

}  // namespace TypesDll
