#ifndef TYPES_PLATFORM_SYSTEM_H
#define TYPES_PLATFORM_SYSTEM_H

// Process and thread identity, thread names and local time.

#include <cstdint>
#include <ctime>
#include <string>

namespace TypesDll::platform {

std::uint32_t processId();
// The operating system's id of the calling thread.
std::uint32_t currentThreadId();
// Names a thread of this process (by the id currentThreadId gives) for debuggers and process
// listings; the platform may shorten the name. False when the platform refused it.
bool setThreadName(std::uint32_t threadId, const std::string& name);
// Local time of seconds since 1970-01-01 UTC; false when the platform rejects the time.
bool toLocalTime(long long secondsSinceEpoch, std::tm& out);

}  // namespace TypesDll::platform

#endif
