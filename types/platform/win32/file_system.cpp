// Windows implementation of the file-system part of the platform layer: path text conversion,
// file facts, streams, deletion, copies, access rights, free space and drive types, all through
// the wide API. Only Windows code belongs in this folder.
#include <windows.h>
#include <aclapi.h>
#include <shlobj.h>

#include "types/platform/file_system.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include "types/platform/binary_file.h"
#include "types/platform/text_encoding.h"

namespace TypesDll::platform {
namespace {

// 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
constexpr long long kUnixEpochIn100ns = 116444736000000000LL;

// Each byte is widened unchanged; that is enough for ASCII mode strings such as "rb" or "wb".
std::wstring wideMode(const char* mode) {
  std::wstring wide;
  for (; *mode != '\0'; ++mode) wide += static_cast<wchar_t>(static_cast<unsigned char>(*mode));
  return wide;
}

bool isDirectory(const std::filesystem::path& native) {
  const DWORD attributes = ::GetFileAttributesW(native.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::filesystem::path nativePath(std::wstring_view pathText) {
  // Text with an embedded zero gives an empty path, which fileFacts, openStream and the other
  // functions here reject.
  if (pathText.find(L'\0') != std::wstring_view::npos) return {};
  return std::filesystem::path(std::wstring(pathText));
}

std::wstring pathTextFromNative(const std::filesystem::path& native) {
  // Forward slashes become backslashes, so "C:/a/b" is returned as "C:\a\b".
  std::wstring text = native.native();
  for (wchar_t& c : text) {
    if (c == L'/') c = L'\\';
  }
  return text;
}

void utf8PathTextFromNative(const std::filesystem::path& native, std::string& pathText) {
  // Same slash rule as pathTextFromNative, but the result is UTF-8 written into the caller's
  // string.
  pathText = wideToUtf8(native.native());
  for (char& c : pathText) {
    if (c == '/') c = '\\';
  }
}

bool fileNamesIgnoreCase() { return true; }

bool fileFacts(const std::filesystem::path& native, FileFacts& facts) {
  if (native.empty()) return false;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(native.c_str(), GetFileExInfoStandard, &data)) return false;
  facts.isDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // A device entry is neither a directory nor a regular file.
  facts.isRegularFile = !facts.isDirectory && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
  facts.size = facts.isDirectory ? 0
                                 : (static_cast<unsigned long long>(data.nFileSizeHigh) << 32) |
                                       data.nFileSizeLow;
  // FILETIME counts 100-ns ticks since 1601, so subtracting kUnixEpochIn100ns gives ticks since
  // 1970, negative for earlier times.
  const long long ticks =
      static_cast<long long>((static_cast<unsigned long long>(data.ftLastWriteTime.dwHighDateTime)
                              << 32) |
                             data.ftLastWriteTime.dwLowDateTime) -
      kUnixEpochIn100ns;
  // Floor division, so times before 1970 keep a nanosecond part within [0, 1 s).
  long long seconds = ticks / 10000000;
  long long rest = ticks % 10000000;
  // Example: ticks = -5 gives seconds 0 and rest -5, corrected to seconds -1 and rest 9999995,
  // that is 999999500 ns.
  if (rest < 0) {
    rest += 10000000;
    --seconds;
  }
  facts.modifiedSeconds = seconds;
  facts.modifiedNanoseconds = rest * 100;
  return true;
}

int openStream(const std::filesystem::path& native, const char* mode, std::FILE*& stream) {
  stream = nullptr;
  if (native.empty()) return ENOENT;
  // A folder is refused with EISDIR before any open is tried.
  if (isDirectory(native)) return EISDIR;
  std::FILE* opened = nullptr;
  const errno_t error = ::_wfopen_s(&opened, native.c_str(), wideMode(mode).c_str());
  // A zero error with no stream is still reported, as EINVAL.
  if (error != 0 || opened == nullptr) return error != 0 ? error : EINVAL;
  stream = opened;
  return 0;
}

bool streamSize(std::FILE* stream, unsigned long long& size) {
  // On success the position is left at the start; after a failure it is wherever the failed seek
  // left it.
  if (::_fseeki64(stream, 0, SEEK_END) != 0) return false;
  const long long end = ::_ftelli64(stream);
  if (end < 0 || ::_fseeki64(stream, 0, SEEK_SET) != 0) return false;
  size = static_cast<unsigned long long>(end);
  return true;
}

bool readAt(std::FILE* stream, unsigned long long offset, void* out, std::size_t size) {
  // The seek takes a signed offset, so larger offsets are refused rather than wrapped negative.
  if (offset > static_cast<unsigned long long>(INT64_MAX)) return false;
  if (::_fseeki64(stream, static_cast<long long>(offset), SEEK_SET) != 0) return false;
  // A short read, including one that hits end of file, counts as failure.
  return std::fread(out, 1, size, stream) == size;
}

bool deleteFile(const std::filesystem::path& native) {
  return !native.empty() && ::DeleteFileW(native.c_str()) != 0;
}

int createNewStream(const std::filesystem::path& native, std::FILE*& stream) {
  stream = nullptr;
  if (native.empty()) return ENOENT;
  int fd = -1;
  // _O_EXCL makes the call fail when the file already exists, so the file is only ever created
  // here.
  const errno_t error = ::_wsopen_s(&fd, native.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                                    _SH_DENYNO, _S_IREAD | _S_IWRITE);
  if (error != 0 || fd < 0) return error != 0 ? error : EINVAL;
  std::FILE* opened = ::_fdopen(fd, "wb");
  // The descriptor has no stream to own it, so it is closed by hand and the file this call just
  // created is removed.
  if (!opened) {
    ::_close(fd);
    ::DeleteFileW(native.c_str());
    return EINVAL;
  }
  stream = opened;
  return 0;
}

bool flushToDisk(std::FILE* stream) {
  // fflush moves the CRT buffer to the system; _commit then asks the system to write its own cache
  // to disk.
  return std::fflush(stream) == 0 && ::_commit(::_fileno(stream)) == 0;
}

bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (from.empty() || to.empty()) return false;
  // Replacing fails on a read-only target, as opening it for writing would.
  return ::MoveFileExW(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
              bool failIfExists) {
  if (from.empty() || to.empty()) return false;
  FileIdentity source;
  FileIdentity target;
  // Copying a file onto itself is refused; if either identity cannot be read, for example because
  // the target does not exist yet, the copy goes ahead.
  if (identityOfPath(from, source) && identityOfPath(to, target) && source == target) return false;
  return ::CopyFileW(from.c_str(), to.c_str(), failIfExists ? TRUE : FALSE) != 0;
}

bool allowEveryoneAllAccess(const std::filesystem::path& native) {
  if (native.empty()) return false;
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  PSID everyone = nullptr;  // S-1-1-0
  // The world SID has one sub-authority, SECURITY_WORLD_RID; the rest are unused.
  if (!::AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)) {
    return false;
  }
  EXPLICIT_ACCESSW entry{};
  entry.grfAccessPermissions = GENERIC_ALL;
  // With no old list passed, the new DACL holds only this entry, and SetNamedSecurityInfoW
  // replaces the file's DACL with it, inherited by subfolders and files.
  entry.grfAccessMode = SET_ACCESS;
  entry.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
  entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
  entry.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
  entry.Trustee.ptstrName = static_cast<LPWSTR>(everyone);
  PACL list = nullptr;
  bool granted = false;
  if (::SetEntriesInAclW(1, &entry, nullptr, &list) == ERROR_SUCCESS) {
    // Copied because the system call takes a non-const name.
    std::wstring name = native.native();
    granted = ::SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                      nullptr, nullptr, list, nullptr) == ERROR_SUCCESS;
    ::LocalFree(list);
  }
  ::FreeSid(everyone);
  return granted;
}

bool freeSpace(const std::filesystem::path& native, unsigned long long& freeForCaller,
               unsigned long long& total, unsigned long long& totalFree) {
  if (native.empty()) return false;
  // The system asks for a folder; a file's own folder answers for it.
  const std::filesystem::path folder = isDirectory(native) ? native : native.parent_path();
  ULARGE_INTEGER caller{};
  ULARGE_INTEGER size{};
  ULARGE_INTEGER free{};
  // A bare file name has an empty parent, and null makes the system use the current directory's
  // drive.
  if (!::GetDiskFreeSpaceExW(folder.empty() ? nullptr : folder.c_str(), &caller, &size, &free)) {
    return false;
  }
  freeForCaller = caller.QuadPart;
  total = size.QuadPart;
  totalFree = free.QuadPart;
  return true;
}

bool isOnRemoteFileSystem(const std::filesystem::path& native) {
  if (native.empty()) return false;
  const std::wstring& text = native.native();
  const auto isSeparator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  // A path starting with two separators is a UNC path and counts as remote without asking the
  // system.
  if (text.size() >= 2 && isSeparator(text[0]) && isSeparator(text[1])) return true;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(native, error);
  if (error || !absolute.has_root_name()) return false;
  // The drive query wants a root with a trailing separator, so "C:" becomes "C:\".
  const std::wstring root = absolute.root_name().native() + L"\\";
  return ::GetDriveTypeW(root.c_str()) == DRIVE_REMOTE;
}

std::optional<std::filesystem::path> environmentPath(const char* name) {
  const std::wstring wideName = utf8ToWide(name);
  std::wstring value(256, L'\0');
  for (;;) {
    ::SetLastError(ERROR_SUCCESS);
    const DWORD length = ::GetEnvironmentVariableW(wideName.c_str(), value.data(),
                                                   static_cast<DWORD>(value.size()));
    if (length == 0) {
      // A missing variable gives nullopt; a variable that is set but empty, or any other failure,
      // gives an empty path.
      if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::filesystem::path();
    }
    // A call that fits returns the length without the terminator; a buffer too small returns the
    // size needed including it.
    if (length < value.size()) {
      value.resize(length);
      return std::filesystem::path(value);
    }
    // Example: a 300-character value first returns 301 for the 256 buffer; after resizing to 301
    // the next call returns 300, which fits.
    value.resize(length);
  }
}

std::filesystem::path userProfileFolder() {
  wchar_t path[MAX_PATH] = {};
  // The buffer holds MAX_PATH characters; any failure yields an empty path.
  if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, path))) {
    return {};
  }
  return std::filesystem::path(path);
}

}  // namespace TypesDll::platform
