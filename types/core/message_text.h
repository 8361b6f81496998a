#ifndef TYPES_CORE_MESSAGE_TEXT_H
#define TYPES_CORE_MESSAGE_TEXT_H

// Localised message and dialog texts, which only the host knows: it assigns these hooks at
// start-up. Without a hook every lookup gives an empty text.

#include <string>

#include "types/export.h"

namespace TypesDll::String {

struct TYPESDLL_API StaticFunctions {
  static std::string (*_fnfromMsg)(int id);
  static std::string (*_fnfromDlg)(int id, unsigned long long context);
  static std::wstring (*_fnfromMsgW)(int id);
  static std::wstring (*_fnfromDlgW)(int id, unsigned long long context);
};

TYPESDLL_API std::string fromMsg(int id);
TYPESDLL_API std::string fromDlg(int id, unsigned long long context);
TYPESDLL_API std::wstring fromMsgW(int id);
TYPESDLL_API std::wstring fromDlgW(int id, unsigned long long context);
// The wide texts as UTF-8; fromDlgUTF8 asks with context 0.
TYPESDLL_API std::string fromMsgUTF8(int id);
TYPESDLL_API std::string fromDlgUTF8(int id);

}  // namespace TypesDll::String

#endif
