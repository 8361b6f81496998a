#ifndef TYPES_LOG_DETAIL_TEXT_LOG_H
#define TYPES_LOG_DETAIL_TEXT_LOG_H

// The process-wide state of the plain-text log behind one lock, the text-log lock: the local log
// file's path, the pending lines, the cut counter and the open log file. The message-list lock is
// never taken while this one is held.

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "types/platform/binary_file.h"

namespace TypesDll::Log::detail {

class TextLog {
public:
  static TextLog& instance();
  ~TextLog();

  std::string localFile();
  void setLocalFile(const std::string& path);

  // Adds the lines to the pending ones; with a file name, then writes every pending line to the
  // file, oldest first, after the cut rule. Lines stay pending when the file cannot be opened or
  // written.
  void write(std::vector<std::string> lines, const std::string& fileName, int maxSizeKB);
  // Appends one line after the cut rule; nothing when the file cannot be opened.
  void appendLine(const std::string& fileName, int maxSizeKB, const std::string& line);
  // The whole file, or false when it cannot be read; under the lock so no line is half written.
  bool readWhole(const std::string& fileName, std::string& content);

private:
  // Every 10th write with a limit looks at the size and moves a grown file to "<name>.bak".
  void applyCutRule(const std::string& fileName, int maxSizeKB);
  // Every line goes to the file the name leads to at the moment of the write, even when someone
  // (another instance of the program cutting the shared log, say) deleted, moved or replaced it
  // since the last line. Where others may move an open file, it stays open between writes and
  // the name is looked up before each one; elsewhere it is opened for each write.
  bool openFor(const std::string& fileName);
  void closeFile();
  // Writes the text whole; the file is closed afterwards where it must not stay open.
  bool append(const std::string& text);

  std::mutex mutex_;
  std::string localFile_;
  std::vector<std::string> pending_;
  unsigned long long cutCounter_ = 0;

  std::string openName_;
  std::filesystem::path openNative_;
  platform::FileIdentity openIdentity_;
  int handle_ = -1;
};

}  // namespace TypesDll::Log::detail

#endif
