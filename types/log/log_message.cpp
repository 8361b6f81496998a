/*
 * Builds ORBMessage records and moves them to and from the binary message-log file. A constructor
 * converts the message to UTF-8, and build assembles the text: the process, thread and time
 * header, then theme, location and priority joined by '-', then the message, with line breaks
 * flattened to blanks. Save writes a 23-byte head in little-endian order on every machine, then
 * the text and an end mark. Load reads that layout back field by field and stops at a wrong mark
 * or an impossible length. The host's filter hooks are defined here, each one empty.
 */
#include "types/log/log_message.h"

#include <algorithm>

#include "types/core/convert.h"
#include "types/log/detail/clock_text.h"
#include "types/platform/system.h"
#include "types/storage/binary_file_channel.h"

namespace TypesDll::Log {

std::function<int()> ORBMessageFilterIO::_fnLoadPriorityFilter;
std::function<int()> ORBMessageFilterIO::_fnLoadThemeFilter;
std::function<std::string()> ORBMessageFilterIO::_fnLoadBinLogFilePath;
std::function<void(int)> ORBMessageFilterIO::_fnSavePriorityFilter;
std::function<void(int)> ORBMessageFilterIO::_fnSaveThemeFilter;

namespace {

// The start and end marks frame every record, so a shifted or truncated file fails at the first
// bad record.
constexpr char kRecordStart = 'c';
constexpr char kRecordEnd = '-';
// A text length at or beyond this cannot be real.
constexpr std::uint64_t kMaxTextLength = 0x80000000ull;

template <typename Value>
void putLittleEndian(unsigned char* out, Value value) {
  const auto bits = static_cast<std::uint64_t>(value);
  // Byte i takes bits 8i to 8i+7, e.g. the uint16 0x0102 is written as 02 01.
  for (std::size_t i = 0; i < sizeof(Value); ++i) out[i] = static_cast<unsigned char>(bits >> (8 * i));
}

template <typename Value>
bool readLittleEndian(ORBFileID& file, Value& value) {
  unsigned char bytes[sizeof(Value)];
  if (!file.Read(bytes, sizeof(Value))) return false;
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < sizeof(Value); ++i) bits |= std::uint64_t(bytes[i]) << (8 * i);
  // Narrowing from 64 bits keeps the low bits, so a negative time or priority reads back as it was
  // saved.
  value = static_cast<Value>(bits);
  return true;
}

bool readMark(ORBFileID& file, char expected) {
  char mark = 0;
  return file.Read(&mark, 1) && mark == expected;
}

}  // namespace

ORBMessage::ORBMessage(eTheme theme, const LocationID& location, ePriority priority,
                       const std::string& message) {
  build(theme, location, priority, Convert::ASCIIToUTF8(message));
}

ORBMessage::ORBMessage(eTheme theme, const LocationID& location, ePriority priority,
                       const std::wstring& message) {
  build(theme, location, priority, Convert::UTF16ToUTF8(message));
}

ORBMessage::ORBMessage(eTheme theme, const LocationID& location, ePriority priority,
                       const char* message) {
  build(theme, location, priority, Convert::ASCIIToUTF8(message ? message : ""));
}

void ORBMessage::build(eTheme theme, const LocationID& location, ePriority priority,
                       const std::string& utf8Message) {
  this->theme = theme;
  this->priority = priority;
  // The time is taken once and used both in the text header and in the saved field.
  time = detail::secondsNow();
  append_time();
  // E.g. theme 64, location "a.cpp in line: 12" and priority 2 give "64-a.cpp in line: 12-2".
  text += std::to_string(static_cast<unsigned>(theme)) + "-" + location.text() + "-" +
          std::to_string(static_cast<int>(priority));
  // An empty message adds no ": ".
  if (!utf8Message.empty()) text += ": " + utf8Message;
  remove_enters();
}

void ORBMessage::append_time() {
  text += detail::processIdText() + " : " + std::to_string(platform::currentThreadId()) + " \t" +
          detail::ctimeText(time) + " ";
}

void ORBMessage::remove_enters() {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
}

bool ORBMessage::Save(ORBFileID& file) const {
  // 23 bytes = 1 mark + 8 time + 2 theme + 4 priority + 8 text length; the zero fill is
  // overwritten field by field.
  std::string record(23, '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(record.data());
  bytes[0] = kRecordStart;
  putLittleEndian<std::int64_t>(bytes + 1, time);
  putLittleEndian<std::uint16_t>(bytes + 9, theme);
  putLittleEndian<std::int32_t>(bytes + 11, priority);
  putLittleEndian<std::uint64_t>(bytes + 15, text.size());
  record += text;
  record += kRecordEnd;
  // The whole record is handed over in one Write.
  return file.Write(record.data(), record.size());
}

bool ORBMessage::Load(ORBFileID& file) {
  if (!readMark(file, kRecordStart)) return false;
  std::int64_t loadedTime;
  if (!readLittleEndian(file, loadedTime)) return false;
  time = loadedTime;
  if (!readLittleEndian(file, theme)) return false;
  std::int32_t loadedPriority;
  if (!readLittleEndian(file, loadedPriority)) return false;
  priority = loadedPriority;
  std::uint64_t length;
  // A length of 2 GiB or more is rejected before any text is read.
  if (!readLittleEndian(file, length) || length >= kMaxTextLength) return false;
  std::string loaded;
  if (!file.ReadBytes(loaded, static_cast<std::size_t>(length))) return false;
  text = std::move(loaded);
  // The end mark must follow the text directly, which also checks that the length was right.
  return readMark(file, kRecordEnd);
}

}  // namespace TypesDll::Log
