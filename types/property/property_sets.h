#ifndef TYPES_PROPERTY_PROPERTY_SETS_H
#define TYPES_PROPERTY_PROPERTY_SETS_H

// The property sets of one element, stored by key. The collection remembers which set is the
// current common set, quantity set and the product's own set.

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "types/export.h"
#include "types/property/property_set.h"

namespace TypesDll::Property {

class TYPESDLL_API Sets {
public:
  using Map = std::map<std::wstring, Set>;
  using iterator = Map::iterator;
  using const_iterator = Map::const_iterator;

  // True when nothing was added through Add or the map is empty.
  bool Empty() const;

  // Stores the set under its key and returns the stored set. A common, quantity or product set
  // becomes the current one of its type and replaces the previous one, except that a common set
  // whose name differs from the current common set's is stored as CommonNotReplaced instead.
  Set& Add(const Set& set);
  // Removes the entry with the set's key or, failing that, the current set of the same type
  // (common, quantity or product), then adds the set.
  Set& Update(const Set& set);

  void DeleteCommonPropertySet();
  void DeleteQuantityPropertySet();
  void DeleteTessaroPropertySet();
  // Removes every set without a name; the remembered keys are left as they are.
  void DeleteEmptyPropertySets();

  // Copies the current set of that type; false when there is none.
  bool GetCommonPropertySet(Set& set) const;
  bool GetQuantityPropertySet(Set& set) const;
  bool GetTessaroPropertySet(Set& set) const;

  // The same number of sets, and each set has one of exactly the same name in `other` that is
  // logically equal to it.
  bool IsLogicallyEqual(const Sets& other) const;

  // Removes the entry and forgets it as the current set of its type.
  Sets& Delete(const_iterator entry);
  // The same by key; answers the number of removed entries (0 or 1).
  std::size_t Erase(std::wstring key);

  void for_each(std::function<void(const Set&)> function) const;

  // The first set in key order with that name, exactly, or else (unless `exactOnly`) with ASCII
  // letters compared without case; sets.end() when there is none.
  iterator FindByName(const std::wstring& name, bool exactOnly);
  const_iterator FindByName(const std::wstring& name, bool exactOnly) const;
  // The first property of that name, in the sets in key order, that has a value (`data` or
  // `altData` not empty).
  bool FindFirstByName(const std::wstring& name, Set::const_iterator& found) const;

  // Keeps, in each set, the properties that the first set of exactly the same name in `other`
  // has with the same value type; sets without a counterpart or left empty are removed.
  void IntersectionWith(const Sets& other);

  Map sets;
  bool defined = false;
  std::wstring commonKey;
  std::wstring quantityKey;
  std::wstring productKey;
};

}  // namespace TypesDll::Property

#endif
