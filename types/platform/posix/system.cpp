// POSIX implementation of process and thread identity and local time. Only POSIX code belongs in
// this folder.
#include "types/platform/system.h"

#include <sys/syscall.h>
#include <unistd.h>

namespace TypesDll::platform {

std::uint32_t processId() { return static_cast<std::uint32_t>(::getpid()); }

std::uint32_t currentThreadId() {
  thread_local const auto id = static_cast<std::uint32_t>(::syscall(SYS_gettid));
  return id;
}

bool toLocalTime(long long secondsSinceEpoch, std::tm& out) {
  const auto t = static_cast<std::time_t>(secondsSinceEpoch);
  return ::localtime_r(&t, &out) != nullptr;
}

}  // namespace TypesDll::platform
