#ifndef TYPES_PLATFORM_DEEP_CALL_H
#define TYPES_PLATFORM_DEEP_CALL_H

// Runs work whose recursion depth grows with its input (the standard regular-expression matcher
// recurses once per character it repeats over) on a thread with a stack large enough for it.

#include <cstddef>
#include <functional>

namespace TypesDll::platform {

// Runs the task on a new thread with at least `stackBytes` of stack and waits for it. False when
// no such thread can be made; the task has not run then.
bool runWithStack(std::size_t stackBytes, const std::function<void()>& task);

}  // namespace TypesDll::platform

#endif
