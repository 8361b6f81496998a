#ifndef TYPES_PLATFORM_SPECIAL_FOLDERS_H
#define TYPES_PLATFORM_SPECIAL_FOLDERS_H

// The platform's well-known folders, as native paths (UTF-8 on POSIX) without a trailing
// separator unless stated; empty when the platform does not know the folder.

#include <string>

namespace TypesDll::platform {

// Application data shared by all users of the machine.
std::string commonAppDataFolder();
// The user's own (roaming) application data.
std::string userAppDataFolder();
std::string documentsFolder();
// The temporary-files folder as the platform names it, with a trailing separator.
std::string localTempFolder();
// The temporary-files folder as the standard library finds it.
std::string standardTempFolder();

}  // namespace TypesDll::platform

#endif
