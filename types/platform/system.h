#ifndef TYPES_PLATFORM_SYSTEM_H
#define TYPES_PLATFORM_SYSTEM_H

// Process and thread identity and local time.

#include <cstdint>
#include <ctime>

namespace TypesDll::platform {

std::uint32_t processId();
// The operating system's id of the calling thread.
std::uint32_t currentThreadId();
// Local time of seconds since 1970-01-01 UTC; false when the platform rejects the time.
bool toLocalTime(long long secondsSinceEpoch, std::tm& out);

}  // namespace TypesDll::platform

#endif
