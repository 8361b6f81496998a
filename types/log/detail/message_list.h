#ifndef TYPES_LOG_DETAIL_MESSAGE_LIST_H
#define TYPES_LOG_DETAIL_MESSAGE_LIST_H

// The process-wide message list behind the message-list lock: the accepted structured reports,
// newest first, the filter, and the binary message-log file they are loaded from and saved to.
// The text-log lock is never taken while this one is held.

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "types/log/log_message.h"

namespace TypesDll::Log::detail {

class MessageList {
public:
  static constexpr std::size_t kCapacity = 10000;
  static constexpr std::size_t kEvictedAtOnce = 10;
  static constexpr long long kKeptSeconds = 172800;  // 48 hours

  static MessageList& instance();

  // Runs the first-use load, then applies the filter; answers whether the record was accepted.
  bool offer(ORBMessage record);
  void setFilter(int priorityThreshold, unsigned int themeMask);
  void exportTexts(std::vector<std::string>& out);
  bool save();

private:
  bool accepts(const ORBMessage& record) const;
  // Once per process: the host's filter settings, then the records of the message-log file.
  void loadOnce();
  void loadFile(const std::string& path);
  bool writeFile(const std::string& path);

  std::mutex mutex_;
  std::deque<ORBMessage> records_;
  std::atomic<unsigned int> themeMask_{0};
  std::atomic<int> priorityThreshold_{0};
  std::atomic<bool> loaded_{false};
};

}  // namespace TypesDll::Log::detail

#endif
