/*
 * Forwards each text lookup to the host's function pointer of the same shape, and answers an empty
 * text while that pointer is null. The UTF-8 variants go through the wide lookups and
 * Convert::UTF16ToUTF8, so they depend only on the wide pointers and not on the 8-bit ones.
 */
#include "types/core/message_text.h"

#include "types/core/convert.h"

namespace TypesDll::String {

std::string (*StaticFunctions::_fnfromMsg)(int) = nullptr;
std::string (*StaticFunctions::_fnfromDlg)(int, unsigned long long) = nullptr;
std::wstring (*StaticFunctions::_fnfromMsgW)(int) = nullptr;
std::wstring (*StaticFunctions::_fnfromDlgW)(int, unsigned long long) = nullptr;

std::string fromMsg(int id) {
  return StaticFunctions::_fnfromMsg ? StaticFunctions::_fnfromMsg(id) : std::string();
}

std::string fromDlg(int id, unsigned long long context) {
  return StaticFunctions::_fnfromDlg ? StaticFunctions::_fnfromDlg(id, context) : std::string();
}

std::wstring fromMsgW(int id) {
  return StaticFunctions::_fnfromMsgW ? StaticFunctions::_fnfromMsgW(id) : std::wstring();
}

std::wstring fromDlgW(int id, unsigned long long context) {
  return StaticFunctions::_fnfromDlgW ? StaticFunctions::_fnfromDlgW(id, context)
                                      : std::wstring();
}

std::string fromMsgUTF8(int id) { return Convert::UTF16ToUTF8(fromMsgW(id)); }
std::string fromDlgUTF8(int id) { return Convert::UTF16ToUTF8(fromDlgW(id, 0)); }

}  // namespace TypesDll::String
