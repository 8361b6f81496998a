/*
 * Checks the text lookups in TypesDll::String, which forward to host functions held in the
 * StaticFunctions pointers and return empty text while a pointer is null. The fixture clears all
 * four pointers after each test so hooks never leak into later ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "types/core/message_text.h"

namespace {

using namespace TypesDll::String;

std::string message(int id) { return "msg " + std::to_string(id); }
std::string dialog(int id, unsigned long long context) {
  return "dlg " + std::to_string(id) + "/" + std::to_string(context);
}
std::wstring messageW(int id) { return id == 1 ? L"Gr\u00F6\u00DFe" : L""; }
std::wstring dialogW(int id, unsigned long long context) {
  return id == 2 && context == 0 ? L"\u20AC" : L"other";
}

class MessageText : public ::testing::Test {
protected:
  void TearDown() override {
    StaticFunctions::_fnfromMsg = nullptr;
    StaticFunctions::_fnfromDlg = nullptr;
    StaticFunctions::_fnfromMsgW = nullptr;
    StaticFunctions::_fnfromDlgW = nullptr;
  }
};

TEST_F(MessageText, WithoutHooksEveryLookupIsEmpty) {
  EXPECT_EQ(StaticFunctions::_fnfromMsg, nullptr);
  EXPECT_EQ(StaticFunctions::_fnfromDlgW, nullptr);
  EXPECT_EQ(fromMsg(1), "");
  EXPECT_EQ(fromDlg(1, 5), "");
  EXPECT_EQ(fromMsgW(1), L"");
  EXPECT_EQ(fromDlgW(1, 5), L"");
  EXPECT_EQ(fromMsgUTF8(1), "");
  EXPECT_EQ(fromDlgUTF8(1), "");
}

TEST_F(MessageText, LookupsPassTheirArgumentsToTheHostsHooks) {
  // The UTF-8 lookups go through the wide hooks and convert, so fromMsgUTF8(1) gives messageW's
  // text in UTF-8 rather than "msg 1". The full 64-bit context reaches the narrow hook unchanged.
  StaticFunctions::_fnfromMsg = message;
  StaticFunctions::_fnfromDlg = dialog;
  StaticFunctions::_fnfromMsgW = messageW;
  StaticFunctions::_fnfromDlgW = dialogW;
  EXPECT_EQ(fromMsg(7), "msg 7");
  EXPECT_EQ(fromDlg(8, 0xFFFFFFFFFFFFFFFFULL), "dlg 8/18446744073709551615");
  EXPECT_EQ(fromMsgW(1), L"Gr\u00F6\u00DFe");
  EXPECT_EQ(fromDlgW(2, 0), L"\u20AC");
  EXPECT_EQ(fromMsgUTF8(1), "Gr\xC3\xB6\xC3\x9F" "e");
  EXPECT_EQ(fromDlgUTF8(2), "\xE2\x82\xAC");  // asks with context 0
}

}  // namespace
