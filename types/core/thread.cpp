/*
 * Records the host's main-thread id under a mutex so any thread can compare its own id with it,
 * names threads through the platform layer, and implements a polling wait on an atomic flag. Start
 * polls the flag, sleeping or yielding between polls. Its first poll stores a steady-clock start
 * time, and elapsedMs measures from that time. Because the start time stays set until Report(true)
 * or Reset, repeated Start calls add up into one measured wait.
 */
#include "types/core/thread.h"

#include <mutex>
#include <stdexcept>
#include <thread>

#include "types/log/error_log.h"
#include "types/platform/system.h"

namespace TypesDll::Thread {
namespace {

// Guards mainThreadId, which InitMainThreadID writes and getMainThreadID reads, possibly from
// different threads.
std::mutex mainThreadMutex;
unsigned long mainThreadId = 0;

// Fixed locations of the four reports of a wait.
const Log::LocationID kInitialising("D259A068-C91B-4A88-B2F4-BB9ECD8842D8");
const Log::LocationID kReport("D259A068-C91B-4A88-B2F4-BB9ECD8842D9");
const Log::LocationID kMightHaveCrashed("D259A068-C91B-4A88-B2F4-BB9ECD8842DA");
const Log::LocationID kTimedOut("D259A068-C91B-4A88-B2F4-BB9ECD8842DB");

}  // namespace

void InitMainThreadID() {
  // The id is read before the lock is taken, so the mutex covers only the store.
  const unsigned long id = getCurrentThreadID();
  std::lock_guard lock(mainThreadMutex);
  mainThreadId = id;
}

bool IsInMainThread() { return getCurrentThreadID() == getMainThreadID(); }

unsigned long getMainThreadID() {
  std::lock_guard lock(mainThreadMutex);
  return mainThreadId;
}

unsigned long getCurrentThreadID() { return platform::currentThreadId(); }

void SetName(unsigned long threadId, const std::string& name) {
  // The id is narrowed to 32 bits for the platform call, while the log line keeps the full value.
  platform::setThreadName(static_cast<std::uint32_t>(threadId), name);
  LogError(("Thread named: " + name + " ID: " + std::to_string(threadId)).c_str());
}

WaitForAtomicBool::WaitForAtomicBool(std::string name, const std::atomic<bool>* flag,
                                     unsigned int intervalMs, long long warnAfterMs,
                                     long long timeoutMs)
    : name(std::move(name)),
      intervalMs(intervalMs),
      flag(flag),
      warnAfterMs(warnAfterMs),
      timeoutMs(timeoutMs) {}

WaitForAtomicBool::~WaitForAtomicBool() = default;

// Dereferences started, so it may only run while a start time is recorded; Start and Report check
// this before calling it.
long long WaitForAtomicBool::elapsedMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               *started)
      .count();
}

void WaitForAtomicBool::Start() {
  // A flag that is already set returns before any start time is recorded, so nothing is logged and
  // started is left as it was.
  if (flag->load()) return;
  for (;;) {
    // Only the first pass of a measured wait records the time; later passes check the limits.
    // Example: a Start that returns after 30 ms, followed by a second Start without Reset, goes on
    // measuring from the first start.
    if (!started) {
      started = std::make_unique<std::chrono::steady_clock::time_point>(
          std::chrono::steady_clock::now());
      LogErrorForMorvik(Log::ThemeThreadWait, kInitialising, Log::PriorityNormal,
                        name + " intializing...");
    } else {
      const long long elapsed = elapsedMs();
      // A timeoutMs below 1 disables the time-out. Example: with 100, an elapsed time of 101
      // throws, but 100 keeps waiting.
      if (timeoutMs >= 1 && elapsed > timeoutMs) {
        LogErrorForMorvik(Log::ThemeThreadWait, kTimedOut, Log::PriorityHighest,
                          name + " thrown exceprion (" + std::to_string(elapsed) + " ms timeout)");
        throw std::runtime_error("Time out");
      }
      // Nothing here clears warned, not even Reset, so the crash warning is logged at most once
      // per object.
      if (!warned && elapsed > warnAfterMs) {
        LogErrorForMorvik(Log::ThemeCrash, kMightHaveCrashed, Log::PriorityHighest,
                          name + " might crashed (" + std::to_string(elapsed) + " ms timeout)");
        warned = true;
      }
    }
    if (intervalMs == 0) {
      std::this_thread::yield();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(intervalMs));
    }
    // The flag is tested again after each pause, so a wait that ends during the first pause never
    // reaches a limit check.
    if (flag->load()) return;
  }
}

void WaitForAtomicBool::Report(bool reset) {
  if (!started) return;
  LogErrorForMorvik(Log::ThemeThreadWait, kReport, Log::PriorityNormal | Log::kReservedPriorityFlag,
                    "Waiting for " + name + " It takes " + std::to_string(elapsedMs()) + " ms.");
  // Without reset, the next Start keeps measuring from the same start time.
  if (reset) started.reset();
}

void WaitForAtomicBool::Reset() { started.reset(); }

}  // namespace TypesDll::Thread
