/*
 * ORBError writes formatted messages and byte dumps to a plain-text log through the process-wide
 * TextLog. Each constructor stores the formatting options, keeps the file name only when there is
 * something to write, and writes at once. WriteMessage formats the message into header-prefixed
 * lines and passes them to TextLog::write, which joins them with other threads' writes and applies
 * the size limit. Dumps go through appendLine and bypass the pending lines. FindMessage reads the
 * file through the same lock, so it never sees a half-written line.
 */
#include "types/log/error_writer.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "types/core/convert.h"
#include "types/files/path.h"
#include "types/log/detail/clock_text.h"
#include "types/log/detail/log_lines.h"
#include "types/log/detail/text_log.h"

namespace TypesDll::Log {

ORBError::ORBError(const char* fileName, const char* message, int maxSizeKB,
                   bool withMilliseconds, bool splitLines, bool noPrefix)
    : maxSizeKB(maxSizeKB), withMilliseconds(withMilliseconds), splitLines(splitLines),
      noPrefix(noPrefix) {
  // With a null message fileName stays empty, so any later WriteMessage on this object only adds
  // pending lines.
  if (!message) return;
  // A null file name becomes empty, and the lines wait in memory until some later write names a
  // file.
  this->fileName = fileName ? fileName : "";
  WriteMessage(message);
}

ORBError::ORBError(const char* fileName, const unsigned char* data, std::size_t size,
                   int maxSizeKB, bool withMilliseconds)
    : maxSizeKB(maxSizeKB), withMilliseconds(withMilliseconds) {
  if (!data || size == 0) return;
  this->fileName = fileName ? fileName : "";
  WriteBinaryDump(data, size);
}

ORBError::ORBError(const char* fileName, const wchar_t* message, int maxSizeKB,
                   bool withMilliseconds)
    : maxSizeKB(maxSizeKB), withMilliseconds(withMilliseconds) {
  if (!message) return;
  this->fileName = fileName ? fileName : "";
  WriteMessage(Convert::UTF16ToUTF8(message).c_str());
}

void ORBError::WriteMessage(const char* message) {
  // A null or empty message writes nothing.
  if (!message || !*message) return;
  std::string lines;
  lines.reserve(std::strlen(message) + 80);
  detail::appendMessageLines(lines, message, {withMilliseconds, splitLines, noPrefix});
  detail::TextLog::instance().write(lines, fileName, maxSizeKB);
}

void ORBError::WriteMessage(const wchar_t* message) {
  if (!message) return;
  WriteMessage(Convert::UTF16ToUTF8(message).c_str());
}

void ORBError::WriteBinaryDump(const unsigned char* data, std::size_t size) {
  if (!data || size == 0) return;
  std::string dump = detail::ctimeText(detail::secondsNow());
  char hex[16];
  for (std::size_t i = 0; i < size; ++i) {
    if (i > 0) dump += ' ';
    // Each byte gets six hex digits, e.g. 0xAB gives "0x0000AB"; the 16-byte buffer holds that and
    // its terminator.
    std::snprintf(hex, sizeof hex, "0x%06X", static_cast<unsigned>(data[i]));
    dump += hex;
  }
  // The address of the caller's buffer, printed in hex without a prefix.
  const auto address = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(data));
  char head[64];
  std::snprintf(head, sizeof head, " Dump at %llx: ", address);
  // A file that cannot be opened loses the dump, because appendLine keeps no pending lines.
  detail::TextLog::instance().appendLine(fileName, maxSizeKB, head + dump);
}

bool ORBError::FindMessage(const wchar_t* text) {
  if (!text || !*text) return false;
  std::string content;
  if (!detail::TextLog::instance().readWhole(fileName, content)) return false;
  // Both sides are lowered after conversion to UTF-16, so the match ignores case; an unreadable
  // file gives false, the same as no match.
  const std::wstring haystack = File::to_lower(Convert::UTF8ToUTF16(content));
  return haystack.find(File::to_lower(std::wstring(text))) != std::wstring::npos;
}

}  // namespace TypesDll::Log
