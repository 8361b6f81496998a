// Registering the test component on Windows: regsvr32 in the test's own system (under Wine, its
// prefix), one test process at a time.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "dotnet/component_registration.h"

#include <stdexcept>
#include <string>

namespace typesdll_test {

namespace {

constexpr const wchar_t* kComponent = L"typesdll_test_component.dll";

// The component lies beside the test program.
std::wstring componentPath() {
  wchar_t path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring program(path, length);
  return program.substr(0, program.find_last_of(L"\\/") + 1) + kComponent;
}

// Runs regsvr32 silently; true when it succeeded.
bool regsvr32(const std::wstring& options) {
  std::wstring command = L"regsvr32.exe /s " + options + L" \"" + componentPath() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
    return false;
  }
  ::CloseHandle(started.hThread);
  DWORD code = 1;
  ::WaitForSingleObject(started.hProcess, INFINITE);
  ::GetExitCodeProcess(started.hProcess, &code);
  ::CloseHandle(started.hProcess);
  return code == 0;
}

}  // namespace

struct ComponentRegistration::State {
  HANDLE turn = nullptr;
  bool registered = false;
};

ComponentRegistration::ComponentRegistration(const std::filesystem::path&)
    : state_(std::make_unique<State>()) {
  state_->turn = ::CreateMutexW(nullptr, FALSE, L"TypesDllTestComponentRegistration");
  if (state_->turn == nullptr) throw std::runtime_error("cannot create the registration lock");
  // A test process that ended while it held the lock leaves it abandoned, which passes it on.
  ::WaitForSingleObject(state_->turn, INFINITE);
  if (!regsvr32(L"")) {
    ::ReleaseMutex(state_->turn);
    ::CloseHandle(state_->turn);
    throw std::runtime_error("regsvr32 cannot register the test component");
  }
  state_->registered = true;
}

ComponentRegistration::~ComponentRegistration() {
  unregister();
  ::ReleaseMutex(state_->turn);
  ::CloseHandle(state_->turn);
}

void ComponentRegistration::unregister() {
  if (state_->registered) regsvr32(L"/u");
  state_->registered = false;
}

void ComponentRegistration::registerServerPath(const std::string&) {
  throw std::logic_error("other server paths are registered on POSIX only");
}

long ComponentRegistration::liveObjects() {
  const HMODULE module = ::GetModuleHandleW(kComponent);
  if (module == nullptr) return 0;
  const auto count = reinterpret_cast<long (*)()>(
      reinterpret_cast<void*>(::GetProcAddress(module, "TypesDllTestComponentObjects")));
  return count != nullptr ? count() : -1;
}

void setComponentMode(const std::string& mode) {
  // The component reads the process's environment, not this program's C library copy of it.
  ::SetEnvironmentVariableA("TYPESDLL_TEST_COMPONENT", mode.empty() ? nullptr : mode.c_str());
}

}  // namespace typesdll_test
