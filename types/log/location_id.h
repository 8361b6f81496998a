#ifndef TYPES_LOG_LOCATION_ID_H
#define TYPES_LOG_LOCATION_ID_H

// The coordinates of a structured error report: where it comes from (a text unique to the call
// site, usually GUID-shaped), what it is about (a theme bit) and how important it is (a priority,
// smaller is more important).

#include <string>

#include "types/export.h"

namespace TypesDll::Log {

// Theme bits. The host defines the meaning of the others; a theme mask is a set of these bits.
enum eTheme : unsigned short {
  ThemeBinaryFile = 64,
  ThemeThreadWait = 256,
  ThemeCrash = 1024,  // passes every filter
};

inline constexpr unsigned int kAllThemes = 0xFFFF;

// Priorities: 0 is the most important. Two bits of a priority passed to LogErrorForMorvik are
// flags, cleared before the priority is stored or compared.
enum ePriority : int {
  PriorityHighest = 0,
  PriorityNormal = 2,
};

inline constexpr int kAlwaysWriteFlag = 0x80;  // write to the local log file even when filtered out
inline constexpr int kReservedPriorityFlag = 0x100;

class TYPESDLL_API LocationID {
public:
  LocationID(const std::string& text) : text_(text) {}
  LocationID(int number) : text_(std::to_string(number)) {}
  // A null or empty text gives "No ID".
  LocationID(const char* text);
  // "<file> in line: <line>", then ": <function>" when a function is given.
  LocationID(const std::string& file, int line, const char* function);

  operator std::string() const { return text_; }
  const std::string& text() const { return text_; }

private:
  std::string text_;
};

}  // namespace TypesDll::Log

#endif
