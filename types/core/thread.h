#ifndef TYPES_CORE_THREAD_H
#define TYPES_CORE_THREAD_H

// Thread services: which thread is the host's main thread, naming threads for debuggers and
// process listings, and a wait for an atomic flag that reports slow progress to the error log and
// can give up after a time-out.

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "types/export.h"

namespace TypesDll::Thread {

// The host calls this once from its main thread at start-up; until then the main thread id is 0.
TYPESDLL_API void InitMainThreadID();
TYPESDLL_API bool IsInMainThread();
TYPESDLL_API unsigned long getMainThreadID();
// The calling thread's id, as the main thread id and SetName take it.
TYPESDLL_API unsigned long getCurrentThreadID();

// Names the thread and writes "Thread named: <name> ID: <id>" to the error log.
TYPESDLL_API void SetName(unsigned long threadId, const std::string& name);

// Waits for a flag that another thread sets. The first poll records the start time and logs
// "<name> intializing..."; a wait longer than `warnAfterMs` logs once that the other side "might
// crashed"; a wait longer than `timeoutMs` (when it is at least 1) logs and throws
// std::runtime_error("Time out"). The start time is kept across Start calls until Report(true) or
// Reset, so several waits can be measured as one. One waiting thread at a time.
class TYPESDLL_API WaitForAtomicBool {
public:
  // `flag` must outlive the object. A zero interval yields the time slice between polls.
  WaitForAtomicBool(std::string name, const std::atomic<bool>* flag, unsigned int intervalMs,
                    long long warnAfterMs, long long timeoutMs = 0);
  ~WaitForAtomicBool();
  WaitForAtomicBool(const WaitForAtomicBool&) = delete;
  WaitForAtomicBool& operator=(const WaitForAtomicBool&) = delete;

  // Returns once the flag is true, at once and without logging when it already is.
  void Start();
  // Logs "Waiting for <name> It takes <ms> ms." when started; `reset` then drops the start time.
  void Report(bool reset);
  void Reset();

private:
  long long elapsedMs() const;

  std::string name;
  unsigned int intervalMs;
  const std::atomic<bool>* flag;
  std::unique_ptr<std::chrono::steady_clock::time_point> started;
  long long warnAfterMs;
  bool warned = false;
  long long timeoutMs;
};

}  // namespace TypesDll::Thread

#endif
