/*
 * Turns native folder paths into library path text, each '/' becoming '\'; the wide form converts
 * that UTF-8 result to UTF-16.
 */
#include "types/files/detail/folder_path_text.h"

#include <algorithm>

#include "types/core/convert.h"

namespace TypesDll::detail {

std::string folderPathText(const std::string& nativePath) {
  std::string text = nativePath;
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

std::wstring folderPathTextW(const std::string& nativePath) {
  return Convert::UTF8ToUTF16(folderPathText(nativePath));
}

}  // namespace TypesDll::detail
