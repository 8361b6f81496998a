#ifndef TYPES_FILES_NATIVE_PATH_H
#define TYPES_FILES_NATIVE_PATH_H

// The meeting point of the library's path text and the operating system's paths. Library path
// text uses '\' as its only separator on every platform; a native path is what the operating
// system takes. 8-bit library text that is valid UTF-8 is read as UTF-8, any other as the ANSI
// code page. Every folder that enters the library from the system passes through here.

#include <filesystem>
#include <string>

#include "types/export.h"

namespace TypesDll {

// The native path of library path text. Text that names nothing on this platform (a drive-letter
// root where there are no drives, a zero character) gives an empty path.
TYPESDLL_API std::filesystem::path pathTextToNative(const std::string& pathText);
TYPESDLL_API std::filesystem::path pathTextToNative(const std::wstring& pathText);

// Library path text of a native path: 8-bit text comes out as UTF-8.
TYPESDLL_API std::string nativeToPathText(const std::filesystem::path& nativePath);
TYPESDLL_API std::wstring nativeToPathTextW(const std::filesystem::path& nativePath);

}  // namespace TypesDll

#endif
