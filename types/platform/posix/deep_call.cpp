// POSIX implementation of running a task on a thread with a chosen stack size. Only POSIX code
// belongs in this folder.
#include "types/platform/deep_call.h"

#include <pthread.h>

namespace TypesDll::platform {
namespace {

void* runTask(void* task) {
  (*static_cast<const std::function<void()>*>(task))();
  return nullptr;
}

}  // namespace

bool runWithStack(std::size_t stackBytes, const std::function<void()>& task) {
  pthread_attr_t attributes;
  if (::pthread_attr_init(&attributes) != 0) return false;
  bool started = ::pthread_attr_setstacksize(&attributes, stackBytes) == 0;
  pthread_t thread{};
  if (started) {
    started = ::pthread_create(&thread, &attributes, runTask,
                               const_cast<std::function<void()>*>(&task)) == 0;
  }
  ::pthread_attr_destroy(&attributes);
  if (!started) return false;
  ::pthread_join(thread, nullptr);
  return true;
}

}  // namespace TypesDll::platform
