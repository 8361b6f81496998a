// POSIX implementation of the file-system part of the platform layer: path text conversion,
// file facts, streams, deletion, copies, access rights, free space and file-system types. Only
// POSIX code belongs in this folder.
#include "types/platform/file_system.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "types/platform/text_encoding.h"

namespace TypesDll::platform {
namespace {

// Any text starting with a letter and a colon matches, so "C:" and "c:\\data" are both taken for
// drive paths.
bool isDriveRoot(std::wstring_view text) {
  return text.size() >= 2 && text[1] == L':' &&
         ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z'));
}

// File-system type numbers (statfs f_type) of the network file systems.
constexpr unsigned long remoteFileSystems[] = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x5346414F,  // AFS
    0x6B414653,  // kernel AFS client
    0x73757245,  // Coda
    0x564C,      // NCP
    0x01021997,  // 9P
};

}  // namespace

// Returns an empty path for drive paths and for text with an embedded NUL, which a C path string
// would cut short. Otherwise the text is converted to UTF-8 and each backslash becomes a slash:
// "dir\\a.txt" gives "dir/a.txt".
std::filesystem::path nativePath(std::wstring_view pathText) {
  // No drives exist here: a drive root must name nothing rather than a relative "C:" folder.
  if (isDriveRoot(pathText) || pathText.find(L'\0') != std::wstring_view::npos) return {};
  std::string native = wideToUtf8(pathText);
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  return std::filesystem::path(std::move(native));
}

// The reverse of nativePath's separators: "/tmp/a" gives "\\tmp\\a"; the bytes stay UTF-8.
void utf8PathTextFromNative(const std::filesystem::path& native, std::string& pathText) {
  pathText.assign(native.native());
  for (char& c : pathText) {
    if (c == '/') c = '\\';
  }
}

std::wstring pathTextFromNative(const std::filesystem::path& native) {
  return utf8ToWide(utf8PathTextFromNative(native));
}

// POSIX file systems are taken as case-sensitive here.
bool fileNamesIgnoreCase() { return false; }

// stat follows symbolic links, so the facts are those of the target; a negative size is reported
// as 0 and the change time keeps its nanoseconds.
bool fileFacts(const std::filesystem::path& native, FileFacts& facts) {
  if (native.empty()) return false;
  struct stat st {};
  if (::stat(native.c_str(), &st) != 0) return false;
  facts.isDirectory = S_ISDIR(st.st_mode);
  facts.isRegularFile = S_ISREG(st.st_mode);
  facts.size = st.st_size > 0 ? static_cast<unsigned long long>(st.st_size) : 0;
  facts.modifiedSeconds = static_cast<long long>(st.st_mtim.tv_sec);
  facts.modifiedNanoseconds = static_cast<long long>(st.st_mtim.tv_nsec);
  return true;
}

// Returns 0 or an errno value, EINVAL when fopen failed without setting errno. A folder is refused
// with EISDIR because fopen can open one for reading; when fstat fails, the stream is returned
// anyway.
int openStream(const std::filesystem::path& native, const char* mode, std::FILE*& stream) {
  stream = nullptr;
  if (native.empty()) return ENOENT;
  errno = 0;
  std::FILE* opened = std::fopen(native.c_str(), mode);
  if (!opened) return errno != 0 ? errno : EINVAL;
  struct stat st {};
  if (::fstat(::fileno(opened), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(opened);
    return EISDIR;
  }
  stream = opened;
  return 0;
}

// Leaves the stream positioned at the start; fseeko and ftello use off_t, so sizes beyond 2 GiB
// are reported in full.
bool streamSize(std::FILE* stream, unsigned long long& size) {
  if (::fseeko(stream, 0, SEEK_END) != 0) return false;
  const off_t end = ::ftello(stream);
  if (end < 0 || ::fseeko(stream, 0, SEEK_SET) != 0) return false;
  size = static_cast<unsigned long long>(end);
  return true;
}

// An offset that does not fit a signed 64-bit off_t is refused before the seek; any short read,
// including one at end of file, gives false.
bool readAt(std::FILE* stream, unsigned long long offset, void* out, std::size_t size) {
  if (offset > static_cast<unsigned long long>(INT64_MAX)) return false;
  if (::fseeko(stream, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
  return std::fread(out, 1, size, stream) == size;
}

// unlink removes only the name; a handle already open on the file keeps working.
bool deleteFile(const std::filesystem::path& native) {
  return !native.empty() && ::unlink(native.c_str()) == 0;
}

// O_EXCL makes the call fail with EEXIST when the file already exists; when fdopen fails, the
// descriptor is closed and the file just created is removed, and fdopen's errno is returned.
int createNewStream(const std::filesystem::path& native, std::FILE*& stream) {
  stream = nullptr;
  if (native.empty()) return ENOENT;
  const int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  std::FILE* opened = ::fdopen(fd, "wb");
  if (!opened) {
    const int error = errno;
    ::close(fd);
    ::unlink(native.c_str());
    return error;
  }
  stream = opened;
  return 0;
}

// The stdio buffer is written out first, since fsync sees only what has reached the descriptor.
bool flushToDisk(std::FILE* stream) {
  return std::fflush(stream) == 0 && ::fsync(::fileno(stream)) == 0;
}

// When the target exists, the caller must be able to write it, and its permission bits are copied
// onto the source first, so the file replaced by the rename keeps its mode; a chmod failure is
// ignored. rename replaces the target in one step.
bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (from.empty() || to.empty()) return false;
  struct stat target {};
  if (::stat(to.c_str(), &target) == 0) {
    if (::access(to.c_str(), W_OK) != 0) return false;
    ::chmod(from.c_str(), target.st_mode & 07777);
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// With failIfExists the copy fails when the target exists; otherwise the target is overwritten. A
// failure is reported both through the return value and through `error`.
bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
              bool failIfExists) {
  if (from.empty() || to.empty()) return false;
  std::error_code error;
  // copy_file refuses to copy a file onto itself and, without overwrite, creates the target
  // exclusively.
  const auto options = failIfExists ? std::filesystem::copy_options::none
                                    : std::filesystem::copy_options::overwrite_existing;
  return std::filesystem::copy_file(from, to, options, error) && !error;
}

// Sets the mode bits to read, write and execute for owner, group and others; owner and ACLs are
// left as they are.
bool allowEveryoneAllAccess(const std::filesystem::path& native) {
  return !native.empty() && ::chmod(native.c_str(), 0777) == 0;
}

// Sizes are counts of f_frsize units, or of f_bsize when that is 0: 1000 available blocks of 4096
// bytes give 4096000. freeForCaller uses f_bavail, which leaves out blocks reserved for the
// superuser.
bool freeSpace(const std::filesystem::path& native, unsigned long long& freeForCaller,
               unsigned long long& total, unsigned long long& totalFree) {
  if (native.empty()) return false;
  struct statvfs st {};
  if (::statvfs(native.c_str(), &st) != 0) return false;
  const unsigned long long unit = st.f_frsize ? st.f_frsize : st.f_bsize;
  freeForCaller = static_cast<unsigned long long>(st.f_bavail) * unit;
  total = static_cast<unsigned long long>(st.f_blocks) * unit;
  totalFree = static_cast<unsigned long long>(st.f_bfree) * unit;
  return true;
}

// Walks up to the nearest existing ancestor, so a file not yet created is judged by its folder:
// "a/b/new.txt" tries "a/b", then "a", then ".". Errors other than a missing path stop the walk
// with false, as does reaching the root; the depth cap bounds the loop.
bool isOnRemoteFileSystem(const std::filesystem::path& native) {
  if (native.empty()) return false;
  std::filesystem::path probe = native;
  for (int depth = 0; depth < 4096; ++depth) {
    struct statfs st {};
    if (::statfs(probe.c_str(), &st) == 0) {
      // Only the low 32 bits are compared, so an entry with its top bit set, such as CIFS, still
      // matches when f_type is a wider signed type that holds it as a negative number.
      const auto type = static_cast<unsigned long>(st.f_type) & 0xFFFFFFFFUL;
      for (const unsigned long remote : remoteFileSystems) {
        if (type == remote) return true;
      }
      return false;
    }
    if (errno != ENOENT && errno != ENOTDIR) return false;
    if (!probe.has_relative_path()) return false;
    std::filesystem::path parent = probe.parent_path();
    if (parent.empty()) parent = ".";
    if (parent == probe) return false;
    probe = std::move(parent);
  }
  return false;
}

// An unset variable gives nullopt; a set but empty one gives an empty path.
std::optional<std::filesystem::path> environmentPath(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  return std::filesystem::path(value);
}

// An unset or empty HOME gives an empty path.
std::filesystem::path userProfileFolder() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  return std::filesystem::path(home);
}

}  // namespace TypesDll::platform
