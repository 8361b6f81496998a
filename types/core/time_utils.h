#ifndef TYPES_CORE_TIME_UTILS_H
#define TYPES_CORE_TIME_UTILS_H

// Small time services: a sleep when leaving a scope, the marker of a never-set time, a check of
// stored dates and their text.

#include <string>

#include "types/core/time_stamp.h"
#include "types/export.h"

namespace TypesDll::Time {

// Seconds since 1970 of a time that was never set (1992-12-31 11:06:40 UTC).
TYPESDLL_API extern const long long UNINIT_TIMER;

// Sleeps `ms` milliseconds when it is destroyed, unless `ms` is 0.
class TYPESDLL_API Sleeper {
public:
  explicit Sleeper(unsigned int ms = 0) : ms(ms) {}
  virtual ~Sleeper();

  unsigned int ms;
};

// At least 1, not UNINIT_TIMER and not later than now.
TYPESDLL_API bool isValidPastDate(long long t);
// Date and time of day in local time, "YYYY-MM-DD hh:mm:ss".
TYPESDLL_API std::string ToString(const long long& t);

}  // namespace TypesDll::Time

#endif
