#ifndef TYPES_LOG_ERROR_LOG_H
#define TYPES_LOG_ERROR_LOG_H

// The library's error log. Plain failures go to the local log file as one line each (LogError).
// Structured reports (LogErrorForMorvik) carry a theme, a location and a priority; a filter set
// by the host decides which enter the in-memory message list (newest first, at most 10 000), which
// the host reads back and stores in the binary message-log file. Logging never fails visibly.

#include <string>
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

TYPESDLL_API void GetLogErrorsForMorvik(std::vector<std::string>& out);

#endif
