/*
 * Walks one key's subkeys or values by index through an open handle that the Enumerator owns.
 * FindFirst must come first: it opens the key, records the path and stores the subkey and value
 * counts. FindNextSubKey and FindNextValue then read one name per call and advance their own
 * index, so both lists can be walked from one FindFirst. Clear closes the handle, and moves hand
 * the handle to the new object. Enumerate is separate: it lists all names at once and then calls
 * back.
 */
#include "types/files/registry_enumerator.h"

#include <utility>
#include <vector>

#include "types/core/convert.h"
#include "types/files/detail/registry_key.h"
#include "types/platform/registry_store.h"

namespace TypesDll::Registry {

namespace store = TypesDll::platform::registry;

Enumerator::~Enumerator() { Clear(); }

// The members start at their defaults, so the move assignment's first Clear has nothing to close.
Enumerator::Enumerator(Enumerator&& other) noexcept { *this = std::move(other); }

Enumerator& Enumerator::operator=(Enumerator&& other) noexcept {
  if (this != &other) {
    Clear();
    path = std::move(other.path);
    // Nulling the source's handle keeps `other.Clear()` below from closing the handle that was
    // just taken over.
    key = std::exchange(other.key, nullptr);
    subKeyName = std::move(other.subKeyName);
    keyClass = std::move(other.keyClass);
    subKeyCount = other.subKeyCount;
    subKeyIndex = other.subKeyIndex;
    valueCount = other.valueCount;
    valueIndex = other.valueIndex;
    valueName = std::move(other.valueName);
    other.Clear();
  }
  return *this;
}

bool Enumerator::FindFirst(HKEY__* root, const char* subKey, eKeyType kind,
                           unsigned long modifier) {
  Clear();
  if (subKey == nullptr) return false;
  if (store::openKey(root, detail::wideOf(subKey), modifier | store::access::read, key) !=
      store::status::success) {
    // Resetting the handle keeps Clear and the destructor from closing a handle that did not open
    // successfully.
    key = nullptr;
    return false;
  }
  path = subKey;
  store::KeyInfo info;
  if (store::queryKeyInfo(key, info) != store::status::success) {
    // The key did open, so Clear closes it and empties the path again.
    Clear();
    return false;
  }
  keyClass = Convert::UTF16ToUTF8(info.keyClass);
  subKeyCount = info.subKeyCount;
  valueCount = info.valueCount;
  // The key stays open even when the asked-for kind is empty, so the other kind can still be
  // walked.
  return kind == SubKeys ? subKeyCount > 0 : valueCount > 0;
}

bool Enumerator::FindNextSubKey() {
  if (key == nullptr || subKeyIndex >= subKeyCount) return false;
  std::wstring name;
  // On a store error the index does not advance and the previous name is kept.
  if (store::enumSubKey(key, subKeyIndex, name) != store::status::success) return false;
  subKeyName = Convert::UTF16ToUTF8(name);
  ++subKeyIndex;
  return true;
}

bool Enumerator::FindNextValue() {
  if (key == nullptr || valueIndex >= valueCount) return false;
  std::wstring name;
  if (store::enumValue(key, valueIndex, name) != store::status::success) return false;
  valueName = Convert::UTF16ToUTF8(name);
  ++valueIndex;
  return true;
}

// Before the first successful FindNext, the name is empty and the result is the path followed by a
// trailing backslash.
std::string Enumerator::GetSubKeyPath() const { return path + '\\' + subKeyName; }

std::string Enumerator::GetValuePath() const { return path + '\\' + valueName; }

void Enumerator::Clear() {
  if (key != nullptr) store::closeKey(key);
  key = nullptr;
  path.clear();
  subKeyName.clear();
  keyClass.clear();
  subKeyCount = subKeyIndex = valueCount = valueIndex = 0;
  valueName.clear();
}

void Enumerate(HKEY__* root, const char* subKey, Enumerator::eKeyType kind,
               unsigned long modifier, std::function<void(const char*)> callback) {
  if (subKey == nullptr) return;
  // The names are read first and handed out afterwards, so the callback may use the registry.
  std::vector<std::string> names;
  // The store's status is not checked; the callback gets whatever names the list holds. Any kind
  // other than SubKeys lists values.
  store::listNames(root, detail::wideOf(subKey), modifier | store::access::read,
                   kind != Enumerator::SubKeys, names);
  // Without a callback the names are still read but nobody receives them.
  if (!callback) return;
  for (const std::string& name : names) callback(name.c_str());
}

}  // namespace TypesDll::Registry
