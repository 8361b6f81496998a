#ifndef TYPES_CORE_TIME_STAMP_H
#define TYPES_CORE_TIME_STAMP_H

// A time stamp of 32-bit seconds since 1970-01-01 UTC, the creation time records carry.

#include <cstdint>
#include <string>

#include "types/export.h"

namespace TypesDll {

struct TYPESDLL_API TimeStamp {
  std::int32_t seconds = 0;

  TimeStamp() = default;
  explicit TimeStamp(std::int32_t seconds) : seconds(seconds) {}

  // Sets the stamp to the current time.
  void update();
  // "{TypesDll::TimeStamp:<seconds as a signed decimal number>}".
  std::string toString() const;

  bool operator==(const TimeStamp&) const = default;
};

}  // namespace TypesDll

#endif
