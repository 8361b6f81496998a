#ifndef TYPES_LOG_DETAIL_TEXT_LOG_H
#define TYPES_LOG_DETAIL_TEXT_LOG_H

// The process-wide state of the plain-text log behind one lock, the text-log lock: the local log
// file's path, the pending lines and the cut counter. The message-list lock is never taken while
// this one is held.

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace TypesDll::Log::detail {

class TextLog {
public:
  static TextLog& instance();

  std::string localFile();
  void setLocalFile(const std::string& path);

  void addPending(std::vector<std::string> lines);
  // Writes every pending line to the file, oldest first, after the cut rule. Lines stay pending
  // when the file cannot be opened or written.
  void flushPending(const std::string& fileName, int maxSizeKB);
  // Runs `write` on the file opened for appending, after the cut rule; nothing when it does not open.
  void appendTo(const std::string& fileName, int maxSizeKB,
                const std::function<bool(std::FILE*)>& write);
  // The whole file, or false when it cannot be read; under the lock so no line is half written.
  bool readWhole(const std::string& fileName, std::string& content);

private:
  // Every 10th write with a limit looks at the size and moves a grown file to "<name>.bak".
  void applyCutRule(const std::string& fileName, int maxSizeKB);

  std::mutex mutex_;
  std::string localFile_;
  std::vector<std::string> pending_;
  unsigned long long cutCounter_ = 0;
};

}  // namespace TypesDll::Log::detail

#endif
