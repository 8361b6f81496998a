#ifndef TYPES_CORE_DETAIL_WORKING_TIME_TICKER_H
#define TYPES_CORE_DETAIL_WORKING_TIME_TICKER_H

// The decision the working-time thread makes on each wake-up, apart from the thread so that it can
// be checked without waiting five minutes.

#include <optional>

namespace TypesDll::detail {

class WorkingTimeTicker {
public:
  static constexpr long long kPeriodSeconds = 300;
  static constexpr int kPeriodMinutes = 5;

  // Answers whether a period of work is to be reported now. A period counts when a full period has
  // passed since the last reference time and the host says it is working; the reference time then
  // moves to now whether or not it was reported.
  template <class IsWorking>
  bool tick(long long nowSeconds, IsWorking&& isWorking) {
    if (reference && nowSeconds - *reference < kPeriodSeconds) return false;
    const bool report = reference.has_value() && isWorking();
    reference = nowSeconds;
    return report;
  }

private:
  std::optional<long long> reference;
};

}  // namespace TypesDll::detail

#endif
