#ifndef TYPES_LOG_DETAIL_CLOCK_TEXT_H
#define TYPES_LOG_DETAIL_CLOCK_TEXT_H

// Time texts of the log lines.

#include <string>

namespace TypesDll::Log::detail {

long long secondsNow();
// The C library's ctime form of a time in local time, line feed included:
// "Sun Dec 13 00:55:36 2026\n" (the day of the month padded with a blank to two places).
std::string ctimeText(long long secondsSinceEpoch);
// The same text appended to `out`.
void appendCtimeText(long long secondsSinceEpoch, std::string& out);
// The current local time as "Sun Dec 13 00:55:36.7 2026 ": milliseconds without leading zeros.
std::string millisecondTimeStamp();
// The decimal process id, computed once.
const std::string& processIdText();

}  // namespace TypesDll::Log::detail

#endif
