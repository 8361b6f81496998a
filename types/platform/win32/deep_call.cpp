// Windows implementation of running a task on a thread with a chosen stack size. Only Windows
// code belongs in this folder.
#include <windows.h>

#include "types/platform/deep_call.h"

#include <process.h>

namespace TypesDll::platform {
namespace {

unsigned __stdcall runTask(void* task) {
  (*static_cast<const std::function<void()>*>(task))();
  return 0;
}

}  // namespace

bool runWithStack(std::size_t stackBytes, const std::function<void()>& task) {
  if (stackBytes > 0xFFFFFFFFu) return false;
  const auto thread = ::_beginthreadex(nullptr, static_cast<unsigned>(stackBytes), runTask,
                                       const_cast<std::function<void()>*>(&task),
                                       STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == 0) return false;
  const auto handle = reinterpret_cast<HANDLE>(thread);
  ::WaitForSingleObject(handle, INFINITE);
  ::CloseHandle(handle);
  return true;
}

}  // namespace TypesDll::platform
