#ifndef TYPES_FILES_REGISTRY_VALUES_H
#define TYPES_FILES_REGISTRY_VALUES_H

// Typed registry values with their raw bytes, for tools that inspect, set up or move whole trees
// of keys: a value of any type read or written as it is stored, a key's subkeys and values listed
// at once, keys created and deleted. Names are wide text; results are false or empty when a key
// or value cannot be used.

#include <string>
#include <vector>

#include "types/base/windows_names.h"
#include "types/export.h"

namespace TypesDll::Registry {

struct TYPESDLL_API TypedValue {
  std::wstring name;          // empty for the key's default value
  unsigned long type = REG_NONE;
  std::string data;           // raw bytes; strings are UTF-16LE with their terminating zero
};

TYPESDLL_API bool ReadTypedValue(HKEY__* root, const std::wstring& subKey,
                                 const std::wstring& name, TypedValue& value);
// Creates the key when it does not exist.
TYPESDLL_API bool WriteTypedValue(HKEY__* root, const std::wstring& subKey,
                                  const TypedValue& value);

TYPESDLL_API bool KeyExists(HKEY__* root, const std::wstring& subKey);
TYPESDLL_API bool CreateKey(HKEY__* root, const std::wstring& subKey);
// Deletes one value; false when it does not exist.
TYPESDLL_API bool RemoveValue(HKEY__* root, const std::wstring& subKey, const std::wstring& name);
// Deletes the key with everything below it; false when it does not exist. An empty subkey
// empties the root of its subkeys and values.
TYPESDLL_API bool RemoveTree(HKEY__* root, const std::wstring& subKey);

// The key's subkey names in enumeration order and its values in creation order.
TYPESDLL_API bool ListKey(HKEY__* root, const std::wstring& subKey,
                          std::vector<std::wstring>& subKeys, std::vector<TypedValue>& values);

// The predefined root for a name: the full names ("HKEY_LOCAL_MACHINE") and the short ones
// ("HKLM", "HKCU", "HKCR", "HKU"), without regard to case; null for any other name.
TYPESDLL_API HKEY__* RootFromName(const std::wstring& name);
// The full name of a predefined root; empty for any other handle.
TYPESDLL_API std::wstring RootName(HKEY__* root);

}  // namespace TypesDll::Registry

#endif
