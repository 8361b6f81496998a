#ifndef TYPES_FILES_REGISTRY_H
#define TYPES_FILES_REGISTRY_H

// Reading and writing the registry's string values, optionally with a lifetime, deleting values
// and keys, copying one value and asking a value's type. Every function answers with its result
// (the default, an empty optional, false) when a key or value cannot be used, and never throws.
// `root` is a predefined root such as HKEY_LOCAL_MACHINE; `modifier` is added to the access each
// operation needs (the default selects the 64-bit view). 8-bit names and texts may be UTF-8 or
// ANSI; 8-bit results are UTF-8.

#include <string>

#include <boost/optional.hpp>

#include "types/base/windows_names.h"
#include "types/export.h"
#include "types/files/registry_names.h"

namespace TypesDll::Registry {

enum class DataTypes : int {
  Raw = 0,    // binary
  DWord = 1,  // 32-bit number, little- or big-endian
  QWord = 2,  // 64-bit number
  Text = 3,   // string, expandable string, link, multi-string
};

// A time-limited value is stored as "-*#" + expiry (seconds since 1970 UTC) + "#*-" + text.
// With `checkExpiry`, such a value reads as its text until it expires and as `defaultValue`
// afterwards; without it, the stored form is returned as it is.
TYPESDLL_API std::string ReadString(HKEY__* root, const char* subKey, const char* name,
                                    const char* defaultValue = nullptr,
                                    unsigned long modifier = 256, bool checkExpiry = false);
TYPESDLL_API std::wstring ReadStringW(HKEY__* root, const wchar_t* subKey, const wchar_t* name,
                                      const wchar_t* defaultValue = nullptr,
                                      unsigned long modifier = 256);

// Empty when the key or value cannot be read; an empty string value is present and empty.
TYPESDLL_API boost::optional<std::string> ReadStringOptional(HKEY__* root, const char* subKey,
                                                             const char* name);
TYPESDLL_API boost::optional<std::string> ReadStringOptional(HKEY__* root, const char* subKey,
                                                             const char* name,
                                                             unsigned long modifier);
TYPESDLL_API boost::optional<std::wstring> ReadStringOptional(HKEY__* root, const wchar_t* subKey,
                                                              const wchar_t* name);
TYPESDLL_API boost::optional<std::wstring> ReadStringOptional(HKEY__* root, const wchar_t* subKey,
                                                              const wchar_t* name,
                                                              unsigned long modifier);

// Creates the key when it does not exist and stores a string value. With a lifetime of one second
// or more, the stored text is the time-limited form. True when the value was set.
TYPESDLL_API bool WriteString(HKEY__* root, const char* subKey, const char* name,
                              const char* text, unsigned long modifier = 256,
                              long long lifetimeSeconds = 0);
TYPESDLL_API bool WriteString(HKEY__* root, const wchar_t* subKey, const wchar_t* name,
                              const wchar_t* text, unsigned long modifier = 256);

// True when the value was deleted, and when its key does not exist; false when the key exists
// without the value or the store cannot be used.
TYPESDLL_API bool DeleteValue(HKEY__* root, const char* subKey, const char* name,
                              unsigned long modifier = 256);
TYPESDLL_API bool DeleteValue(HKEY__* root, const wchar_t* subKey, const wchar_t* name,
                              unsigned long modifier = 256);

// Deletes the key with all its subkeys and values. True when it was deleted, and when it does not
// exist; false when the store cannot be used. An empty or null subkey (the root itself) is never
// deleted: false.
TYPESDLL_API bool DeleteKey(HKEY__* root, const char* subKey, unsigned long modifier = 256);
TYPESDLL_API bool DeleteKey(HKEY__* root, const wchar_t* subKey, unsigned long modifier = 256);

// Copies one value, with its type and bytes, to another key (created when missing) and name.
TYPESDLL_API bool CopyKey(HKEY__* sourceRoot, const char* sourceSubKey, const char* sourceName,
                          HKEY__* targetRoot, const char* targetSubKey, const char* targetName,
                          unsigned long modifier = 256);

// Empty when the value cannot be read or its type is none of DataTypes.
TYPESDLL_API boost::optional<DataTypes> GetKeyType(HKEY__* root, const char* subKey,
                                                   const char* name, unsigned long modifier = 256);

}  // namespace TypesDll::Registry

#endif
