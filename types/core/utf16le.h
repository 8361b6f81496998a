#ifndef TYPES_CORE_UTF16LE_H
#define TYPES_CORE_UTF16LE_H

// UTF-16LE, the form wide text takes in every file and buffer the library writes, on every
// platform. Where wchar_t has 32 bits, code points above U+FFFF become surrogate pairs and pairs
// are joined when read; a lone surrogate passes through both ways, so any wide text round-trips.

#include <string>

#include "types/export.h"

namespace TypesDll::Convert {

TYPESDLL_API std::string WideToUTF16LE(const std::wstring& text);
// Reads whole units; a trailing odd byte is ignored.
TYPESDLL_API std::wstring UTF16LEToWide(const std::string& bytes);

}  // namespace TypesDll::Convert

#endif
