// Child test processes on Windows: CreateProcess of this program's own file.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "support/child_test.h"

#include <cwchar>
#include <stdexcept>
#include <string>

#include "types/core/convert.h"
#include "types/core/string_query.h"

namespace typesdll_test {
namespace {

using TypesDll::Convert::UTF8ToUTF16;

// When the path does not fit, GetModuleFileNameW truncates it and returns the buffer size. The
// buffer therefore doubles until the returned length is smaller than the buffer.
std::wstring ownProgram() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// This process's environment block with the variables added (names are case-insensitive).
std::wstring environmentBlock(const EnvironmentVariables& environment) {
  // Names and values are converted to UTF-16 to match the wide environment block.
  std::vector<std::pair<std::wstring, std::wstring>> added;
  for (const auto& [name, value] : environment) {
    added.emplace_back(UTF8ToUTF16(name), UTF8ToUTF16(value));
  }
  std::wstring block;
  wchar_t* own = ::GetEnvironmentStringsW();
  // The block is a run of NUL-terminated strings ended by an empty string; each step skips one
  // string and its terminator.
  for (const wchar_t* entry = own; *entry != L'\0'; entry += std::wcslen(entry) + 1) {
    const std::wstring text = entry;
    // Entries such as "=C:=C:\dir" start with '='; their name runs to the second one.
    const std::size_t equals = text.find(L'=', 1);
    const std::wstring name = text.substr(0, equals);
    bool replaced = false;
    for (const auto& [addedName, value] : added) {
      // Names compare case-insensitively, so an added "path" replaces an inherited "Path".
      replaced = replaced || TypesDll::String::isEqualNoCase(addedName, name);
    }
    if (!replaced) block += text + L'\0';
  }
  ::FreeEnvironmentStringsW(own);
  for (const auto& [name, value] : added) block += name + L"=" + value + L'\0';
  // This extra NUL ends the block.
  block += L'\0';
  return block;
}

}  // namespace

// A null handle marks a child that wait has already closed.
struct ChildTest::Process {
  HANDLE handle = nullptr;
};

ChildTest::ChildTest(const std::string& filter, const EnvironmentVariables& environment)
    : process_(std::make_unique<Process>()) {
  // The path is quoted so that spaces in it do not split the command line.
  std::wstring command = L"\"" + ownProgram() + L"\" --gtest_filter=" + UTF8ToUTF16(filter);
  std::wstring block = environmentBlock(environment);
  // The NUL handle is made inheritable, and CreateProcessW is told to inherit handles, so the
  // child can use it for all three standard streams.
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE nul =
      ::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &inheritable, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul;
  startup.hStdOutput = nul;
  startup.hStdError = nul;
  PROCESS_INFORMATION started{};
  // command must be a writable buffer because CreateProcessW may modify it.
  // CREATE_UNICODE_ENVIRONMENT is needed because the block is UTF-16.
  const BOOL created =
      ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                       block.data(), nullptr, &startup, &started);
  // The error is read before CloseHandle, which could replace it.
  const DWORD error = ::GetLastError();
  // The parent no longer needs its copy of NUL once the child holds its own.
  if (nul != INVALID_HANDLE_VALUE) ::CloseHandle(nul);
  if (!created) {
    throw std::runtime_error("cannot start the child test: error " + std::to_string(error));
  }
  ::CloseHandle(started.hThread);
  process_->handle = started.hProcess;
}

ChildTest::~ChildTest() { wait(); }

int ChildTest::wait() {
  if (process_->handle == nullptr) return exitCode_;
  DWORD code = 0;
  // If waiting or reading the exit code fails, the stored -1 is kept, but the handle is still
  // closed.
  if (::WaitForSingleObject(process_->handle, INFINITE) == WAIT_OBJECT_0 &&
      ::GetExitCodeProcess(process_->handle, &code)) {
    exitCode_ = static_cast<int>(code);
  }
  ::CloseHandle(process_->handle);
  process_->handle = nullptr;
  return exitCode_;
}

}  // namespace typesdll_test
