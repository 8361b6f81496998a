/*
 * Keeps the process's accepted structured reports in a bounded deque, newest at the front, filters
 * them by theme mask and priority threshold, and mirrors them to a versioned binary file holding a
 * count followed by the records. offer, exportTexts and save hold mutex_, while setFilter takes it
 * only for the first-use load. The first offer or setFilter runs loadOnce, which takes the host's
 * saved filter and then the file's records. Records older than kKeptSeconds are skipped on load,
 * on export and on save.
 */
#include "types/log/detail/message_list.h"

#include <algorithm>
#include <cstdint>

#include "types/files/native_path.h"
#include "types/files/path.h"
#include "types/log/detail/clock_text.h"
#include "types/log/location_id.h"
#include "types/platform/whole_file.h"
#include "types/storage/binary_file_channel.h"

namespace TypesDll::Log::detail {
namespace {

constexpr std::uint32_t kFileVersion = 1;

bool isCrashReport(const ORBMessage& record) { return record.theme == ThemeCrash; }

void announceBinaryFile() {
  if (ORBFileID::_fnSetIoBinErr) ORBFileID::_fnSetIoBinErr(false);
}

// The path is empty when no path callback is registered, which makes loading do nothing and makes
// a save with a nonzero mask fail.
std::string messageLogPath() {
  return ORBMessageFilterIO::_fnLoadBinLogFilePath ? ORBMessageFilterIO::_fnLoadBinLogFilePath()
                                                   : std::string();
}

}  // namespace

MessageList& MessageList::instance() {
  static MessageList list;
  return list;
}

// Otherwise a zero mask rejects everything, kAllThemes accepts every theme, and any other mask
// needs all of the record's theme bits. For example, with mask 0b0110, theme 0b0100 passes and
// theme 0b1100 does not.
bool MessageList::accepts(const ORBMessage& record) const {
  if (isCrashReport(record)) return true;
  const unsigned int mask = themeMask_.load();
  return mask != 0 && (mask == kAllThemes || (mask & record.theme) == record.theme) &&
         record.priority <= priorityThreshold_.load();
}

bool MessageList::offer(ORBMessage record) {
  std::lock_guard lock(mutex_);
  loadOnce();
  if (!accepts(record)) return false;
  // At capacity the kEvictedAtOnce oldest records at the back go in one erase, so eviction runs
  // once per that many offers rather than on every offer.
  if (records_.size() >= kCapacity) {
    records_.erase(records_.end() - kEvictedAtOnce, records_.end());
  }
  records_.push_front(std::move(record));
  return true;
}

void MessageList::setFilter(int priorityThreshold, unsigned int themeMask) {
  {
    std::lock_guard lock(mutex_);
    // Loading first keeps a later first-use load from replacing this filter with the saved one.
    loadOnce();
  }
  priorityThreshold_.exchange(priorityThreshold);
  themeMask_.exchange(themeMask);
  if (ORBMessageFilterIO::_fnSavePriorityFilter) {
    ORBMessageFilterIO::_fnSavePriorityFilter(priorityThreshold);
  }
  if (ORBMessageFilterIO::_fnSaveThemeFilter) {
    ORBMessageFilterIO::_fnSaveThemeFilter(static_cast<int>(themeMask));
  }
}

void MessageList::exportTexts(std::vector<std::string>& out) {
  std::lock_guard lock(mutex_);
  out.clear();
  const long long now = secondsNow();
  for (const ORBMessage& record : records_) {
    if (now - record.time > kKeptSeconds) continue;
    out.push_back(isCrashReport(record) ? "Crash: " + record.text : record.text);
  }
}

void MessageList::loadOnce() {
  if (loaded_.load()) return;
  if (ORBMessageFilterIO::_fnLoadPriorityFilter) {
    priorityThreshold_.exchange(ORBMessageFilterIO::_fnLoadPriorityFilter());
  }
  if (ORBMessageFilterIO::_fnLoadThemeFilter) {
    themeMask_.exchange(static_cast<unsigned int>(ORBMessageFilterIO::_fnLoadThemeFilter()));
  }
  loadFile(messageLogPath());
  if (themeMask_.load() == 0) {
    std::erase_if(records_, [](const ORBMessage& record) { return !isCrashReport(record); });
  }
  loaded_.exchange(true);
}

void MessageList::loadFile(const std::string& path) {
  announceBinaryFile();
  ORBFileID file;
  if (path.empty() || !file.Open(path.c_str(), ORBFileID::ReadOnly)) return;
  std::uint32_t version = 0;
  std::uint64_t count = 0;
  if (!file.Read(&version, sizeof version) || version != kFileVersion ||
      !file.Read(&count, sizeof count)) {
    file.Close();
    return;
  }
  const long long now = secondsNow();
  // Records are read one at a time, so a count the file cannot hold costs nothing.
  const std::uint64_t limit = std::min<std::uint64_t>(count, kCapacity);
  ORBMessage record;
  // Reading stops at the count, at the capacity, or at the first record that fails to load.
  // Earlier records stay, and push_back keeps the saved newest-first order.
  for (std::uint64_t i = 0; i < limit && record.Load(file); ++i) {
    if (now - record.time < kKeptSeconds) records_.push_back(record);
  }
  file.Close();
}

bool MessageList::save() {
  std::lock_guard lock(mutex_);
  const std::string path = messageLogPath();
  // A zero mask turns the log off: the file is removed and the save counts as done.
  if (themeMask_.load() == 0) {
    if (!path.empty() && File::is_exists(path)) File::delete_file(path);
    return true;
  }
  if (path.empty()) return false;
  announceBinaryFile();
  return writeFile(path);
}

// The new list reaches the disk in a file beside the old one and then takes its place, so a crash
// or a full disk during the save leaves the previous file as it was.
bool MessageList::writeFile(const std::string& path) {
  const long long now = secondsNow();
  // The header's count comes before the records, so they are counted first against the same `now`
  // the loop uses, which keeps the count and the written records in agreement.
  std::uint64_t count = 0;
  for (const ORBMessage& record : records_) {
    if (now - record.time <= kKeptSeconds) ++count;
  }
  return platform::saveFileWhole(pathTextToNative(path), true, [&](int handle) {
    ORBFileID file;
    file = handle;
    const std::uint32_t version = kFileVersion;
    bool written = file.Write(&version, sizeof version) && file.Write(&count, sizeof count);
    for (auto record = records_.begin(); written && record != records_.end(); ++record) {
      if (now - record->time <= kKeptSeconds) written = record->Save(file);
    }
    return written;
  });
}

}  // namespace TypesDll::Log::detail
