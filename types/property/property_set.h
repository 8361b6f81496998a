#ifndef TYPES_PROPERTY_PROPERTY_SET_H
#define TYPES_PROPERTY_PROPERTY_SET_H

// A named set of properties of a building element, with lookup by name, merges, intersection and
// logical comparison.

#include <string>
#include <vector>

#include "types/export.h"
#include "types/property/property_info.h"

namespace TypesDll::Property {

class TYPESDLL_API Set {
public:
  // Values of `type`. Any other value is an ordinary set.
  enum Type : int {
    Common = 1,
    Quantity = 2,
    Product = 3,
    // A common set added while another common set of a different name was current.
    CommonNotReplaced = 4,
  };

  using iterator = std::vector<Info>::iterator;
  using const_iterator = std::vector<Info>::const_iterator;

  // The property of that name, exactly, or else (unless `exactOnly`) with ASCII letters compared
  // without case; infos.end() when there is none.
  iterator Find(const std::wstring& name, bool exactOnly);
  const_iterator Find(const std::wstring& name, bool exactOnly) const;

  // Copies the value of every property of `other` that this set has under the same name.
  void StrictMergeFrom(const Set& other);
  // Appends the properties this set lacks; with `overwrite`, also replaces value, text3, kind and
  // read-only flag of those it has.
  void MergeFrom(const Set& other, bool overwrite);
  // Equal name and type, and the same properties, logically equal, in any order. The key is not
  // compared.
  bool IsLogicallyEqual(const Set& other) const;
  // False when there is no property of that name; otherwise true, and `definedByUser` tells
  // whether the user set its value.
  bool isDefinedByUser(const std::wstring& name, bool& definedByUser);
  void SetPropertyToReadOnly(const std::wstring& name, bool readOnly);
  // Keeps only the properties that `other` has under the same name with the same value type.
  void IntersectionWith(const Set& other);

  // Identity of the set, the key under which Sets stores it.
  std::wstring key;
  // Visible name; searches by name use it.
  std::wstring name;
  int type = 0;
  std::vector<Info> infos;
};

}  // namespace TypesDll::Property

#endif
