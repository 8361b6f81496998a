/*
 * Implements the scope-end sleep and the date check, and hands the date text to
 * Convert::TimeToString.
 */
#include "types/core/time_utils.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "types/core/convert.h"

namespace TypesDll::Time {

const long long UNINIT_TIMER = 725800000;

Sleeper::~Sleeper() {
  if (ms != 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool isValidPastDate(long long t) {
  // Example: 0 and UNINIT_TIMER fail, and so does a time one second after now.
  return t >= 1 && t != UNINIT_TIMER && t <= static_cast<long long>(std::time(nullptr));
}

std::string ToString(const long long& t) { return Convert::TimeToString(t); }

}  // namespace TypesDll::Time
