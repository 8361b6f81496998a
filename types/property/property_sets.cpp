/*
 * Keeps an element's property sets in a map ordered by key and tracks the keys of the current
 * common, quantity and product sets. Add decides which set becomes current and erases the one it
 * replaces. Update clears the way first and then calls Add. Delete and Erase forget a remembered
 * key once its set is removed.
 */
#include "types/property/property_sets.h"

#include <algorithm>
#include <vector>

#include "types/property/detail/ascii_case.h"

namespace TypesDll::Property {

namespace {

template <class Map>
auto findByName(Map& sets, const std::wstring& name, bool exactOnly) {
  auto found = std::find_if(sets.begin(), sets.end(),
                            [&](const auto& entry) { return entry.second.name == name; });
  if (found != sets.end() || exactOnly) return found;
  return std::find_if(sets.begin(), sets.end(), [&](const auto& entry) {
    return detail::equalAsciiNoCase(entry.second.name, name);
  });
}

bool copyRemembered(const Sets::Map& sets, const std::wstring& key, Set& set) {
  // An empty key stands for no current set, even if the map holds a set under the empty key.
  if (key.empty()) return false;
  const auto found = sets.find(key);
  if (found == sets.end()) return false;
  set = found->second;
  return true;
}

}  // namespace

bool Sets::Empty() const { return !defined || sets.empty(); }

Set& Sets::Add(const Set& set) {
  // `set` may be one of the stored sets, which the erasures below can destroy.
  Set stored = set;
  const auto replaceRemembered = [&](std::wstring& remembered) {
    // Erase clears the remembered key as it removes the old set. When the set is re-added under
    // the same key, the erase is skipped and the map entry is simply overwritten below.
    if (!remembered.empty() && remembered != stored.key) Erase(remembered);
    remembered = stored.key;
  };
  switch (stored.type) {
    case Set::Common:
      // Example: commonKey "A" holds a set named "Walls". Adding key "B" named "Doors" keeps both
      // sets and leaves "A" current; adding key "B" named "Walls" erases "A" and makes "B"
      // current.
      if (!commonKey.empty() && commonKey != stored.key) {
        const auto current = sets.find(commonKey);
        // A remembered key whose set is gone (DeleteEmptyPropertySets keeps the keys) counts as
        // no current common set.
        if (current != sets.end() && current->second.name != stored.name) {
          stored.type = Set::CommonNotReplaced;
          break;
        }
      }
      replaceRemembered(commonKey);
      break;
    case Set::Quantity:
      replaceRemembered(quantityKey);
      break;
    case Set::Product:
      replaceRemembered(productKey);
      break;
    default:
      break;
  }
  Set& target = sets[stored.key];
  target = std::move(stored);
  defined = true;
  return target;
}

Set& Sets::Update(const Set& original) {
  // `original` may be one of the stored sets, which the erasures below can destroy.
  const Set set = original;
  if (sets.contains(set.key)) {
    // Erase forgets the key if it was the current one, so Add below remembers it afresh.
    Erase(set.key);
  } else {
    const std::wstring* remembered = nullptr;
    switch (set.type) {
      case Set::Common: remembered = &commonKey; break;
      case Set::Quantity: remembered = &quantityKey; break;
      case Set::Product: remembered = &productKey; break;
      default: break;
    }
    if (remembered != nullptr && !remembered->empty() && sets.contains(*remembered)) {
      Erase(*remembered);
    }
  }
  return Add(set);
}

void Sets::DeleteCommonPropertySet() {
  if (!commonKey.empty() && sets.contains(commonKey)) Erase(commonKey);
}

void Sets::DeleteQuantityPropertySet() {
  if (!quantityKey.empty() && sets.contains(quantityKey)) Erase(quantityKey);
}

void Sets::DeleteTessaroPropertySet() {
  if (!productKey.empty() && sets.contains(productKey)) Erase(productKey);
}

void Sets::DeleteEmptyPropertySets() {
  std::erase_if(sets, [](const auto& entry) { return entry.second.name.empty(); });
}

bool Sets::GetCommonPropertySet(Set& set) const { return copyRemembered(sets, commonKey, set); }

bool Sets::GetQuantityPropertySet(Set& set) const {
  return copyRemembered(sets, quantityKey, set);
}

bool Sets::GetTessaroPropertySet(Set& set) const { return copyRemembered(sets, productKey, set); }

bool Sets::IsLogicallyEqual(const Sets& other) const {
  if (sets.size() != other.sets.size()) return false;
  return std::all_of(sets.begin(), sets.end(), [&](const auto& entry) {
    const auto counterpart = other.FindByName(entry.second.name, true);
    return counterpart != other.sets.end() && entry.second.IsLogicallyEqual(counterpart->second);
  });
}

Sets& Sets::Delete(const_iterator entry) {
  if (entry->first == commonKey) {
    commonKey.clear();
  } else if (entry->first == quantityKey) {
    quantityKey.clear();
  } else if (entry->first == productKey) {
    productKey.clear();
  }
  sets.erase(entry);
  return *this;
}

// The key is taken by value because callers pass commonKey and the other remembered keys
// themselves; clearing one of them before sets.erase would otherwise empty the key being erased.
std::size_t Sets::Erase(std::wstring key) {
  if (key == commonKey) {
    commonKey.clear();
  } else if (key == quantityKey) {
    quantityKey.clear();
  } else if (key == productKey) {
    productKey.clear();
  }
  return sets.erase(key);
}

void Sets::for_each(std::function<void(const Set&)> function) const {
  for (const auto& entry : sets) function(entry.second);
}

Sets::iterator Sets::FindByName(const std::wstring& name, bool exactOnly) {
  return findByName(sets, name, exactOnly);
}

Sets::const_iterator Sets::FindByName(const std::wstring& name, bool exactOnly) const {
  return findByName(sets, name, exactOnly);
}

bool Sets::FindFirstByName(const std::wstring& name, Set::const_iterator& found) const {
  for (const auto& entry : sets) {
    const Set& set = entry.second;
    const auto info = set.Find(name, true);
    // A property with empty data and altData is passed over, and the search continues in the next
    // set.
    if (info != set.infos.end() && (!info->value.data.empty() || !info->value.altData.empty())) {
      found = info;
      return true;
    }
  }
  return false;
}

void Sets::IntersectionWith(const Sets& other) {
  std::vector<const_iterator> removals;
  // Removals are collected first and done after the walk through Delete, which also forgets the
  // remembered keys of removed sets.
  for (auto entry = sets.begin(); entry != sets.end(); ++entry) {
    const auto counterpart = other.FindByName(entry->second.name, true);
    if (counterpart != other.sets.end()) entry->second.IntersectionWith(counterpart->second);
    // The empty check sees the set after its own intersection, so a set whose properties all drop
    // out is removed too.
    if (counterpart == other.sets.end() || entry->second.infos.empty()) removals.push_back(entry);
  }
  for (const auto entry : removals) Delete(entry);
}

}  // namespace TypesDll::Property

