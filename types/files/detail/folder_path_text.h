#ifndef TYPES_FILES_DETAIL_FOLDER_PATH_TEXT_H
#define TYPES_FILES_DETAIL_FOLDER_PATH_TEXT_H

// Library path text ('\' as the only separator) of a native folder path that the platform's
// well-known folders give. The one place where the folder functions turn native paths into path
// text; it gives way to the library's general native-path conversion once that is available.

#include <string>

namespace TypesDll::detail {

std::string folderPathText(const std::string& nativePath);
std::wstring folderPathTextW(const std::string& nativePath);

}  // namespace TypesDll::detail

#endif
