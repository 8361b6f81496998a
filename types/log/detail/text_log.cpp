#include "types/log/detail/text_log.h"

#include <filesystem>

#include "types/files/native_path.h"
#include "types/files/path.h"
#include "types/platform/file_system.h"

namespace TypesDll::Log::detail {
namespace {

std::filesystem::path nativeOf(const std::string& fileName) { return pathTextToNative(fileName); }

// Text mode, so that on Windows every line ends in a carriage return and a line feed.
std::FILE* openForAppending(const std::string& fileName) {
  std::FILE* stream = nullptr;
  const std::filesystem::path native = nativeOf(fileName);
  if (native.empty() || platform::openStream(native, "a", stream) != 0) return nullptr;
  return stream;
}

}  // namespace

TextLog& TextLog::instance() {
  static TextLog log;
  return log;
}

std::string TextLog::localFile() {
  std::lock_guard lock(mutex_);
  return localFile_;
}

void TextLog::setLocalFile(const std::string& path) {
  std::lock_guard lock(mutex_);
  localFile_ = path;
}

void TextLog::addPending(std::vector<std::string> lines) {
  std::lock_guard lock(mutex_);
  for (std::string& line : lines) pending_.push_back(std::move(line));
}

void TextLog::applyCutRule(const std::string& fileName, int maxSizeKB) {
  if (maxSizeKB < 1) return;
  if (cutCounter_++ % 10 != 0) return;
  platform::FileFacts facts;
  if (!platform::fileFacts(nativeOf(fileName), facts) ||
      facts.size <= static_cast<unsigned long long>(maxSizeKB) * 1024) {
    return;
  }
  const std::string backup = fileName + ".bak";
  File::delete_file(backup);
  File::rename_file(fileName, backup);
}

void TextLog::flushPending(const std::string& fileName, int maxSizeKB) {
  std::lock_guard lock(mutex_);
  applyCutRule(fileName, maxSizeKB);
  std::FILE* stream = openForAppending(fileName);
  if (!stream) return;
  bool written = true;
  for (const std::string& line : pending_) {
    if (std::fprintf(stream, "%s\n", line.c_str()) < 0) written = false;
  }
  if (std::fclose(stream) != 0) written = false;
  // A full disk keeps the lines: a later write tries again rather than losing them.
  if (written) pending_.clear();
}

void TextLog::appendTo(const std::string& fileName, int maxSizeKB,
                       const std::function<bool(std::FILE*)>& write) {
  std::lock_guard lock(mutex_);
  applyCutRule(fileName, maxSizeKB);
  std::FILE* stream = openForAppending(fileName);
  if (!stream) return;
  write(stream);
  std::fclose(stream);
}

bool TextLog::readWhole(const std::string& fileName, std::string& content) {
  std::lock_guard lock(mutex_);
  return File::load_file(fileName, content, 0);
}

}  // namespace TypesDll::Log::detail
