/*
 * Produces the time texts of log lines from the system clock and the platform's local-time
 * conversion, and produces the process id text. appendCtimeText sits in front of formatCtime with
 * a per-thread cache of the last second formatted, so lines written within one second reuse the
 * same text. ctimeText takes the same path into a fresh string.
 */
#include "types/log/detail/clock_text.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "types/platform/system.h"

namespace TypesDll::Log::detail {

std::string formatCtime(long long secondsSinceEpoch);

long long secondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void appendCtimeText(long long secondsSinceEpoch, std::string& out) {
  // Log lines ask for the same second many times; local-time conversion takes a process-wide lock.
  // The cache is plain bytes: with a thread-local std::string here, Windows programs (under Wine)
  // whose logging threads had ended sometimes hung at process exit.
  thread_local long long cachedSeconds = -1;
  thread_local char cachedText[64];
  thread_local std::size_t cachedLength = 0;
  // cachedLength stays 0 until something is stored, so the initial -1 can never serve an empty
  // text.
  if (secondsSinceEpoch == cachedSeconds && cachedLength != 0) {
    out.append(cachedText, cachedLength);
    return;
  }
  const std::string text = formatCtime(secondsSinceEpoch);
  if (text.size() <= sizeof cachedText) {
    text.copy(cachedText, text.size());
    cachedLength = text.size();
    cachedSeconds = secondsSinceEpoch;
  }
  out += text;
}

std::string ctimeText(long long secondsSinceEpoch) {
  std::string text;
  appendCtimeText(secondsSinceEpoch, text);
  return text;
}

std::string formatCtime(long long secondsSinceEpoch) {
  static const char* const weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm local{};
  // A failed conversion, or a weekday or month outside the tables, gives just a line feed. That
  // way the name arrays are never indexed out of range and the caller's line still ends.
  if (!platform::toLocalTime(secondsSinceEpoch, local) || local.tm_wday < 0 ||
      local.tm_wday > 6 || local.tm_mon < 0 || local.tm_mon > 11) {
    return "\n";
  }
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n",
                                   weekdays[local.tm_wday], months[local.tm_mon], local.tm_mday,
                                   local.tm_hour, local.tm_min, local.tm_sec,
                                   1900 + local.tm_year);
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string millisecondTimeStamp() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now);
  // The remainder below the whole second goes unpadded into the strftime format itself: 7 ms
  // prints as ".7" and 70 ms as ".70".
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now - seconds).count();
  std::tm local{};
  if (!platform::toLocalTime(seconds.count(), local)) return {};
  const std::string format = "%a %b %d %H:%M:%S." + std::to_string(milliseconds) + " %Y ";
  char buffer[1024];
  // strftime returns 0 when the text does not fit, which yields an empty stamp.
  const std::size_t length = std::strftime(buffer, sizeof buffer, format.c_str(), &local);
  return std::string(buffer, length);
}

const std::string& processIdText() {
  static const std::string text = std::to_string(platform::processId());
  return text;
}

}  // namespace TypesDll::Log::detail
