#ifndef TYPES_PLATFORM_SPECIAL_FOLDERS_H
#define TYPES_PLATFORM_SPECIAL_FOLDERS_H

// The platform's well-known folders, as native paths without a trailing separator unless stated;
// empty when the platform does not know the folder. A native path keeps the platform's own form of
// the name (wide text on Windows), so no name is lost to an 8-bit code page on the way.

#include <filesystem>

namespace TypesDll::platform {

// Application data shared by all users of the machine.
std::filesystem::path commonAppDataFolder();
// The user's own (roaming) application data.
std::filesystem::path userAppDataFolder();
std::filesystem::path documentsFolder();
// The temporary-files folder as the platform names it, with a trailing separator.
std::filesystem::path localTempFolder();
// The temporary-files folder as the standard library finds it, without a trailing separator.
std::filesystem::path standardTempFolder();

}  // namespace TypesDll::platform

#endif
