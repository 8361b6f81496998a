#ifndef TYPES_DOTNET_DOTNET_CONVERT_H
#define TYPES_DOTNET_DOTNET_CONVERT_H

// Text conversions done by the application's .NET dialogs component.

#include <string>

#include "types/export.h"

namespace TypesDll::DotNetConvert {

// The component's multi-byte form of the text, as UTF-8; empty on failure.
TYPESDLL_API std::string UnicodeToMBCS(const std::wstring& text);
// Always empty: the component offers no conversion this way.
TYPESDLL_API std::wstring MBCSToUnicode(const std::string& text);

}  // namespace TypesDll::DotNetConvert

#endif
