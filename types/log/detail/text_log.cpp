#include "types/log/detail/text_log.h"

#include <chrono>
#include <string_view>
#include <thread>

#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64)
#include <immintrin.h>
#endif

#include "types/files/native_path.h"
#include "types/files/path.h"
#include "types/platform/whole_file.h"

namespace TypesDll::Log::detail {
namespace {

// How long a write waits for a file that another handle keeps from being opened for the moment
// (on Windows while someone renames it); after that its lines stay pending.
constexpr std::chrono::milliseconds kBusyFilePatience{1000};

// The file gets its lines as a text-mode stream writes them: every '\n', also one inside a line
// (the time text of a dump ends with one), becomes the platform's line end.
void appendWithPlatformLineEnds(std::string& out, std::string_view text) {
  const std::string_view lineEnd = platform::textLineEnd();
  if (lineEnd == "\n") {
    out += text;
    return;
  }
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      out += text.substr(start);
      break;
    }
    out += text.substr(start, end - start);
    out += lineEnd;
    start = end + 1;
  }
}

void relaxWhileSpinning() {
#if defined(__x86_64__) || defined(__i386__) || defined(_M_X64)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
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

const std::filesystem::path& TextLog::nativeOf(const std::string& fileName) {
  if (fileName != nativeName_) {
    native_ = pathTextToNative(fileName);
    nativeName_ = fileName;
  }
  return native_;
}

bool TextLog::openFor(const std::string& fileName) {
  const std::filesystem::path& native = nativeOf(fileName);
  if (handle_ != -1 && fileName == openName_) {
    platform::FileIdentity named;
    if (platform::identityOfPath(native, named) && named == openIdentity_) return true;
  }
  closeFile();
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
  return true;
}

bool TextLog::append(std::string_view text) {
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
  const long long size = platform::sizeOfPath(nativeOf(fileName));
  if (size < 0 || size <= static_cast<long long>(maxSizeKB) * 1024) return;
  closeFile();
  const std::string backup = fileName + ".bak";
  File::delete_file(backup);
  File::rename_file(fileName, backup);
}

void TextLog::writePending(const std::string& fileName, std::size_t size) {
  if (size == 0 || !openFor(fileName)) return;
  // A full disk keeps the lines: a later write tries again rather than losing them.
  if (append(std::string_view(pending_).substr(0, size))) pending_.erase(0, size);
}

void TextLog::runInOrder(std::vector<Work>& batch) {
  // Done one call at a time, every call with a file name writes all pending lines. Calls that
  // follow one another for the same file share one write instead, up to a call whose cut rule
  // looks at the size: the lines before it are written first, as they would have been.
  const std::string* target = nullptr;
  std::size_t gathered = 0;  // the first `gathered` bytes of the pending lines are for `target`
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
    const std::string& fileName = work.fileName != nullptr ? *work.fileName : takenLocalFile_;
    const bool named = !fileName.empty();
    if (named) {
      const bool examines = cutRuleExamines(work.maxSizeKB);
      if (examines || target == nullptr || fileName != *target) flush();
      if (examines) applyCutRule(fileName, work.maxSizeKB);
    }
    appendWithPlatformLineEnds(pending_, work.lines);
    if (named) {
      target = &fileName;
      gathered = pending_.size();
    }
  }
  flush();
}

bool TextLog::waitBriefly(std::uint64_t ticket) const {
  constexpr auto kLongest = std::chrono::microseconds(50);
  const auto start = std::chrono::steady_clock::now();
  for (unsigned spin = 1;; ++spin) {
    if (doneCount_.load(std::memory_order_acquire) >= ticket) return true;
    if (!turnTaken_.load(std::memory_order_relaxed)) return false;
    relaxWhileSpinning();
    if (spin % 64 == 0 && std::chrono::steady_clock::now() - start > kLongest) return false;
  }
}

void TextLog::run(const Work& work) {
  std::unique_lock lock(mutex_);
  queued_.push_back(work);
  const std::uint64_t ticket = ++queuedCount_;
  while (doneCount_.load(std::memory_order_relaxed) < ticket) {
    if (turnTaken_.load(std::memory_order_relaxed)) {
      lock.unlock();
      if (waitBriefly(ticket)) return;
      lock.lock();
      if (turnTaken_.load(std::memory_order_relaxed) &&
          doneCount_.load(std::memory_order_relaxed) < ticket) {
        turnEnded_.wait(lock);
      }
      continue;
    }
    turnTaken_.store(true, std::memory_order_relaxed);
    taken_.swap(queued_);
    takenLocalFile_ = localFile_;
    lock.unlock();
    const auto endTurn = [&] {
      lock.lock();
      doneCount_.fetch_add(taken_.size(), std::memory_order_release);
      taken_.clear();
      turnTaken_.store(false, std::memory_order_relaxed);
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

void TextLog::write(std::string_view lines, const std::string& fileName, int maxSizeKB) {
  run(Work{lines, &fileName, maxSizeKB, nullptr});
}

void TextLog::writeToLocalFile(std::string_view lines, int maxSizeKB) {
  run(Work{lines, nullptr, maxSizeKB, nullptr});
}

void TextLog::appendLine(const std::string& fileName, int maxSizeKB, const std::string& line) {
  const std::function<void()> job = [&] {
    if (cutRuleExamines(maxSizeKB)) applyCutRule(fileName, maxSizeKB);
    std::string text;
    appendWithPlatformLineEnds(text, line);
    appendWithPlatformLineEnds(text, "\n");
    if (openFor(fileName)) append(text);
  };
  run(Work{{}, nullptr, 0, &job});
}

bool TextLog::readWhole(const std::string& fileName, std::string& content) {
  bool read = false;
  const std::function<void()> job = [&] { read = File::load_file(fileName, content, 0); };
  run(Work{{}, nullptr, 0, &job});
  return read;
}

}  // namespace TypesDll::Log::detail
