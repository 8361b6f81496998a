// The scratch registry that the registry tests run in on Windows: nothing of the machine's registry
// shows through it, and nothing of it stays behind.
// The system headers come first: they define the registry names the library also declares.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "support/scratch_registry.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "types/files/registry.h"
#include "types/files/registry_enumerator.h"
#include "types/files/registry_values.h"

namespace {

using namespace TypesDll::Registry;
using typesdll_test::ScratchRegistry;

bool realKeyExists(HKEY root, const std::wstring& path) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  ::RegCloseKey(key);
  return true;
}

TEST(ScratchRegistry, HidesTheMachinesRegistryAndLeavesNothingBehind) {
  const HKEY roots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS};
  const wchar_t* probe = L"Software\\TypesDllScratchProbe";
  ASSERT_TRUE(realKeyExists(HKEY_CURRENT_USER, L"Software"));
  ASSERT_TRUE(realKeyExists(HKEY_LOCAL_MACHINE, L"Software"));
  std::wstring path;
  {
    ScratchRegistry scratch;
    path = scratch.path();
    for (const HKEY root : roots) {
      std::vector<std::string> names;
      Enumerate(root, "", Enumerator::SubKeys, 256,
                [&names](const char* name) { names.push_back(name); });
      EXPECT_TRUE(names.empty()) << names.front();
    }
    ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, probe, L"v", L"user"));
    ASSERT_TRUE(WriteString(HKEY_LOCAL_MACHINE, probe, L"v", L"machine"));
    EXPECT_EQ(ReadStringW(HKEY_CURRENT_USER, probe, L"v"), L"user");
    EXPECT_EQ(ReadStringW(HKEY_LOCAL_MACHINE, probe, L"v"), L"machine");
  }
  EXPECT_FALSE(realKeyExists(HKEY_CURRENT_USER, path));
  EXPECT_FALSE(realKeyExists(HKEY_CURRENT_USER, probe));
  EXPECT_FALSE(realKeyExists(HKEY_LOCAL_MACHINE, probe));
  // The roots are the machine's again.
  EXPECT_TRUE(realKeyExists(HKEY_CURRENT_USER, L"Software"));
  EXPECT_TRUE(realKeyExists(HKEY_LOCAL_MACHINE, L"Software"));

  ScratchRegistry next;
  EXPECT_NE(next.path(), path);
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, probe));
}

TEST(ScratchRegistry, KeysOfEndedProcessesAreDeleted) {
  // No process has this id (ids are far smaller and multiples of four).
  const std::wstring abandoned = L"Software\\TypesDllTests\\4000000001-00000000";
  HKEY key = nullptr;
  ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, (abandoned + L"\\HKEY_CURRENT_USER").c_str(), 0,
                              nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
            ERROR_SUCCESS);
  ::RegCloseKey(key);
  std::wstring mine;
  {
    ScratchRegistry scratch;
    mine = scratch.path();
  }
  EXPECT_FALSE(realKeyExists(HKEY_CURRENT_USER, abandoned));
  EXPECT_FALSE(realKeyExists(HKEY_CURRENT_USER, mine));
}

}  // namespace
