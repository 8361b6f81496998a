#ifndef TYPES_CORE_WORKING_TIME_COUNTER_H
#define TYPES_CORE_WORKING_TIME_COUNTER_H

// A background thread that tells the host every five minutes that five more minutes of work have
// passed, as long as the host says it is working. The library's only thread of its own.

#include <functional>

#include "types/export.h"

namespace TypesDll::Time {

class TYPESDLL_API WorkingTimeCounter {
public:
  // Starts the thread named "WorkingTimeCounter" on the first call in the process; later calls do
  // nothing, also while or after the thread runs. The thread calls `report(5)` for each period of
  // work, checks `keepRunning` every 500 ms and ends when it answers false. The callbacks run on
  // that thread. An empty callback ends the thread when it is due to be called.
  static void Start(std::function<void(int)> report, std::function<bool()> isWorking,
                    std::function<bool()> keepRunning);
};

}  // namespace TypesDll::Time

#endif
