#ifndef TYPES_FILES_REGISTRY_ENUMERATOR_H
#define TYPES_FILES_REGISTRY_ENUMERATOR_H

// Walking the subkeys or the values of one registry key: step by step with an Enumerator, or all
// at once with Enumerate. Subkeys come in name order (without regard to case), values in the order
// they were first created. Names are 8-bit UTF-8 text.

#include <functional>
#include <string>

#include "types/base/windows_names.h"
#include "types/export.h"

namespace TypesDll::Registry {

class TYPESDLL_API Enumerator {
public:
  enum eKeyType { SubKeys = 0, Values = 1 };

  Enumerator() = default;
  ~Enumerator();
  Enumerator(const Enumerator&) = delete;
  Enumerator& operator=(const Enumerator&) = delete;
  Enumerator(Enumerator&& other) noexcept;
  Enumerator& operator=(Enumerator&& other) noexcept;

  // Opens the key for reading and counts its subkeys and values. True when the kind asked for has
  // at least one entry; false for a null subkey or a key that cannot be opened.
  bool FindFirst(HKEY__* root, const char* subKey, eKeyType kind, unsigned long modifier = 256);
  // Moves to the next subkey (value) and stores its name; false past the last one or on an error.
  bool FindNextSubKey();
  bool FindNextValue();

  // The path given to FindFirst, '\' and the current subkey (value) name.
  std::string GetSubKeyPath() const;
  std::string GetValuePath() const;

  // Closes the key and clears the path.
  void Clear();

  std::string path;                  // the subkey given to FindFirst
  HKEY__* key = nullptr;             // the open key; null when none
  std::string subKeyName;            // current subkey, at most 255 characters
  std::string keyClass;
  unsigned long subKeyCount = 0;
  unsigned long subKeyIndex = 0;
  unsigned long valueCount = 0;
  unsigned long valueIndex = 0;
  std::string valueName;             // current value, at most 16383 characters
};

// Calls `callback` with each subkey name (kind SubKeys) or value name (kind Values) of the key, in
// enumeration order, until the names are exhausted or the store reports an error.
TYPESDLL_API void Enumerate(HKEY__* root, const char* subKey, Enumerator::eKeyType kind,
                            unsigned long modifier, std::function<void(const char*)> callback);

}  // namespace TypesDll::Registry

#endif
