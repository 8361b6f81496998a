// Sets of files: enumeration by pattern, moving, copying and deleting file sets, numbered free
// names, and folder creation.
#include <climits>
#include <string_view>
#include <system_error>
#include <vector>

#include "types/core/convert.h"
#include "types/files/detail/path_reading.h"
#include "types/files/detail/path_text.h"
#include "types/files/path.h"
#include "types/platform/file_system.h"
#include "types/platform/whole_file.h"

namespace TypesDll {

using namespace files_detail;
namespace fs = std::filesystem;

namespace {

std::wstring wideText(const std::string& text) { return openReading(text); }
std::wstring wideText(const std::wstring& text) { return text; }

// The file-name part of a pattern: a name and an extension, each '*' for any, compared without
// regard to case and as whole texts.
using NativeView = std::basic_string_view<fs::path::value_type>;

class NamePattern {
public:
  explicit NamePattern(const std::wstring& fileName) {
    splitName(String::to_lower(fileName), stem_, extension_);
    anyStem_ = stem_ == L"*";
    anyExtension_ = extension_ == L"*";
  }

  // The name as the system gives it. Only the parts that the pattern does not take as '*' are
  // decoded and compared, which keeps a walk with "*.*" or "*.txt" cheap.
  bool matches(NativeView nativeName) const {
    const std::size_t dot = nativeName.rfind(static_cast<fs::path::value_type>('.'));
    const NativeView stem = dot == NativeView::npos ? nativeName : nativeName.substr(0, dot);
    const NativeView ext = dot == NativeView::npos ? NativeView() : nativeName.substr(dot + 1);
    return (anyStem_ || samePart(stem, stem_)) && (anyExtension_ || samePart(ext, extension_));
  }

private:
  static bool samePart(NativeView nativePart, const std::wstring& lowerPattern) {
    if (nativePart.empty() || lowerPattern.empty()) {
      return nativePart.empty() && lowerPattern.empty();
    }
    return String::to_lower(platform::pathTextFromNative(fs::path(nativePart))) == lowerPattern;
  }

  std::wstring stem_;
  std::wstring extension_;
  bool anyStem_ = false;
  bool anyExtension_ = false;
};

NativeView nameOf(const fs::path& native) {
  const NativeView text = native.native();
  const std::size_t slash = text.rfind(fs::path::preferred_separator);
  return slash == NativeView::npos ? text : text.substr(slash + 1);
}

struct Entry {
  fs::path native;    // as the walk found it
  fs::path relative;  // below the scanned folder
  bool isDirectory = false;
};

// The pattern's folder and name filter. A pattern without folder scans the current folder and
// reports its entries by their names alone.
struct Walk {
  fs::path folder;
  bool valid = true;
  bool currentFolder = false;
  NamePattern pattern;

  template <typename C>
  explicit Walk(const Text<C>& patternText) : pattern(wideText(fileName(patternText))) {
    const Text<C> folderText = folderPart(patternText);
    if (folderText.empty()) {
      folder = ".";
      currentFolder = true;
    } else {
      folder = nativeOf(folderText);
      valid = !folder.empty();
    }
  }

  bool scansCurrentFolder() const { return currentFolder; }

  // The walk builds every entry's path as the folder, a separator and the rest.
  fs::path relativeOf(const fs::path& native) const {
    const auto& text = native.native();
    const auto& base = folder.native();
    std::size_t skip = base.size();
    if (!base.empty() && base.back() != fs::path::preferred_separator) ++skip;
    return skip < text.size() ? fs::path(text.substr(skip)) : native.filename();
  }

  // Calls visit(native path, is folder) for each entry of the kind asked for whose name matches,
  // until it answers false. Errors end the walk quietly.
  template <typename Visit>
  void run(bool recursive, int kind, Visit visit) const {
    if (!valid) return;
    try {
      std::error_code error;
      const auto options = fs::directory_options::skip_permission_denied;
      fs::recursive_directory_iterator it(folder, options, error);
      for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (!recursive) it.disable_recursion_pending();
        std::error_code typeError;
        const bool isDirectory = it->is_directory(typeError);
        if ((isDirectory && !(kind & File::Folders)) || (!isDirectory && !(kind & File::Files))) {
          continue;
        }
        const fs::path& native = it->path();
        if (!pattern.matches(nameOf(native))) continue;
        if (!visit(native, isDirectory)) return;
      }
    } catch (...) {
    }
  }

  std::vector<Entry> collectFiles() const {
    std::vector<Entry> entries;
    run(true, File::Files, [this, &entries](const fs::path& native, bool isDirectory) {
      entries.push_back({native, relativeOf(native), isDirectory});
      return true;
    });
    return entries;
  }
};

template <typename C>
int enumerateOf(const Text<C>& patternText, const std::function<bool(const Text<C>&)>& callback,
                bool recursive, int kind) {
  const Walk walk(patternText);
  int count = 0;
  Text<C> path;
  walk.run(recursive, kind, [&](const fs::path& native, bool) {
    fromNative(walk.scansCurrentFolder() ? walk.relativeOf(native) : native, path);
    if (callback && !callback(path)) return false;
    ++count;
    return true;
  });
  return count;
}

template <typename C>
int deleteFilesOf(const Text<C>& patternText) {
  int count = 0;
  for (const Entry& entry : Walk(patternText).collectFiles()) {
    if (platform::deleteFile(entry.native)) ++count;
  }
  return count;
}

template <typename C>
bool uniqueNameOf(Text<C>& name, const std::function<bool(const Text<C>&)>& callback) {
  if (!File::is_exists(name)) return true;
  const Text<C> folder = folderPart(name);
  Text<C> stem;
  Text<C> ext;
  splitName(fileName(name), stem, ext);
  if (!stem.empty() && stem.back() == static_cast<C>(')')) {
    const std::size_t open = stem.rfind(static_cast<C>('('));
    if (open != Text<C>::npos) stem.erase(open);
  }
  // The candidate is put together directly rather than through a format pattern, so braces in
  // the folder or the name stay as they are.
  for (int n = 1; n < INT_MAX; ++n) {
    Text<C> candidate = folder + stem;
    candidate.push_back(static_cast<C>('('));
    candidate += widen<C>(std::to_string(n).c_str());
    candidate.push_back(static_cast<C>(')'));
    candidate.push_back(static_cast<C>('.'));
    candidate += ext;
    if (!File::is_exists(candidate)) {
      name = std::move(candidate);
      return true;
    }
    if (callback && !callback(candidate)) return false;
  }
  return false;
}

template <typename C>
bool createDirectoryOf(const Text<C>& path) {
  try {
    std::error_code error;
    const fs::path native = nativeOf(path);
    return !native.empty() && fs::create_directory(native, error) && !error;
  } catch (...) {
    return false;
  }
}

template <typename C>
bool createDirectoriesOf(const Text<C>& path) {
  int failures = 0;
  const auto ensure = [&failures](const Text<C>& prefix) {
    if (File::is_exists(prefix) || createDirectoryOf(prefix)) return true;
    // The first failure is tolerated: a drive prefix such as "C:" cannot be created.
    return ++failures < 2;
  };
  std::size_t slash = path.empty() ? Text<C>::npos : path.find(kSlash<C>, 1);
  while (slash != Text<C>::npos) {
    if (!ensure(path.substr(0, slash))) return false;
    slash = path.find(kSlash<C>, slash + 1);
  }
  return ensure(path);
}

}  // namespace

int File::enumerate_files(const std::string& pattern,
                          std::function<bool(const std::string&)> callback, bool recursive,
                          eFiles kind) {
  return enumerateOf(pattern, callback, recursive, kind);
}

int File::enumerate_files(const std::wstring& pattern,
                          std::function<bool(const std::wstring&)> callback, bool recursive,
                          eFiles kind) {
  return enumerateOf(pattern, callback, recursive, kind);
}

int File::move_files(const std::string& pattern, const std::string& targetFolder,
                     std::function<void(const std::string&)> callback) {
  std::string target = targetFolder;
  addSlash(target);
  const fs::path targetNative = nativeOf(target);
  if (targetNative.empty()) return 0;
  int count = 0;
  // The files are listed before any moves, so a target inside the scanned folder is not walked
  // again.
  for (const Entry& entry : Walk(pattern).collectFiles()) {
    const fs::path moved = targetNative / entry.native.filename();
    if (!platform::renameFile(entry.native, moved)) continue;
    ++count;
    if (callback) callback(platform::utf8PathTextFromNative(moved));
  }
  return count;
}

int File::copy_files(const std::string& pattern, const std::string& targetFolder,
                     bool failIfExists) {
  std::string target = targetFolder;
  addSlash(target);
  const fs::path targetNative = nativeOf(target);
  if (targetNative.empty()) return 0;
  int count = 0;
  for (const Entry& entry : Walk(pattern).collectFiles()) {
    const fs::path copy = targetNative / entry.relative;
    // The target folder itself is created as well as its subfolders: otherwise whether a file
    // of the top folder is copied would depend on the order of the walk.
    std::error_code error;
    fs::create_directories(copy.parent_path(), error);
    if (platform::copyFile(entry.native, copy, failIfExists)) ++count;
  }
  return count;
}

int File::delete_files(const std::string& pattern) { return deleteFilesOf(pattern); }
int File::delete_files(const std::wstring& pattern) { return deleteFilesOf(pattern); }

bool File::create_unique_countered_name(std::string& name,
                                        std::function<bool(const std::string&)> callback) {
  return uniqueNameOf(name, callback);
}

bool File::create_unique_countered_name(std::wstring& name,
                                        std::function<bool(const std::wstring&)> callback) {
  return uniqueNameOf(name, callback);
}

bool File::create_directory(const std::string& path) { return createDirectoryOf(path); }
bool File::create_directory(const std::wstring& path) { return createDirectoryOf(path); }

bool File::create_directories(const std::string& path) { return createDirectoriesOf(path); }
bool File::create_directories(const std::wstring& path) { return createDirectoriesOf(path); }

}  // namespace TypesDll
