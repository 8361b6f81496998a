#ifndef TYPES_LOG_DETAIL_LOG_LINES_H
#define TYPES_LOG_DETAIL_LOG_LINES_H

// The text of the plain log's lines: each headed by the process id, the thread id and a time
// stamp, in UTF-8, ended by '\n' (the text log gives them the platform's line ends).

#include <string>
#include <string_view>

namespace TypesDll::Log::detail {

struct LineForm {
  bool withMilliseconds = false;
  bool splitLines = false;  // each line of the message becomes a log line with its own head
  bool noPrefix = false;    // no head
};

// Appends the message's log lines to `out`. 7-bit and UTF-8 text is kept as it is, other text is
// read in the ANSI code page; line feeds inside a line become blanks.
void appendMessageLines(std::string& out, std::string_view message, LineForm form);

}  // namespace TypesDll::Log::detail

#endif
