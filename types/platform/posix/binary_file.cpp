// POSIX implementation of low-level binary file I/O. Only POSIX code belongs in this folder.
#include "types/platform/binary_file.h"

#include "types/platform/io_faults.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace TypesDll::platform {

// Returns the descriptor or -1, with errno left by the failing call; O_CLOEXEC keeps the
// descriptor out of programs started with exec.
int openBinaryFile(const std::filesystem::path& native, BinaryOpenMode mode) {
  if (native.empty()) return -1;
  int flags = O_CLOEXEC;
  switch (mode) {
    case BinaryOpenMode::ReadOnly: flags |= O_RDONLY; break;
    case BinaryOpenMode::ReadWrite: flags |= O_RDWR; break;
    case BinaryOpenMode::CreateOrOpen: flags |= O_RDWR | O_CREAT; break;
    case BinaryOpenMode::CreateTruncate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case BinaryOpenMode::CreateNew: flags |= O_RDWR | O_CREAT | O_EXCL; break;
    case BinaryOpenMode::AppendText: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
  }
  // Every mode but ReadOnly counts as a Create step, including ReadWrite, which never creates the
  // file.
  if (mode != BinaryOpenMode::ReadOnly && io_faults::stepFails(IoStep::Create)) return -1;
  int handle;
  // An open interrupted by a signal is retried rather than reported as a failure.
  do {
    handle = ::open(native.c_str(), flags, 0666);
  } while (handle < 0 && errno == EINTR);
  if (handle < 0) return -1;
  // A folder opens for reading here, but no read from it succeeds; Windows refuses it at once.
  struct stat facts {};
  // When fstat fails, the descriptor is closed and the open fails as it does for a folder.
  if (::fstat(handle, &facts) != 0 || S_ISDIR(facts.st_mode)) {
    ::close(handle);
    return -1;
  }
  return handle;
}

// The wait is ignored: a single attempt is made, with the same result as openBinaryFile.
int openBinaryFilePatiently(const std::filesystem::path& native, BinaryOpenMode mode,
                            std::chrono::milliseconds) {
  return openBinaryFile(native, mode);
}

bool closeBinaryFile(int handle) { return ::close(handle) == 0; }

// Returns the bytes read, 0 at end of file or -1 on error; a short read is returned as it is, so
// callers loop for more.
long long readBinaryFile(int handle, void* buffer, std::size_t size) {
  ssize_t result;
  do {
    result = ::read(handle, buffer, size);
  } while (result < 0 && errno == EINTR);
  return result;
}

// The seam decides how many of `size` bytes may go out; -1 makes the write fail with the errno it
// set.
long long writeBinaryFile(int handle, const void* buffer, std::size_t size) {
  const long long allowed = io_faults::writeAllowance(size);
  if (allowed < 0) return -1;
  // A 1-byte write under FailPartly is allowed 0 bytes and reports 0 written without calling
  // write.
  if (allowed == 0 && size > 0) return 0;
  ssize_t result;
  do {
    // Writes at most the allowed bytes; a short write is returned as it is, so callers loop until
    // all bytes are out.
    result = ::write(handle, buffer, static_cast<std::size_t>(allowed));
  } while (result < 0 && errno == EINTR);
  return result;
}

// Counted as a Flush step, then fsync pushes the file's data to the disk, retried when a signal
// interrupts it.
bool flushBinaryFile(int handle) {
  if (io_faults::stepFails(IoStep::Flush)) return false;
  int result;
  do {
    result = ::fsync(handle);
  } while (result < 0 && errno == EINTR);
  return result == 0;
}

long long sizeOfBinaryFile(int handle) {
  struct stat facts {};
  if (::fstat(handle, &facts) != 0) return -1;
  return static_cast<long long>(facts.st_size);
}

// A negative size is refused before ftruncate sees it.
bool truncateBinaryFile(int handle, long long size) {
  return size >= 0 && ::ftruncate(handle, static_cast<off_t>(size)) == 0;
}

// The offset is absolute from the start; returns the new offset or -1.
long long seekBinaryFile(int handle, long long offset) {
  return ::lseek(handle, static_cast<off_t>(offset), SEEK_SET);
}

long long tellBinaryFile(int handle) { return ::lseek(handle, 0, SEEK_CUR); }

namespace {

// The facts lookAt gathers from one query: device and inode for the identity, the size, and
// whether it is a regular file.
struct Look {
  FileIdentity identity;
  unsigned long long size = 0;
  bool regular = false;
};

// Asks only for what is needed. On Linux, a look at a file's times (as stat and fstat take) makes
// its next write record the time at a finer grain, which costs that write more than the look.
bool lookAt(int folder, const char* name, int flags, unsigned int mask, Look& look) {
  // statx fills only the fields of `mask`; the identity joins the major and minor device numbers
  // back into one number, as st_dev holds it.
  struct statx facts {};
  if (::statx(folder, name, flags, mask, &facts) == 0) {
    look.identity = {
        static_cast<unsigned long long>(::makedev(facts.stx_dev_major, facts.stx_dev_minor)),
        static_cast<unsigned long long>(facts.stx_ino)};
    look.size = facts.stx_size;
    look.regular = S_ISREG(facts.stx_mode);
    return true;
  }
  // On that fallback, fstatat fills every field, times included.
  if (errno != ENOSYS) return false;  // a kernel without statx: fall back on fstatat
  struct stat fallback {};
  if (::fstatat(folder, name, &fallback, flags) != 0) return false;
  look.identity = {static_cast<unsigned long long>(fallback.st_dev),
                   static_cast<unsigned long long>(fallback.st_ino)};
  look.size = static_cast<unsigned long long>(fallback.st_size);
  look.regular = S_ISREG(fallback.st_mode);
  return true;
}

}  // namespace

// An empty name with AT_EMPTY_PATH makes the query look at the descriptor itself.
bool identityOfHandle(int handle, FileIdentity& identity) {
  Look look;
  if (!lookAt(handle, "", AT_EMPTY_PATH, STATX_INO, look)) return false;
  identity = look.identity;
  return true;
}

// Flags 0 follow symbolic links, so a link yields the identity of the file it points at.
bool identityOfPath(const std::filesystem::path& native, FileIdentity& identity) {
  Look look;
  if (!lookAt(AT_FDCWD, native.c_str(), 0, STATX_INO, look)) return false;
  identity = look.identity;
  return true;
}

// A missing path and anything but a regular file, such as a folder, both give -1.
long long sizeOfPath(const std::filesystem::path& native) {
  Look look;
  if (!lookAt(AT_FDCWD, native.c_str(), 0, STATX_TYPE | STATX_SIZE, look) || !look.regular) {
    return -1;
  }
  return static_cast<long long>(look.size);
}

// On POSIX an open file can be renamed or replaced while it stays open.
bool openFilesStayMovable() { return true; }

// Text lines end with a single LF.
const char* textLineEnd() { return "\n"; }

}  // namespace TypesDll::platform
