// Windows implementation of low-level binary file I/O on C runtime handles, opened with the wide
// API and shared for reading and writing. Only Windows code belongs in this folder.
#include <windows.h>

#include "types/platform/binary_file.h"

#include "types/platform/io_faults.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <climits>
#include <thread>

namespace TypesDll::platform {
namespace {

// The volume serial number plus the 64-bit file index, joined from its two halves; together they
// tell whether two handles or paths reach the same file.
bool identityOfFileHandle(HANDLE file, FileIdentity& identity) {
  BY_HANDLE_FILE_INFORMATION facts{};
  if (!::GetFileInformationByHandle(file, &facts)) return false;
  identity = {facts.dwVolumeSerialNumber,
              (static_cast<unsigned long long>(facts.nFileIndexHigh) << 32) | facts.nFileIndexLow};
  return true;
}

// The C runtime's _read and _write count in unsigned int and answer int, so each request is
// clamped to INT_MAX bytes and callers repeat a short transfer for the rest.
unsigned int chunk(std::size_t size) {
  return size > static_cast<std::size_t>(INT_MAX) ? static_cast<unsigned int>(INT_MAX)
                                                  : static_cast<unsigned int>(size);
}

}  // namespace

int openBinaryFile(const std::filesystem::path& native, BinaryOpenMode mode) {
  if (native.empty()) return -1;
  // Handles are binary and are not inherited by child processes.
  int flags = _O_BINARY | _O_NOINHERIT;
  switch (mode) {
    case BinaryOpenMode::ReadOnly: flags |= _O_RDONLY; break;
    case BinaryOpenMode::ReadWrite: flags |= _O_RDWR; break;
    case BinaryOpenMode::CreateOrOpen: flags |= _O_RDWR | _O_CREAT; break;
    case BinaryOpenMode::CreateTruncate: flags |= _O_RDWR | _O_CREAT | _O_TRUNC; break;
    case BinaryOpenMode::CreateNew: flags |= _O_RDWR | _O_CREAT | _O_EXCL; break;
    case BinaryOpenMode::AppendText: flags |= _O_WRONLY | _O_CREAT | _O_APPEND; break;
  }
  // Only modes that can create or write go through the seam's Create step; read-only opens never
  // fail there.
  if (mode != BinaryOpenMode::ReadOnly && io_faults::stepFails(IoStep::Create)) return -1;
  int handle = -1;
  if (::_wsopen_s(&handle, native.c_str(), flags, _SH_DENYNO, _S_IREAD | _S_IWRITE) != 0) return -1;
  return handle;
}

// Retries only while the open fails with a sharing or lock violation and the deadline has not
// passed; any other failure answers -1 at once.
int openBinaryFilePatiently(const std::filesystem::path& native, BinaryOpenMode mode,
                            std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (int attempt = 0;; ++attempt) {
    ::SetLastError(ERROR_SUCCESS);
    // The last error is cleared first so that a failure which sets none is not read as a stale
    // violation.
    const int handle = openBinaryFile(native, mode);
    if (handle != -1) return handle;
    const DWORD error = ::GetLastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) return -1;
    if (std::chrono::steady_clock::now() >= deadline) return -1;
    // A rename holds the file for microseconds; a scanner may hold it for longer.
    if (attempt < 16) {
      // The first 16 retries only yield; after that each retry sleeps a millisecond, so a long
      // hold does not spin the processor.
      std::this_thread::yield();
    } else {
      ::Sleep(1);
    }
  }
}

bool closeBinaryFile(int handle) { return ::_close(handle) == 0; }

long long readBinaryFile(int handle, void* buffer, std::size_t size) {
  return ::_read(handle, buffer, chunk(size));
}

long long writeBinaryFile(int handle, const void* buffer, std::size_t size) {
  // A negative allowance fails the write. An allowance of zero for a nonempty request answers 0
  // bytes written, which writeWhole and appendWhole treat as failure. Otherwise at most the
  // allowed bytes are written.
  const long long allowed = io_faults::writeAllowance(size);
  if (allowed < 0) return -1;
  if (allowed == 0 && size > 0) return 0;
  return ::_write(handle, buffer, chunk(static_cast<std::size_t>(allowed)));
}

bool flushBinaryFile(int handle) {
  // _commit pushes the file's buffers to the disk; a failed Flush step answers false before that.
  if (io_faults::stepFails(IoStep::Flush)) return false;
  return ::_commit(handle) == 0;
}

long long sizeOfBinaryFile(int handle) { return ::_filelengthi64(handle); }

bool truncateBinaryFile(int handle, long long size) {
  // A negative length is refused before it reaches _chsize_s.
  return size >= 0 && ::_chsize_s(handle, size) == 0;
}

long long seekBinaryFile(int handle, long long offset) {
  // Positions from the start of the file and answers the new offset, or -1.
  return ::_lseeki64(handle, offset, SEEK_SET);
}

long long tellBinaryFile(int handle) { return ::_telli64(handle); }

bool identityOfHandle(int handle, FileIdentity& identity) {
  const intptr_t file = ::_get_osfhandle(handle);
  // -1 here means the number is not an open C runtime handle.
  if (file == -1) return false;
  return identityOfFileHandle(reinterpret_cast<HANDLE>(file), identity);
}

bool identityOfPath(const std::filesystem::path& native, FileIdentity& identity) {
  // FILE_FLAG_BACKUP_SEMANTICS lets directories open as well, so they have an identity too.
  if (native.empty()) return false;
  // No access rights are asked for: the identity is readable even when the content is not.
  HANDLE file = ::CreateFileW(native.c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = identityOfFileHandle(file, identity);
  ::CloseHandle(file);
  return known;
}

long long sizeOfPath(const std::filesystem::path& native) {
  WIN32_FILE_ATTRIBUTE_DATA facts{};
  // An empty path, a missing file or a directory answers -1; the size is joined from its high and
  // low 32-bit halves.
  if (native.empty() || !::GetFileAttributesExW(native.c_str(), GetFileExInfoStandard, &facts) ||
      (facts.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return -1;
  }
  return static_cast<long long>((static_cast<unsigned long long>(facts.nFileSizeHigh) << 32) |
                                facts.nFileSizeLow);
}

// Files are opened without FILE_SHARE_DELETE, as the C runtime's shared modes do.
bool openFilesStayMovable() { return false; }

// Windows text files end each line with a carriage return and a line feed.
const char* textLineEnd() { return "\r\n"; }

}  // namespace TypesDll::platform
