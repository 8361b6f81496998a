#ifndef TYPES_LOG_ERROR_WRITER_H
#define TYPES_LOG_ERROR_WRITER_H

// ORBError appends lines to a plain-text log file, each headed by the process id, the thread id
// and a time stamp, with a size limit that moves a grown file to "<name>.bak". Lines written while
// no file is named stay pending in memory and go out with the next line that has a file.

#include <cstddef>
#include <string>

#include "types/export.h"

namespace TypesDll::Log {

class TYPESDLL_API ORBError {
public:
  // Writes `message` when it is not null; only then is the file name kept.
  ORBError(const char* fileName, const char* message, int maxSizeKB, bool withMilliseconds,
           bool splitLines, bool noPrefix);
  // Writes a dump of the bytes when there are any; only then is the file name kept.
  ORBError(const char* fileName, const unsigned char* data, std::size_t size, int maxSizeKB,
           bool withMilliseconds);
  // Writes the wide message as UTF-8 when it is not null; only then is the file name kept.
  ORBError(const char* fileName, const wchar_t* message, int maxSizeKB, bool withMilliseconds);
  virtual ~ORBError() = default;

  void WriteMessage(const char* message);
  void WriteMessage(const wchar_t* message);
  // Appends " Dump at <address>: <ctime text>0x000012 0x0000AB ..." (two lines).
  void WriteBinaryDump(const unsigned char* data, std::size_t size);
  // Whether the log file contains the text, without regard to case.
  bool FindMessage(const wchar_t* text);

  std::string fileName;
  int maxSizeKB = 0;  // below 1: no limit
  bool withMilliseconds = false;
  bool splitLines = false;
  bool noPrefix = false;
};

}  // namespace TypesDll::Log

#endif
