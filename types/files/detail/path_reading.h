#ifndef TYPES_FILES_DETAIL_PATH_READING_H
#define TYPES_FILES_DETAIL_PATH_READING_H

// How 8-bit path text reaches the file system. Text that is valid UTF-8 is read as UTF-8, anything
// else as the ANSI code page; the existence test looks at both readings.

#include <filesystem>
#include <string>

namespace TypesDll::files_detail {

std::wstring ansiReading(const std::string& pathText);
std::wstring utf8Reading(const std::string& pathText);
// The reading the library opens files with: UTF-8 when the text is valid UTF-8, else ANSI.
std::wstring openReading(const std::string& pathText);

std::filesystem::path nativeOf(const std::string& pathText);
std::filesystem::path nativeOf(const std::wstring& pathText);

// Library path text of a native path, in the width of the caller.
void fromNative(const std::filesystem::path& native, std::string& pathText);
void fromNative(const std::filesystem::path& native, std::wstring& pathText);

}  // namespace TypesDll::files_detail

#endif
