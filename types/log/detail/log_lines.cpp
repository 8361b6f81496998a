/*
 * Builds log lines into a caller's buffer: an optional head of process id, thread id and time,
 * then the message in UTF-8, then a line feed. With splitLines the head is built once, cut back
 * out, and copied before each line of the message, so all the lines share one time stamp.
 */
#include "types/log/detail/log_lines.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "types/base/detail/unicode.h"
#include "types/core/convert.h"
#include "types/log/detail/clock_text.h"
#include "types/platform/system.h"

namespace TypesDll::Log::detail {
namespace {

// ORs eight bytes at a time into one word and folds in the tail byte by byte. Any byte with its
// top bit set leaves a bit under the mask, whatever the byte order.
bool isSevenBit(std::string_view text) {
  std::uint64_t seen = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    seen |= word;
  }
  for (; i < text.size(); ++i) seen |= static_cast<unsigned char>(text[i]);
  return (seen & 0x8080808080808080ULL) == 0;
}

void appendHead(std::string& out, bool withMilliseconds) {
  out += processIdText();
  out += " : ";
  char thread[16];
  char* threadEnd =
      std::to_chars(thread, thread + sizeof thread, platform::currentThreadId()).ptr;
  out.append(thread, threadEnd);
  out += " \t";
  if (withMilliseconds) {
    out += millisecondTimeStamp();
  } else {
    appendCtimeText(secondsNow(), out);
  }
}

// Ends the line that starts at `lineStart` in `out` (its head, if any, already there) with the
// piece. Line feeds inside the line, also the one that ends the time text, become blanks.
void finishLine(std::string& out, std::size_t lineStart, std::string_view piece) {
  if (isSevenBit(piece) || TypesDll::detail::isUtf8(piece)) {
    out += piece;
  } else {
    out += Convert::ASCIIToUTF8(std::string(piece));
  }
  // Scanning from lineStart leaves the line feeds of earlier lines already in `out` untouched.
  for (std::size_t at = out.find('\n', lineStart); at != std::string::npos;
       at = out.find('\n', at + 1)) {
    out[at] = ' ';
  }
  out += '\n';
}

}  // namespace

void appendMessageLines(std::string& out, std::string_view message, LineForm form) {
  const std::size_t firstLine = out.size();
  if (!form.noPrefix) appendHead(out, form.withMilliseconds);
  if (!form.splitLines) {
    finishLine(out, firstLine, message);
    return;
  }
  const std::string head = out.substr(firstLine);
  out.resize(firstLine);
  for (std::size_t start = 0;;) {
    const std::size_t lineStart = out.size();
    out += head;
    const std::size_t end = message.find('\n', start);
    // For "a\nb" this gives head plus "a" and head plus "b"; a trailing line feed adds a last line
    // that holds only the head.
    finishLine(out, lineStart,
               message.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

}  // namespace TypesDll::Log::detail
