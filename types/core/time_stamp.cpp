#include "types/core/time_stamp.h"

#include <ctime>

namespace TypesDll {

// The stamp is the platform's 32-bit time; it runs out in 2038 like every stored stamp does.
void TimeStamp::update() { seconds = static_cast<std::int32_t>(std::time(nullptr)); }

std::string TimeStamp::toString() const {
  return "{TypesDll::TimeStamp:" + std::to_string(seconds) + "}";
}

}  // namespace TypesDll
