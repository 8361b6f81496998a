// The scratch registry of a test on Windows; only Windows code belongs in this file.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "support/scratch_registry.h"

#include <cwchar>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace typesdll_test {
namespace {

constexpr const wchar_t* kParent = L"Software\\TypesDllTests";

struct Root {
  HKEY key;
  const wchar_t* name;
};
const Root kRoots[] = {
    {HKEY_CLASSES_ROOT, L"HKEY_CLASSES_ROOT"},
    {HKEY_CURRENT_USER, L"HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, L"HKEY_LOCAL_MACHINE"},
    {HKEY_USERS, L"HKEY_USERS"},
};

std::wstring uniqueName() {
  std::random_device random;
  wchar_t name[64];
  std::swprintf(name, 64, L"%lu-%08x%08x", ::GetCurrentProcessId(), random(), random());
  return name;
}

void restoreRoots() {
  for (const Root& root : kRoots) ::RegOverridePredefKey(root.key, nullptr);
}

void removeKey(const std::wstring& path) {
  ::RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
  ::RegDeleteKeyW(HKEY_CURRENT_USER, path.c_str());
  // The shared parent goes with the last scratch key; while another test process still has its key
  // below it, the system refuses to delete it.
  ::RegDeleteKeyW(HKEY_CURRENT_USER, kParent);
}

// Deletes the scratch keys of test processes that ended without deleting theirs (a crash, a
// time-out). A key whose process still runs, or whose name is not ours, stays.
void removeAbandonedKeys() {
  HKEY parent = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, kParent, 0, KEY_READ, &parent) != ERROR_SUCCESS) return;
  std::vector<std::wstring> abandoned;
  wchar_t name[256];
  for (DWORD index = 0;; ++index) {
    DWORD length = 256;
    if (::RegEnumKeyExW(parent, index, name, &length, nullptr, nullptr, nullptr, nullptr) !=
        ERROR_SUCCESS) {
      break;
    }
    wchar_t* end = nullptr;
    const unsigned long pid = std::wcstoul(name, &end, 10);
    if (end == name || *end != L'-') continue;
    const HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (process != nullptr) {
      ::CloseHandle(process);
    } else if (::GetLastError() == ERROR_INVALID_PARAMETER) {
      abandoned.emplace_back(name, length);
    }
  }
  ::RegCloseKey(parent);
  for (const std::wstring& key : abandoned) {
    ::RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kParent) + L"\\" + key).c_str());
  }
}

// Remaps every predefined root onto its subkey of the scratch key; answers the first failure.
LONG remapRoots(HKEY scratch) {
  for (const Root& root : kRoots) {
    HKEY mapped = nullptr;
    LONG answer = ::RegCreateKeyExW(scratch, root.name, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    KEY_ALL_ACCESS, nullptr, &mapped, nullptr);
    if (answer == ERROR_SUCCESS) {
      // The system keeps a handle of its own to the key.
      answer = ::RegOverridePredefKey(root.key, mapped);
      ::RegCloseKey(mapped);
    }
    if (answer != ERROR_SUCCESS) {
      restoreRoots();
      return answer;
    }
  }
  return ERROR_SUCCESS;
}

}  // namespace

ScratchRegistry::ScratchRegistry() : path_(std::wstring(kParent) + L"\\" + uniqueName()) {
  removeAbandonedKeys();
  HKEY scratch = nullptr;
  DWORD disposition = 0;
  LONG created = ERROR_SUCCESS;
  // Another test process may delete the shared parent between our steps: try again.
  for (int attempt = 0; attempt < 5; ++attempt) {
    created = ::RegCreateKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr,
                                REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &scratch,
                                &disposition);
    if (created == ERROR_SUCCESS) break;
  }
  if (created != ERROR_SUCCESS) throw std::runtime_error("cannot create the scratch registry key");
  if (disposition != REG_CREATED_NEW_KEY) {
    ::RegCloseKey(scratch);
    throw std::runtime_error("the scratch registry key already exists");
  }
  const LONG remapped = remapRoots(scratch);
  ::RegCloseKey(scratch);
  if (remapped != ERROR_SUCCESS) {
    removeKey(path_);
    throw std::runtime_error("cannot remap the predefined registry keys");
  }
}

ScratchRegistry::ScratchRegistry(std::wstring path) : path_(std::move(path)), owned_(false) {
  HKEY scratch = nullptr;
  if (::RegOpenKeyExW(HKEY_CURRENT_USER, path_.c_str(), 0, KEY_ALL_ACCESS, &scratch) !=
      ERROR_SUCCESS) {
    throw std::runtime_error("the scratch registry key to share does not exist");
  }
  const LONG remapped = remapRoots(scratch);
  ::RegCloseKey(scratch);
  if (remapped != ERROR_SUCCESS) {
    throw std::runtime_error("cannot remap the predefined registry keys");
  }
}

ScratchRegistry::~ScratchRegistry() {
  restoreRoots();
  if (owned_) removeKey(path_);
}

}  // namespace typesdll_test
