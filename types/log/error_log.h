#ifndef TYPES_LOG_ERROR_LOG_H
#define TYPES_LOG_ERROR_LOG_H

// The library's error log. Plain failures go to the local log file as one line each (LogError).
// Structured reports (LogErrorForMorvik) carry a theme, a location and a priority; a filter set
// by the host decides which enter the in-memory message list (newest first, at most 10 000), which
// the host reads back and stores in the binary message-log file. Logging never fails visibly.

#include <concepts>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "types/export.h"
#include "types/log/location_id.h"

namespace TypesDll::Log {

// The local log file; empty until the host sets it, and plain lines stay pending until then.
TYPESDLL_API const std::string& getLocalFile();
TYPESDLL_API void setLocalFile(const std::string& path);

// Sets the priority threshold and the theme mask (0: message list off; 0xFFFF: all themes), and
// hands both to the host's save hooks.
TYPESDLL_API void setLogFilter(int priorityThreshold, unsigned int themeMask);
// Writes the message list to the binary message-log file; a list switched off removes the file.
TYPESDLL_API bool SaveMorvikLogs();
// The texts of the records of the last 48 hours, newest first; crash reports get "Crash: ".
TYPESDLL_API void ExportLogs(std::vector<std::string>& out);

// The size limit of the local log file in KiB: 500 in a developer program, else 100.
TYPESDLL_API int localLogLimitKB();

}  // namespace TypesDll::Log

TYPESDLL_API void LogError(const char* text);
TYPESDLL_API void LogError(const std::string& text, bool splitLines);
TYPESDLL_API void LogError(const wchar_t* text);

// A structured report. `priority` may carry 0x80 (write to the local log file even when the filter
// rejects the report) and 0x100; both are cleared before the priority is stored or compared.
TYPESDLL_API void LogErrorForMorvik(TypesDll::Log::eTheme theme,
                                    const TypesDll::Log::LocationID& location, int priority,
                                    const std::string& value);
TYPESDLL_API void LogErrorForMorvik(TypesDll::Log::eTheme theme,
                                    const TypesDll::Log::LocationID& location, int priority,
                                    const std::wstring& value);
TYPESDLL_API void LogErrorForMorvik(TypesDll::Log::eTheme theme,
                                    const TypesDll::Log::LocationID& location, int priority,
                                    const char* value);
TYPESDLL_API void LogErrorForMorvik(TypesDll::Log::eTheme theme,
                                    const TypesDll::Log::LocationID& location, int priority,
                                    int value);
TYPESDLL_API void LogErrorForMorvik(TypesDll::Log::eTheme theme,
                                    const TypesDll::Log::LocationID& location, int priority,
                                    bool value);
TYPESDLL_API void LogErrorForMorvik(TypesDll::Log::eTheme theme,
                                    const TypesDll::Log::LocationID& location, int priority,
                                    const long long& value);

// Every other integer type (long, unsigned, size_t...) takes the 64-bit form; an unsigned value
// beyond its range keeps its own decimal text.
template <std::integral Integer>
  requires(!std::same_as<Integer, bool> && !std::same_as<Integer, int> &&
           !std::same_as<Integer, long long>)
void LogErrorForMorvik(TypesDll::Log::eTheme theme, const TypesDll::Log::LocationID& location,
                       int priority, Integer value) {
  if constexpr (std::is_unsigned_v<Integer> && sizeof(Integer) >= sizeof(long long)) {
    if (value > static_cast<Integer>(std::numeric_limits<long long>::max())) {
      LogErrorForMorvik(theme, location, priority, std::to_string(value));
      return;
    }
  }
  LogErrorForMorvik(theme, location, priority, static_cast<long long>(value));
}

// A report carries no floating-point value; the caller chooses its text (digits, unit).
template <std::floating_point Real>
void LogErrorForMorvik(TypesDll::Log::eTheme, const TypesDll::Log::LocationID&, int, Real) {
  static_assert(sizeof(Real) == 0,
                "LogErrorForMorvik takes text, an integer or a bool: format a floating-point value "
                "as text first");
}

TYPESDLL_API void GetLogErrorsForMorvik(std::vector<std::string>& out);

#endif
