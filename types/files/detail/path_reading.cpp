/*
 * Converts between 8-bit or wide library path text and native file-system paths. 8-bit text is
 * widened as UTF-8 when Convert::IsUTF8 accepts it, otherwise through the ANSI code page, and is
 * then handed to the platform layer. In the other direction, native paths become UTF-8 or wide
 * text to match the string the caller passes.
 */
#include "types/files/detail/path_reading.h"

#include "types/core/convert.h"
#include "types/platform/file_system.h"
#include "types/platform/text_encoding.h"

namespace TypesDll::files_detail {

std::wstring ansiReading(const std::string& pathText) { return platform::ansiToWide(pathText); }

std::wstring utf8Reading(const std::string& pathText) { return platform::utf8ToWide(pathText); }

std::wstring openReading(const std::string& pathText) {
  return Convert::IsUTF8(pathText.c_str()) ? utf8Reading(pathText) : ansiReading(pathText);
}

std::filesystem::path nativeOf(const std::string& pathText) {
  // A zero byte would silently cut the path short at the system call.
  if (pathText.find('\0') != std::string::npos) return {};
  return platform::nativePath(openReading(pathText));
}

std::filesystem::path nativeOf(const std::wstring& pathText) {
  return platform::nativePath(pathText);
}

void fromNative(const std::filesystem::path& native, std::string& pathText) {
  pathText = platform::utf8PathTextFromNative(native);
}

void fromNative(const std::filesystem::path& native, std::wstring& pathText) {
  pathText = platform::pathTextFromNative(native);
}

}  // namespace TypesDll::files_detail
