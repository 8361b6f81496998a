#ifndef TYPES_LOG_LOG_MESSAGE_H
#define TYPES_LOG_LOG_MESSAGE_H

// ORBMessage is one structured log record: a ready-formatted line of text with its time, theme and
// priority, and its binary form in the message-log file that carries the message list from one
// run of the program to the next. ORBMessageFilterIO holds the host's hooks for that file's path
// and for storing the filter settings.

#include <cstdint>
#include <functional>
#include <string>

#include "types/export.h"
#include "types/log/location_id.h"

namespace TypesDll {
class ORBFileID;
}

namespace TypesDll::Log {

class TYPESDLL_API ORBMessage {
public:
  ORBMessage() = default;
  // The text becomes "<pid> : <tid> \t<ctime> <theme>-<location>-<priority>[: <message>]" with
  // every line break replaced by a blank. An 8-bit message may be ANSI or UTF-8.
  ORBMessage(eTheme theme, const LocationID& location, ePriority priority,
             const std::string& message);
  ORBMessage(eTheme theme, const LocationID& location, ePriority priority,
             const std::wstring& message);
  ORBMessage(eTheme theme, const LocationID& location, ePriority priority, const char* message);

  // Appends the record: 'c', time (8), theme (2), priority (4), text length (8), text, '-'.
  bool Save(ORBFileID& file) const;
  // Reads one record; false when a read fails or a mark is wrong. Fields read before a failure
  // keep their new values.
  bool Load(ORBFileID& file);

  std::string text;          // UTF-8, without line breaks
  long long time = 0;        // seconds since 1970-01-01 UTC
  unsigned short theme = 2;
  int priority = 10;

private:
  void build(eTheme theme, const LocationID& location, ePriority priority,
             const std::string& utf8Message);
  void append_time();
  void remove_enters();
};

// The host's hooks for the message-log file and the filter; each is empty until the host sets it.
class TYPESDLL_API ORBMessageFilterIO {
public:
  static std::function<int()> _fnLoadPriorityFilter;
  static std::function<int()> _fnLoadThemeFilter;
  static std::function<std::string()> _fnLoadBinLogFilePath;
  static std::function<void(int)> _fnSavePriorityFilter;
  static std::function<void(int)> _fnSaveThemeFilter;
};

}  // namespace TypesDll::Log

#endif
