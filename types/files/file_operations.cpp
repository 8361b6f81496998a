// Sizes, times, free space, versions, backups, deletion, renaming, copies and access rights of
// single files.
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

namespace {

// Answers 0 both for a missing path and for anything that is not a regular file, such as a folder,
// so 0 does not tell an empty file from an absent one.
template <typename C>
long long sizeOf(const Text<C>& path) {
  platform::FileFacts facts;
  if (!platform::fileFacts(nativeOf(path), facts) || !facts.isRegularFile) return 0;
  return static_cast<long long>(facts.size);
}

template <typename C>
long long lastModifyOf(const Text<C>& path) {
  platform::FileFacts facts;
  // 0 when the file's facts cannot be read.
  return platform::fileFacts(nativeOf(path), facts) ? facts.modifiedSeconds : 0;
}

// The name cut two characters after the '.' of the extension, with '$' appended. A shorter
// extension is kept whole, so the backup name always differs from the original.
template <typename C>
Text<C> backupNameOf(const Text<C>& path) {
  const std::size_t dot = extensionDot(path);
  if (dot == Text<C>::npos) return path;
  // For "plan.dwg" the dot is at 4, so the first seven characters "plan.dw" are kept and
  // "plan.dw$" is answered.
  Text<C> backup = path.substr(0, dot + 3);
  backup.push_back(static_cast<C>('$'));
  return backup;
}

template <typename C>
bool renameOf(const Text<C>& from, const Text<C>& to) {
  return platform::renameFile(nativeOf(from), nativeOf(to));
}

template <typename C>
bool unixRenameOf(const Text<C>& source, const Text<C>& target) {
  // A missing source counts as success, because there is nothing to move.
  if (!File::is_exists(source)) return true;
  Text<C> newName = target;
  // A target with no folder part is taken relative to the source's folder.
  if (source.find(kSlash<C>) != Text<C>::npos && target.find(kSlash<C>) == Text<C>::npos) {
    newName = folderPart(source) + target;
  }
  // A target without an extension gets a '.', unless it already ends in one, followed by the
  // source's extension.
  if (hasExtension(source) && !hasExtension(newName)) {
    if (newName.empty() || newName.back() != static_cast<C>('.')) {
      newName.push_back(static_cast<C>('.'));
    }
    newName += extension(source);
  }
  // Names equal apart from case need no rename and succeed. A name differing only in case is
  // therefore left as it was.
  if (String::to_lower(source) == String::to_lower(newName)) return true;
  // The rename replaces an existing target in one step; deleting the target first would lose it
  // whenever the rename then fails.
  if (renameOf(source, newName)) return true;
  // The second attempt is made only when the target is absent: the target's folder is created
  // first, in case it was missing.
  if (File::is_exists(newName)) return false;
  File::create_directories(folderPart(newName));
  return renameOf(source, newName);
}

template <typename C>
Text<C> createBackupOf(const Text<C>& path) {
  // Without the file no backup is made, and the path itself is answered.
  if (!File::is_exists(path)) return path;
  const Text<C> backup = backupNameOf(path);
  // When the rename fails the original path comes back, so callers can compare the result with the
  // path to learn whether a backup exists.
  return unixRenameOf(path, backup) ? backup : path;
}

}  // namespace

// Each dot-separated part goes through Convert::StringToInt. The answer is true when, position by
// position over the shorter list, no part of `second` is below the matching part of `first`; extra
// parts are ignored, so "1.2" against "1.2.5" is true.
bool File::is_requested_version(const std::string& first, const std::string& second) {
  const auto split = [](const std::string& text) {
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
      const std::size_t dot = text.find('.', start);
      parts.push_back(Convert::StringToInt(text.substr(start, dot - start)));
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    return parts;
  };
  const std::vector<int> a = split(first);
  const std::vector<int> b = split(second);
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (b[i] < a[i]) return false;
  }
  return true;
}

long long File::get_size(const std::string& path) { return sizeOf(path); }
long long File::get_size(const std::wstring& path) { return sizeOf(path); }

long long File::get_last_modify(const std::string& path) { return lastModifyOf(path); }
long long File::get_last_modify(const std::wstring& path) { return lastModifyOf(path); }

// Equal times answer false, and a file whose time cannot be read counts as time 0.
bool File::is_newer(const std::string& a, const std::string& b) {
  return get_last_modify(a) > get_last_modify(b);
}

bool File::getFreeSpace(const std::string& path, unsigned long long& freeForCaller,
                        unsigned long long& total, unsigned long long& totalFree) {
  // Paths longer than 1023 characters are refused before the platform is asked.
  if (path.size() > 1023) return false;
  return platform::freeSpace(nativeOf(path), freeForCaller, total, totalFree);
}

std::string File::makeBackupFileName(const std::string& path) { return backupNameOf(path); }
std::wstring File::makeBackupFileName(const std::wstring& path) { return backupNameOf(path); }

std::string File::create_backup_file(const std::string& path) { return createBackupOf(path); }
std::wstring File::create_backup_file(const std::wstring& path) { return createBackupOf(path); }

bool File::delete_file(const std::string& path) { return platform::deleteFile(nativeOf(path)); }
bool File::delete_file(const std::wstring& path) { return platform::deleteFile(nativeOf(path)); }

bool File::rename_file(const std::string& from, const std::string& to) {
  return renameOf(from, to);
}

bool File::rename_file(const std::wstring& from, const std::wstring& to) {
  return renameOf(from, to);
}

bool File::unix_rename_file(const std::string& source, const std::string& target) {
  return unixRenameOf(source, target);
}

bool File::unix_rename_file(const std::wstring& source, const std::wstring& target) {
  return unixRenameOf(source, target);
}

bool File::copy_file_with_deadlock_check(const std::string& source, const std::string& target,
                                         bool failIfExists, int) {
  return platform::copyFile(nativeOf(source), nativeOf(target), failIfExists);
}

bool File::set_file_rights_allow_everyone_all(const std::string& path) {
  std::FILE* stream = nullptr;
  const std::filesystem::path native = nativeOf(path);
  // The file must exist and be readable before its access rights are changed.
  if (platform::openStream(native, "rb", stream) != 0) return false;
  std::fclose(stream);
  return platform::allowEveryoneAllAccess(native);
}

}  // namespace TypesDll
