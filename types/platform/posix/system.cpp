// POSIX implementation of process and thread identity and local time. Only POSIX code belongs in
// this folder.
#include "types/platform/system.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>

namespace TypesDll::platform {

std::uint32_t processId() { return static_cast<std::uint32_t>(::getpid()); }

std::uint32_t currentThreadId() {
  thread_local const auto id = static_cast<std::uint32_t>(::syscall(SYS_gettid));
  return id;
}

namespace {

// The kernel keeps at most 15 bytes of a thread name; a UTF-8 sequence is not cut in two.
std::string kernelThreadName(const std::string& name) {
  std::string cut = name.substr(0, name.find('\0'));
  if (cut.size() <= 15) return cut;
  std::size_t size = 15;
  while (size > 0 && (static_cast<unsigned char>(cut[size]) & 0xC0) == 0x80) --size;
  cut.resize(size);
  return cut;
}

}  // namespace

bool setThreadName(std::uint32_t threadId, const std::string& name) {
  const std::string cut = kernelThreadName(name);
  if (threadId == currentThreadId()) return ::pthread_setname_np(::pthread_self(), cut.c_str()) == 0;
  // Another thread is named through its entry in /proc, as pthread_setname_np does internally.
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/task/%u/comm", static_cast<unsigned>(threadId));
  std::FILE* comm = std::fopen(path, "w");
  if (comm == nullptr) return false;
  const bool written = std::fputs(cut.c_str(), comm) >= 0;
  return std::fclose(comm) == 0 && written;
}

bool toLocalTime(long long secondsSinceEpoch, std::tm& out) {
  const auto t = static_cast<std::time_t>(secondsSinceEpoch);
  return ::localtime_r(&t, &out) != nullptr;
}

}  // namespace TypesDll::platform
