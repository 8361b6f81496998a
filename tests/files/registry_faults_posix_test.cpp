// The registry store's writes walked over every write and flush to disk of its database: after a
// failure at any step every value reads as before or as written (never damaged), a write that
// reported success reads back, and the store goes on working.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/registry_fixture.h"
#include "support/io_fault_walk.h"
#include "types/core/utf16le.h"
#include "types/files/registry.h"
#include "types/files/registry_file.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::Registry;
using typesdll_test::FaultRun;
using typesdll_test::RegistryTest;

std::string sz(const std::wstring& text) {
  return Convert::WideToUTF16LE(text) + std::string(2, '\0');
}

const wchar_t kKey[] = L"Software\\Firm";

// The text a value reads as, or "-" when it cannot be read.
std::wstring valueText(const std::wstring& subKey, const std::wstring& name) {
  TypedValue value;
  if (!ReadTypedValue(HKEY_CURRENT_USER, subKey, name, value)) return L"-";
  return Convert::UTF16LEToWide(value.data.substr(0, value.data.size() - 2));
}

class RegistryFaults : public RegistryTest {
protected:
  void startWithOldValues() {
    useEmptyRegistry();
    ASSERT_TRUE(WriteTypedValue(HKEY_CURRENT_USER, kKey, {L"A", REG_SZ, sz(L"old a")}));
    ASSERT_TRUE(WriteTypedValue(HKEY_CURRENT_USER, kKey, {L"B", REG_SZ, sz(L"old b")}));
  }
  // Whatever happened, the store still takes and gives back a value.
  static void expectTheStoreWorks() {
    EXPECT_TRUE(WriteTypedValue(HKEY_CURRENT_USER, L"Software\\Probe", {L"P", REG_SZ, sz(L"p")}));
    EXPECT_EQ(valueText(L"Software\\Probe", L"P"), L"p");
  }
};

TEST_F(RegistryFaults, AValueWriteStoresTheNewValueOrKeepsTheOld) {
  const std::wstring big(20000, L'n');  // several database pages
  typesdll_test::walkIoFaults(
      [&] { startWithOldValues(); },
      [&] { return WriteTypedValue(HKEY_CURRENT_USER, kKey, {L"A", REG_SZ, sz(big)}); },
      [&](const FaultRun& run) {
        EXPECT_EQ(valueText(kKey, L"A"), run.saved ? big : L"old a");
        EXPECT_EQ(valueText(kKey, L"B"), L"old b");
        expectTheStoreWorks();
      });
}

TEST_F(RegistryFaults, AnImportStopsAtAFailureWithEveryValueWholeAndSaysSo) {
  const std::wstring text =
      L"Windows Registry Editor Version 5.00\r\n\r\n"
      L"[HKEY_CURRENT_USER\\Software\\Firm]\r\n"
      L"\"A\"=\"new a\"\r\n"
      L"\"B\"=\"new b\"\r\n\r\n"
      L"[HKEY_CURRENT_USER\\Software\\Firm\\Sub]\r\n"
      L"\"C\"=\"new c\"\r\n";
  const std::string file = "\xFF\xFE" + Convert::WideToUTF16LE(text);
  typesdll_test::walkIoFaults(
      [&] { startWithOldValues(); }, [&] { return ImportRegFile(file); },
      [&](const FaultRun& run) {
        const std::wstring a = valueText(kKey, L"A");
        const std::wstring b = valueText(kKey, L"B");
        const std::wstring c = valueText(std::wstring(kKey) + L"\\Sub", L"C");
        if (run.saved) {
          EXPECT_EQ(std::vector<std::wstring>({a, b, c}),
                    std::vector<std::wstring>({L"new a", L"new b", L"new c"}));
        } else {
          // Applied in order up to the failure, each value whole.
          EXPECT_TRUE(a == L"old a" || a == L"new a") << a;
          EXPECT_TRUE(b == L"old b" || (b == L"new b" && a == L"new a")) << b;
          EXPECT_NE(c, L"new c");
        }
        expectTheStoreWorks();
      });
}

}  // namespace
