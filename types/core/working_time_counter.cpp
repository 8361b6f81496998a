/*
 * Start sets a process-wide flag so that only one detached thread is ever created. The thread
 * names itself and ticks the detail ticker with steady-clock seconds and isWorking. It reports
 * each completed period, then sleeps 500 ms. It stops when keepRunning answers false or any
 * exception escapes the loop.
 */
#include "types/core/working_time_counter.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

#include "types/core/detail/working_time_ticker.h"
#include "types/core/thread.h"
#include "types/log/error_log.h"

namespace TypesDll::Time {
namespace {

std::atomic<bool> started{false};

long long steadySeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void run(const std::function<void(int)>& report, const std::function<bool()>& isWorking,
         const std::function<bool()>& keepRunning) {
  Thread::SetName(Thread::getCurrentThreadID(), "WorkingTimeCounter");
  detail::WorkingTimeTicker ticker;
  // An exception that left the thread would end the host process, so it ends the thread only.
  try {
    for (;;) {
      // report receives the period length in minutes each time tick says a period of work has
      // completed.
      if (ticker.tick(steadySeconds(), isWorking)) report(detail::WorkingTimeTicker::kPeriodMinutes);
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      // keepRunning is asked only after a tick and a sleep, so the thread always ticks at least
      // once.
      if (!keepRunning()) return;
    }
  } catch (const std::exception& error) {
    LogError(std::string("WorkingTimeCounter stopped: ") + error.what(), false);
  } catch (...) {
    LogError("WorkingTimeCounter stopped by an unknown exception");
  }
}

}  // namespace

void WorkingTimeCounter::Start(std::function<void(int)> report, std::function<bool()> isWorking,
                               std::function<bool()> keepRunning) {
  // exchange sets the flag and returns its old value in one atomic step, so racing first calls
  // start a single thread. The flag is never cleared, so a stopped thread is never restarted.
  if (started.exchange(true)) return;
  std::thread(run, std::move(report), std::move(isWorking), std::move(keepRunning)).detach();
}

}  // namespace TypesDll::Time
