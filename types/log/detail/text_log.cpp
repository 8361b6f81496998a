#include "types/log/detail/text_log.h"

#include <string_view>

#include "types/files/native_path.h"
#include "types/files/path.h"

namespace TypesDll::Log::detail {
namespace {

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
  const int handle = platform::openBinaryFile(native, platform::BinaryOpenMode::AppendText);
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
  std::size_t done = 0;
  bool whole = true;
  while (done < text.size()) {
    const long long written =
        platform::writeBinaryFile(handle_, text.data() + done, text.size() - done);
    if (written <= 0) {
      whole = false;
      break;
    }
    done += static_cast<std::size_t>(written);
  }
  if (!whole || !platform::openFilesStayMovable()) closeFile();
  return whole;
}

void TextLog::applyCutRule(const std::string& fileName, int maxSizeKB) {
  if (maxSizeKB < 1) return;
  if (cutCounter_++ % 10 != 0) return;
  std::error_code error;
  const auto size = std::filesystem::file_size(pathTextToNative(fileName), error);
  if (error || size <= static_cast<std::uintmax_t>(maxSizeKB) * 1024) return;
  closeFile();
  const std::string backup = fileName + ".bak";
  File::delete_file(backup);
  File::rename_file(fileName, backup);
}

void TextLog::write(std::vector<std::string> lines, const std::string& fileName, int maxSizeKB) {
  std::lock_guard lock(mutex_);
  for (std::string& line : lines) pending_.push_back(std::move(line));
  if (fileName.empty()) return;
  applyCutRule(fileName, maxSizeKB);
  if (!openFor(fileName)) return;
  std::string text;
  for (const std::string& line : pending_) {
    text += line;
    text += '\n';
  }
  // A full disk keeps the lines: a later write tries again rather than losing them.
  if (append(withPlatformLineEnds(std::move(text)))) pending_.clear();
}

void TextLog::appendLine(const std::string& fileName, int maxSizeKB, const std::string& line) {
  std::lock_guard lock(mutex_);
  applyCutRule(fileName, maxSizeKB);
  if (openFor(fileName)) append(withPlatformLineEnds(line + '\n'));
}

bool TextLog::readWhole(const std::string& fileName, std::string& content) {
  std::lock_guard lock(mutex_);
  return File::load_file(fileName, content, 0);
}

}  // namespace TypesDll::Log::detail
