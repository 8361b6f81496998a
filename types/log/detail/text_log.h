#ifndef TYPES_LOG_DETAIL_TEXT_LOG_H
#define TYPES_LOG_DETAIL_TEXT_LOG_H

// The process-wide state of the plain-text log behind one lock, the text-log lock: the local log
// file's path, the pending lines, the cut counter and the open log file. The message-list lock is
// never taken while this one is held.
//
// Writers queue their work under the lock and one of them at a time, the one holding the turn,
// does the file work of everything queued with the lock released: threads that log at once share
// one name lookup and one write, in the order they queued. A call returns only once its own work
// is done, as if it had done it itself.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "types/platform/binary_file.h"

namespace TypesDll::Log::detail {

class TextLog {
public:
  static TextLog& instance();
  ~TextLog();

  std::string localFile();
  void setLocalFile(const std::string& path);

  // Adds the lines (whole lines, each ended by '\n') to the pending ones; with a file name, then
  // writes every pending line to the file, oldest first, after the cut rule. Lines stay pending
  // when the file cannot be opened or written.
  void write(std::string_view lines, const std::string& fileName, int maxSizeKB);
  // The same to the local log file, named as it is when the lines are written.
  void writeToLocalFile(std::string_view lines, int maxSizeKB);
  // Appends one line after the cut rule; nothing when the file cannot be opened.
  void appendLine(const std::string& fileName, int maxSizeKB, const std::string& line);
  // The whole file, or false when it cannot be read; under the lock so no line is half written.
  bool readWhole(const std::string& fileName, std::string& content);

private:
  // One call's work: lines for the file (none with an empty name; the local file when there is
  // no name), or another file job. It points into the caller, which waits until it is done.
  struct Work {
    std::string_view lines;
    const std::string* fileName = nullptr;
    int maxSizeKB = 0;
    const std::function<void()>* job = nullptr;
  };
  // Queues the work and returns when it is done, doing queued work itself when no one else is.
  void run(const Work& work);
  // While another thread holds the turn: true once the work of `ticket` is done, false when the
  // turn is free or the wait grows long. A turn lasts a name lookup and a write, which is less
  // than putting a thread to sleep and waking it again costs.
  bool waitBriefly(std::uint64_t ticket) const;
  // The turn holder's part: the queued work in order, consecutive lines for one file written at
  // once.
  void runInOrder(std::vector<Work>& batch);
  // Writes the first `size` bytes of the pending lines to the file; they stay pending when it
  // cannot be opened or written.
  void writePending(const std::string& fileName, std::size_t size);

  // Every 10th write with a limit looks at the size and moves a grown file to "<name>.bak".
  bool cutRuleExamines(int maxSizeKB);
  void applyCutRule(const std::string& fileName, int maxSizeKB);
  // Every line goes to the file the name leads to at the moment of the write, even when someone
  // (another instance of the program cutting the shared log, say) deleted, moved or replaced it
  // since the last line. Where others may move an open file, it stays open between writes and
  // the name is looked up before each one; elsewhere it is opened for each write.
  bool openFor(const std::string& fileName);
  // The native path of a file name, converted once while the name stays the same.
  const std::filesystem::path& nativeOf(const std::string& fileName);
  void closeFile();
  // Writes the text whole; the file is closed afterwards where it must not stay open.
  bool append(std::string_view text);

  // Under the lock.
  std::mutex mutex_;
  std::condition_variable turnEnded_;
  std::string localFile_;
  std::vector<Work> queued_;
  std::uint64_t queuedCount_ = 0;
  // Changed under the lock, read without it by waiting threads.
  std::atomic<std::uint64_t> doneCount_{0};
  std::atomic<bool> turnTaken_{false};

  // Only for the turn holder.
  std::vector<Work> taken_;
  std::string takenLocalFile_;  // the local file when the work was taken
  std::string pending_;  // whole lines with the platform's line ends, oldest first
  unsigned long long cutCounter_ = 0;
  std::string openName_;
  std::string nativeName_;
  std::filesystem::path native_;
  platform::FileIdentity openIdentity_;
  int handle_ = -1;
};

}  // namespace TypesDll::Log::detail

#endif
