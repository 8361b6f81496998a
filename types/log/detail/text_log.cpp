#include "types/log/detail/text_log.h"

#include <chrono>
#include <string_view>

#include "types/files/native_path.h"
#include "types/files/path.h"
#include "types/platform/whole_file.h"

namespace TypesDll::Log::detail {
namespace {

// How long a write waits for a file that another handle keeps from being opened for the moment
// (on Windows while someone renames it); after that its lines stay pending.
constexpr std::chrono::milliseconds kBusyFilePatience{1000};

// The file gets its lines as a text-mode stream writes them: every '\n', also one inside a line
// (the time text ends with one), becomes the platform's line end.
std::string withPlatformLineEnds(std::string text) {
  const std::string_view lineEnd = platform::textLineEnd();
  if (lineEnd == "\n") return text;
  std::string converted;
  converted.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') {
      converted += lineEnd;
    } else {
      converted += c;
    }
  }
  return converted;
}

}  // namespace

TextLog& TextLog::instance() {
  static TextLog log;
  return log;
}

TextLog::~TextLog() { closeFile(); }

std::string TextLog::localFile() {
  std::lock_guard lock(mutex_);
  return localFile_;
}

void TextLog::setLocalFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  localFile_ = path;
}

void TextLog::closeFile() {
  if (handle_ != -1) platform::closeBinaryFile(handle_);
  handle_ = -1;
  openName_.clear();
}

bool TextLog::openFor(const std::string& fileName) {
  if (handle_ != -1 && fileName == openName_) {
    platform::FileIdentity named;
    if (platform::identityOfPath(openNative_, named) && named == openIdentity_) return true;
  }
  closeFile();
  const std::filesystem::path native = pathTextToNative(fileName);
  if (native.empty()) return false;
  const int handle = platform::openBinaryFilePatiently(native, platform::BinaryOpenMode::AppendText,
                                                       kBusyFilePatience);
  if (handle == -1) return false;
  if (platform::openFilesStayMovable() && !platform::identityOfHandle(handle, openIdentity_)) {
    platform::closeBinaryFile(handle);
    return false;
  }
  handle_ = handle;
  openName_ = fileName;
  openNative_ = native;
  return true;
}

bool TextLog::append(const std::string& text) {
  // A write that fails part-way is taken back, so the lines kept for the next try are not in the
  // file twice, once torn.
  const bool whole = platform::appendWhole(handle_, text.data(), text.size());
  if (!whole || !platform::openFilesStayMovable()) closeFile();
  return whole;
}

bool TextLog::cutRuleExamines(int maxSizeKB) {
  return maxSizeKB >= 1 && cutCounter_++ % 10 == 0;
}

void TextLog::applyCutRule(const std::string& fileName, int maxSizeKB) {
  std::error_code error;
  const auto size = std::filesystem::file_size(pathTextToNative(fileName), error);
  if (error || size <= static_cast<std::uintmax_t>(maxSizeKB) * 1024) return;
  closeFile();
  const std::string backup = fileName + ".bak";
  File::delete_file(backup);
  File::rename_file(fileName, backup);
}

void TextLog::writePending(const std::string& fileName, std::size_t count) {
  if (count == 0 || !openFor(fileName)) return;
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += pending_[i];
    text += '\n';
  }
  // A full disk keeps the lines: a later write tries again rather than losing them.
  if (append(withPlatformLineEnds(std::move(text)))) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
  }
}

void TextLog::runInOrder(std::vector<Work>& batch) {
  // Done one call at a time, every call with a file name writes all pending lines. Calls that
  // follow one another for the same file share one write instead, up to a call whose cut rule
  // looks at the size: the lines before it are written first, as they would have been.
  const std::string* target = nullptr;
  std::size_t gathered = 0;  // the first `gathered` pending lines are for `target`
  const auto flush = [&] {
    if (target != nullptr) writePending(*target, gathered);
    target = nullptr;
    gathered = 0;
  };
  for (const Work& work : batch) {
    if (work.job != nullptr) {
      flush();
      (*work.job)();
      continue;
    }
    const bool named = !work.fileName->empty();
    if (named) {
      const bool examines = cutRuleExamines(work.maxSizeKB);
      if (examines || target == nullptr || *work.fileName != *target) flush();
      if (examines) applyCutRule(*work.fileName, work.maxSizeKB);
    }
    for (std::string& line : *work.lines) pending_.push_back(std::move(line));
    if (named) {
      target = work.fileName;
      gathered = pending_.size();
    }
  }
  flush();
}

void TextLog::run(const Work& work) {
  std::unique_lock lock(mutex_);
  queued_.push_back(work);
  const std::uint64_t ticket = ++queuedCount_;
  while (doneCount_ < ticket) {
    if (turnTaken_) {
      turnEnded_.wait(lock);
      continue;
    }
    turnTaken_ = true;
    taken_.swap(queued_);
    lock.unlock();
    const auto endTurn = [&] {
      lock.lock();
      doneCount_ += taken_.size();
      taken_.clear();
      turnTaken_ = false;
      turnEnded_.notify_all();
    };
    try {
      runInOrder(taken_);
    } catch (...) {
      endTurn();  // only memory can run out here; the turn must still pass on
      throw;
    }
    endTurn();
  }
}

void TextLog::write(std::vector<std::string> lines, const std::string& fileName, int maxSizeKB) {
  run(Work{&lines, &fileName, maxSizeKB, nullptr});
}

void TextLog::appendLine(const std::string& fileName, int maxSizeKB, const std::string& line) {
  const std::function<void()> job = [&] {
    if (cutRuleExamines(maxSizeKB)) applyCutRule(fileName, maxSizeKB);
    if (openFor(fileName)) append(withPlatformLineEnds(line + '\n'));
  };
  run(Work{nullptr, nullptr, 0, &job});
}

bool TextLog::readWhole(const std::string& fileName, std::string& content) {
  bool read = false;
  const std::function<void()> job = [&] { read = File::load_file(fileName, content, 0); };
  run(Work{nullptr, nullptr, 0, &job});
  return read;
}

}  // namespace TypesDll::Log::detail
