// Windows implementation of process and thread identity, thread names and local time. Only
// Windows code belongs in this folder.
#include <windows.h>

#include "types/platform/system.h"

#include <time.h>

#include "types/platform/text_encoding.h"

namespace TypesDll::platform {

std::uint32_t processId() { return static_cast<std::uint32_t>(::GetCurrentProcessId()); }

std::uint32_t currentThreadId() { return static_cast<std::uint32_t>(::GetCurrentThreadId()); }

bool setThreadName(std::uint32_t threadId, const std::string& name) {
  // Thread descriptions exist from Windows 10 1607 on; older systems have no thread names.
  using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) return false;
  const auto setDescription = reinterpret_cast<SetDescription>(
      reinterpret_cast<void*>(::GetProcAddress(kernel, "SetThreadDescription")));
  if (setDescription == nullptr) return false;
  HANDLE thread = ::OpenThread(THREAD_SET_LIMITED_INFORMATION, FALSE, threadId);
  if (thread == nullptr) return false;
  const std::wstring wide = utf8ToWide(name.substr(0, name.find('\0')));
  const bool named = SUCCEEDED(setDescription(thread, wide.c_str()));
  ::CloseHandle(thread);
  return named;
}

bool toLocalTime(long long secondsSinceEpoch, std::tm& out) {
  const __time64_t t = secondsSinceEpoch;
  return ::_localtime64_s(&out, &t) == 0;
}

}  // namespace TypesDll::platform
