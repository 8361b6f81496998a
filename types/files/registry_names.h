#ifndef TYPES_FILES_REGISTRY_NAMES_H
#define TYPES_FILES_REGISTRY_NAMES_H

// The product's registry and executable names built from a version number, and the process-wide
// registry root and instance key that the host chooses at start-up.

#include <string>

#include "types/export.h"

namespace TypesDll::Registry {

// For version 2025: «Software\Morvik\Tessaro.QV2025_SE\».
TYPESDLL_API std::string GET_REGISTRY_HKEY_ROOTNAME(int version);
TYPESDLL_API std::wstring GET_REGISTRY_HKEY_ROOTNAMEW(int version);
// For version 2025: «Tessaro.QV2025_SE».
TYPESDLL_API std::string GET_REGISTRY_ROOTNAME(int version);
TYPESDLL_API std::wstring GET_REGISTRY_ROOTNAMEW(int version);
// For version 2025: «TessaroQV2025_SE.exe».
TYPESDLL_API std::string GET_EXECUTABLE_NAME(int version);
TYPESDLL_API std::wstring GET_EXECUTABLE_NAMEW(int version);
// Appends the visible edition suffix " SE".
TYPESDLL_API void AppendVisibleSpecialEditionExtensionName(std::string& text);

// The subkey path under which the product keeps its keys, normally ending with '\'; empty until
// set. The wide form is the stored text converted from UTF-8 or ANSI.
TYPESDLL_API void setRegistryRoot(const std::string& root);
TYPESDLL_API std::string getRegistryRoot();
TYPESDLL_API std::wstring getRegistryRootW();

TYPESDLL_API void setInstanceKey(const std::string& key);
TYPESDLL_API std::string getInstanceKey();
TYPESDLL_API std::wstring getInstanceKeyW();

// The access modifier every registry operation adds by default: the 64-bit view.
TYPESDLL_API unsigned long getRegSamModifier();

// The registry root followed directly by the subkey; no separator is added.
TYPESDLL_API std::string makeSubKeyVersionSpecific(const std::string& subKey);
TYPESDLL_API std::wstring makeSubKeyVersionSpecificW(const std::wstring& subKey);

}  // namespace TypesDll::Registry

#endif
