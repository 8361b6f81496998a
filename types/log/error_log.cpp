/*
 * Routes the library's public logging calls to the two log stores. Plain LogError text is
 * formatted into header-prefixed lines and handed to the shared text log for the local file, with
 * the size limit from localLogLimitKB. Structured reports become an ORBMessage that is offered to
 * the message list; they also go to the local file when the caller set the always-write flag or
 * when offer returns true. The filter, save and export calls pass straight to the message list,
 * and wide text is converted to UTF-8 before any formatting.
 */
#include "types/log/error_log.h"

#include <string_view>

#include "types/core/context.h"
#include "types/core/convert.h"
#include "types/log/detail/log_lines.h"
#include "types/log/detail/message_list.h"
#include "types/log/detail/text_log.h"

namespace TypesDll::Log {

const std::string& getLocalFile() {
  // Each thread gets its own copy, so the reference stays valid while the host changes the path.
  thread_local std::string copy;
  copy = detail::TextLog::instance().localFile();
  return copy;
}

void setLocalFile(const std::string& path) { detail::TextLog::instance().setLocalFile(path); }

int localLogLimitKB() { return isDeveloperProgram() ? 500 : 100; }

void setLogFilter(int priorityThreshold, unsigned int themeMask) {
  detail::MessageList::instance().setFilter(priorityThreshold, themeMask);
}

bool SaveMorvikLogs() { return detail::MessageList::instance().save(); }

void ExportLogs(std::vector<std::string>& out) { detail::MessageList::instance().exportTexts(out); }

}  // namespace TypesDll::Log

namespace {

using namespace TypesDll::Log;

// As ORBError writes to the local file, named when the lines are written.
void writeToLocalFile(std::string_view message, detail::LineForm form) {
  // An empty message writes nothing, not even a header line.
  if (message.empty()) return;
  std::string lines;
  // The 80 extra bytes leave room for the header that appendMessageLines puts before the text; a
  // longer result only reallocates.
  lines.reserve(message.size() + 80);
  detail::appendMessageLines(lines, message, form);
  detail::TextLog::instance().writeToLocalFile(lines, localLogLimitKB());
}

void writeLine(const char* text, bool splitLines) {
  // The line form has the same field order as in ORBError: no milliseconds, the caller's line
  // splitting, and the header kept.
  if (text != nullptr) writeToLocalFile(text, {false, splitLines, false});
}

// The message-list lock is released before the text log is written: the two are never held
// together.
void report(const ORBMessage& record, int priorityArgument) {
  bool alwaysWrite = (priorityArgument & kAlwaysWriteFlag) != 0;
  const std::string text = record.text;
  if (detail::MessageList::instance().offer(record)) alwaysWrite = true;
  // The header is left out here because the record text already starts with the process id, thread
  // id and time that ORBMessage puts in front.
  if (alwaysWrite) writeToLocalFile(text.c_str(), {false, false, true});
}

ePriority storedPriority(int priorityArgument) {
  // Clears both flag bits so that only the plain priority is stored and compared, e.g. 0x82 gives
  // 2 (PriorityNormal) and 0x101 gives 1.
  return static_cast<ePriority>(priorityArgument & ~(kAlwaysWriteFlag | kReservedPriorityFlag));
}

}  // namespace

void LogError(const char* text) { writeLine(text, false); }

void LogError(const std::string& text, bool splitLines) { writeLine(text.c_str(), splitLines); }

void LogError(const wchar_t* text) {
  // The default line form applies, as it does for a narrow text with no line splitting.
  if (text != nullptr) writeToLocalFile(TypesDll::Convert::UTF16ToUTF8(text).c_str(), {});
}

void LogErrorForMorvik(eTheme theme, const LocationID& location, int priority,
                       const std::string& value) {
  // The unmasked priority goes to report, which reads the always-write flag from it.
  report(ORBMessage(theme, location, storedPriority(priority), value), priority);
}

void LogErrorForMorvik(eTheme theme, const LocationID& location, int priority,
                       const std::wstring& value) {
  report(ORBMessage(theme, location, storedPriority(priority), value), priority);
}

void LogErrorForMorvik(eTheme theme, const LocationID& location, int priority,
                       const char* value) {
  report(ORBMessage(theme, location, storedPriority(priority), value), priority);
}

void LogErrorForMorvik(eTheme theme, const LocationID& location, int priority, int value) {
  // The int, bool and long long forms all end in the std::string overload; a bool becomes the word
  // "true" or "false".
  LogErrorForMorvik(theme, location, priority, std::to_string(value));
}

void LogErrorForMorvik(eTheme theme, const LocationID& location, int priority, bool value) {
  LogErrorForMorvik(theme, location, priority, std::string(value ? "true" : "false"));
}

void LogErrorForMorvik(eTheme theme, const LocationID& location, int priority,
                       const long long& value) {
  LogErrorForMorvik(theme, location, priority, std::to_string(value));
}

void GetLogErrorsForMorvik(std::vector<std::string>& out) {
  detail::MessageList::instance().exportTexts(out);
}
