/*
 * Opens, reads, writes, lists and deletes registry keys and values through a platform store layer.
 * Each call opens its own key in a scoped OpenedKey that lives only for that call. Values travel
 * as TypedValue, holding the stored type and raw bytes without conversion. Root names map to
 * predefined handles through one index shared by rootAt and kRootNames.
 */
#include "types/files/registry_values.h"

#include <cwctype>

#include "types/files/detail/registry_key.h"
#include "types/platform/registry_store.h"

namespace TypesDll::Registry {

namespace {

namespace store = TypesDll::platform::registry;
using detail::OpenedKey;

struct RootName {
  const wchar_t* full;
  const wchar_t* shortName;
};

HKEY rootAt(int index) {
  switch (index) {
    case 0:
      return HKEY_CLASSES_ROOT;
    case 1:
      return HKEY_CURRENT_USER;
    case 2:
      return HKEY_LOCAL_MACHINE;
    default:
      return HKEY_USERS;
  }
}

// Entry i names the handle that rootAt(i) returns, so the two must keep the same order.
constexpr RootName kRootNames[] = {
    {L"HKEY_CLASSES_ROOT", L"HKCR"},
    {L"HKEY_CURRENT_USER", L"HKCU"},
    {L"HKEY_LOCAL_MACHINE", L"HKLM"},
    {L"HKEY_USERS", L"HKU"},
};

// Matches only uppercase ASCII patterns: each text character is uppercased before the comparison
// and the lengths must agree, so "hkLm" matches "HKLM" but "HKLMX" does not.
bool equalsAscii(const std::wstring& text, const wchar_t* ascii) {
  std::size_t i = 0;
  for (; ascii[i] != L'\0'; ++i) {
    if (i >= text.size() || std::towupper(static_cast<wint_t>(text[i])) != static_cast<wint_t>(ascii[i])) {
      return false;
    }
  }
  return i == text.size();
}

}  // namespace

bool ReadTypedValue(HKEY__* root, const std::wstring& subKey, const std::wstring& name,
                    TypedValue& value) {
  OpenedKey key;
  if (key.open(root, subKey, store::access::read) != store::status::success) return false;
  // The value is built in a local and moved out only on success, so a failed query leaves the
  // caller's value as it was.
  TypedValue read;
  read.name = name;
  if (store::queryValue(key.get(), name, read.type, read.data) != store::status::success) {
    return false;
  }
  value = std::move(read);
  return true;
}

bool WriteTypedValue(HKEY__* root, const std::wstring& subKey, const TypedValue& value) {
  OpenedKey key;
  if (key.create(root, subKey, store::access::write) != store::status::success) return false;
  return store::setValue(key.get(), value.name, value.type, value.data) == store::status::success;
}

bool KeyExists(HKEY__* root, const std::wstring& subKey) {
  OpenedKey key;
  return key.open(root, subKey, store::access::read) == store::status::success;
}

bool CreateKey(HKEY__* root, const std::wstring& subKey) {
  OpenedKey key;
  return key.create(root, subKey, store::access::write) == store::status::success;
}

bool RemoveValue(HKEY__* root, const std::wstring& subKey, const std::wstring& name) {
  OpenedKey key;
  if (key.open(root, subKey, store::access::all) != store::status::success) return false;
  return store::deleteValue(key.get(), name) == store::status::success;
}

bool RemoveTree(HKEY__* root, const std::wstring& subKey) {
  return store::deleteTree(root, subKey) == store::status::success;
}

bool ListKey(HKEY__* root, const std::wstring& subKey, std::vector<std::wstring>& subKeys,
             std::vector<TypedValue>& values) {
  subKeys.clear();
  values.clear();
  OpenedKey key;
  if (key.open(root, subKey, store::access::read) != store::status::success) return false;
  std::wstring name;
  long rc;
  // Enumeration ends at the first code other than success. Only noMoreItems counts as the normal
  // end; any other code fails the listing and leaves the names gathered so far in the vector.
  for (unsigned long i = 0; (rc = store::enumSubKey(key.get(), i, name)) == store::status::success; ++i) {
    subKeys.push_back(name);
  }
  if (rc != store::status::noMoreItems) return false;
  for (unsigned long i = 0; (rc = store::enumValue(key.get(), i, name)) == store::status::success; ++i) {
    TypedValue value;
    value.name = name;
    // Each value's bytes are queried by name after enumeration returns that name; if the query
    // fails, the whole listing fails.
    if (store::queryValue(key.get(), name, value.type, value.data) != store::status::success) {
      return false;
    }
    values.push_back(std::move(value));
  }
  return rc == store::status::noMoreItems;
}

HKEY__* RootFromName(const std::wstring& name) {
  for (int i = 0; i < 4; ++i) {
    if (equalsAscii(name, kRootNames[i].full) || equalsAscii(name, kRootNames[i].shortName)) {
      return rootAt(i);
    }
  }
  return nullptr;
}

std::wstring RootName(HKEY__* root) {
  for (int i = 0; i < 4; ++i) {
    if (root == rootAt(i)) return kRootNames[i].full;
  }
  return {};
}

}  // namespace TypesDll::Registry
