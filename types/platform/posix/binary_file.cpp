// POSIX implementation of low-level binary file I/O. Only POSIX code belongs in this folder.
#include "types/platform/binary_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TypesDll::platform {

int openBinaryFile(const std::filesystem::path& native, BinaryOpenMode mode) {
  if (native.empty()) return -1;
  int flags = O_CLOEXEC;
  switch (mode) {
    case BinaryOpenMode::ReadOnly: flags |= O_RDONLY; break;
    case BinaryOpenMode::ReadWrite: flags |= O_RDWR; break;
    case BinaryOpenMode::CreateOrOpen: flags |= O_RDWR | O_CREAT; break;
    case BinaryOpenMode::CreateTruncate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case BinaryOpenMode::AppendText: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
  }
  int handle;
  do {
    handle = ::open(native.c_str(), flags, 0666);
  } while (handle < 0 && errno == EINTR);
  return handle < 0 ? -1 : handle;
}

bool closeBinaryFile(int handle) { return ::close(handle) == 0; }

long long readBinaryFile(int handle, void* buffer, std::size_t size) {
  ssize_t result;
  do {
    result = ::read(handle, buffer, size);
  } while (result < 0 && errno == EINTR);
  return result;
}

long long writeBinaryFile(int handle, const void* buffer, std::size_t size) {
  ssize_t result;
  do {
    result = ::write(handle, buffer, size);
  } while (result < 0 && errno == EINTR);
  return result;
}

long long seekBinaryFile(int handle, long long offset) {
  return ::lseek(handle, static_cast<off_t>(offset), SEEK_SET);
}

long long tellBinaryFile(int handle) { return ::lseek(handle, 0, SEEK_CUR); }

bool identityOfHandle(int handle, FileIdentity& identity) {
  struct stat facts {};
  if (::fstat(handle, &facts) != 0) return false;
  identity = {static_cast<unsigned long long>(facts.st_dev),
              static_cast<unsigned long long>(facts.st_ino)};
  return true;
}

bool identityOfPath(const std::filesystem::path& native, FileIdentity& identity) {
  struct stat facts {};
  if (::stat(native.c_str(), &facts) != 0) return false;
  identity = {static_cast<unsigned long long>(facts.st_dev),
              static_cast<unsigned long long>(facts.st_ino)};
  return true;
}

bool openFilesStayMovable() { return true; }

const char* textLineEnd() { return "\n"; }

}  // namespace TypesDll::platform
