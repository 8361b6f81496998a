#include "types/log/error_writer.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <string_view>

#include "types/core/convert.h"
#include "types/base/detail/unicode.h"
#include "types/files/path.h"
#include "types/log/detail/clock_text.h"
#include "types/log/detail/text_log.h"
#include "types/platform/system.h"

namespace TypesDll::Log {
namespace {

std::string lineOf(const std::string& head, std::string_view piece) {
  std::string line;
  if (TypesDll::detail::isUtf8(piece)) {
    line.reserve(head.size() + piece.size());
    line += head;
    line += piece;
  } else {
    line = head + Convert::ASCIIToUTF8(std::string(piece));
  }
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

}  // namespace

ORBError::ORBError(const char* fileName, const char* message, int maxSizeKB,
                   bool withMilliseconds, bool splitLines, bool noPrefix)
    : maxSizeKB(maxSizeKB), withMilliseconds(withMilliseconds), splitLines(splitLines),
      noPrefix(noPrefix) {
  if (!message) return;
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

std::string ORBError::lineHead() const {
  if (noPrefix) return {};
  const std::string time =
      withMilliseconds ? detail::millisecondTimeStamp() : detail::ctimeText(detail::secondsNow());
  const std::string& process = detail::processIdText();
  char thread[16];
  char* threadEnd =
      std::to_chars(thread, thread + sizeof thread, platform::currentThreadId()).ptr;
  std::string head;
  head.reserve(process.size() + 5 + static_cast<std::size_t>(threadEnd - thread) + time.size());
  head += process;
  head += " : ";
  head.append(thread, threadEnd);
  head += " \t";
  head += time;
  return head;
}

void ORBError::WriteMessage(const char* message) {
  if (!message || !*message) return;
  const std::string head = lineHead();
  std::vector<std::string> lines;
  if (!splitLines) {
    lines.push_back(lineOf(head, message));
  } else {
    const std::string_view text(message);
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find('\n', start);
      lines.push_back(lineOf(head, text.substr(start, end == std::string::npos ? end : end - start)));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  detail::TextLog::instance().write(std::move(lines), fileName, maxSizeKB);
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
    std::snprintf(hex, sizeof hex, "0x%06X", static_cast<unsigned>(data[i]));
    dump += hex;
  }
  const auto address = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(data));
  char head[64];
  std::snprintf(head, sizeof head, " Dump at %llx: ", address);
  detail::TextLog::instance().appendLine(fileName, maxSizeKB, head + dump);
}

bool ORBError::FindMessage(const wchar_t* text) {
  if (!text || !*text) return false;
  std::string content;
  if (!detail::TextLog::instance().readWhole(fileName, content)) return false;
  const std::wstring haystack = File::to_lower(Convert::UTF8ToUTF16(content));
  return haystack.find(File::to_lower(std::wstring(text))) != std::wstring::npos;
}

}  // namespace TypesDll::Log
