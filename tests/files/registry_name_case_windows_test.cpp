// The registry's name comparison, as the POSIX store keeps it in a table, held against the system
// itself for every UTF-16 unit of the Basic Multilingual Plane.
// The system headers come first: they define the registry names the library also declares.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "files/registry_fixture.h"
#include "types/platform/registry_name_case.h"

namespace {

using TypesDll::platform::registry::registryUpperCase;
using typesdll_test::RegistryTest;

using Upcase = WCHAR(WINAPI*)(WCHAR);

// The upper-casing with which the system compares registry names.
Upcase systemUpcase() {
  return reinterpret_cast<Upcase>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "RtlUpcaseUnicodeChar")));
}

TEST(RegistryNameCase, TableIsTheSystemsUpperCasingForEveryUnit) {
  const Upcase upcase = systemUpcase();
  ASSERT_NE(upcase, nullptr);
  int differences = 0;
  for (unsigned unit = 0; unit <= 0xFFFF; ++unit) {
    const auto ours = static_cast<unsigned>(registryUpperCase(static_cast<char16_t>(unit)));
    const auto system = static_cast<unsigned>(upcase(static_cast<WCHAR>(unit)));
    if (ours != system && ++differences <= 20) {
      ADD_FAILURE() << std::hex << "U+" << unit << ": table " << ours << ", system " << system;
    }
  }
  EXPECT_EQ(differences, 0);
}

// The registry itself: every unit that the table gives another upper case finds the value named
// by that upper case.
TEST_F(RegistryTest, RegistryFindsEveryNameByTheTablesUpperCase) {
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, L"Case", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr),
            ERROR_SUCCESS);
  int differences = 0;
  for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
    const char16_t upper = registryUpperCase(static_cast<char16_t>(unit));
    if (upper == unit) continue;
    const wchar_t upperName[2] = {static_cast<wchar_t>(upper), 0};
    const DWORD stored = upper;
    ASSERT_EQ(::RegSetValueExW(key, upperName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored),
                               sizeof stored),
              ERROR_SUCCESS);
    const wchar_t name[2] = {static_cast<wchar_t>(unit), 0};
    DWORD found = 0;
    DWORD size = sizeof found;
    const LONG rc = ::RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&found),
                                       &size);
    if ((rc != ERROR_SUCCESS || found != stored) && ++differences <= 20) {
      ADD_FAILURE() << std::hex << "U+" << unit << " does not find U+" << stored;
    }
  }
  ::RegCloseKey(key);
  EXPECT_EQ(differences, 0);
}

}  // namespace
