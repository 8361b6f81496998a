// The registry functions on the system's registry, where a key may deny this process a change.
// The system headers come first: they define the registry names the library also declares.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#include <sddl.h>

#include <string>

#include <gtest/gtest.h>

#include "files/registry_fixture.h"
#include "types/files/registry.h"
#include "types/files/registry_values.h"

namespace {

using namespace TypesDll::Registry;
using typesdll_test::RegistryTest;

// Gives the key the access rules of a security descriptor text.
void setKeyAccess(HKEY root, const wchar_t* path, const wchar_t* rules) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(rules, SDDL_REVISION_1,
                                                                     &descriptor, nullptr));
  HKEY key = nullptr;
  // The owner may always change the rules.
  ASSERT_EQ(::RegOpenKeyExW(root, path, 0, WRITE_DAC, &key), ERROR_SUCCESS);
  EXPECT_EQ(::RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS);
  ::RegCloseKey(key);
  ::LocalFree(descriptor);
}

TEST_F(RegistryTest, KeyWithoutWriteAccessAnswersWithFailureValues) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Locked", "v", "before"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Locked\\Inner", "v", "1"));
  // Everyone may read the key, nobody may change it.
  setKeyAccess(HKEY_CURRENT_USER, L"Locked", L"D:P(A;;KR;;;WD)");
  EXPECT_FALSE(WriteString(HKEY_CURRENT_USER, "Locked", "v", "during"));
  EXPECT_FALSE(WriteString(HKEY_CURRENT_USER, L"Locked", L"w", L"new"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Locked", "v"), "before");
  EXPECT_FALSE(ReadStringOptional(HKEY_CURRENT_USER, "Locked", "w"));
  EXPECT_FALSE(DeleteValue(HKEY_CURRENT_USER, "Locked", "v"));
  EXPECT_FALSE(DeleteKey(HKEY_CURRENT_USER, "Locked"));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, L"Locked\\Inner"));
  // Full access again, so that the test's registry can be deleted.
  setKeyAccess(HKEY_CURRENT_USER, L"Locked", L"D:(A;;KA;;;WD)");
  EXPECT_TRUE(WriteString(HKEY_CURRENT_USER, "Locked", "v", "after"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Locked", "v"), "after");
}

}  // namespace
