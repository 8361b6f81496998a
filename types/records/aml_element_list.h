#ifndef TYPES_RECORDS_AML_ELEMENT_LIST_H
#define TYPES_RECORDS_AML_ELEMENT_LIST_H

// A list of shared, identified elements keyed by their identifier: the base of the element-record
// lists. An element is found, replaced or removed by identifier; the list visits its elements in
// the byte order of their identifiers, not in the order they were added.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>

#include "types/core/geometry.h"
#include "types/core/guid.h"
#include "types/export.h"

namespace TypesDll {

// An element of an element list.
class TYPESDLL_API IAMLElement {
public:
  virtual ~IAMLElement() = default;
  // Moves the element by the transformation.
  virtual void transform(const Transf_base& t) = 0;
  virtual const ORBGUID& getGUID() const = 0;
};

class TYPESDLL_API AMLElementList {
public:
  AMLElementList() = default;
  virtual ~AMLElementList() = default;
  AMLElementList(const AMLElementList&) = default;
  AMLElementList& operator=(const AMLElementList&) = default;

  // Reading and writing the record text belong to the derived lists; this list has none and
  // answers false.
  virtual bool load(int fileId, const char* text, bool flag, Transf_base* transformation);
  virtual bool save(int fileId) const;

  // Puts the element under its identifier, replacing an element with the same identifier, and
  // answers true. A null element is refused with false.
  bool add(std::shared_ptr<IAMLElement> element);
  // False when no element has the identifier.
  bool erase(const ORBGUID& id);
  // Sets `out` to the element and answers true; leaves `out` alone and answers false when no
  // element has the identifier.
  bool get(const ORBGUID& id, std::shared_ptr<IAMLElement>& out);
  bool get(const ORBGUID& id, std::shared_ptr<IAMLElement>& out) const;

  // Calls `fn` for every element in identifier order. `fn` must not add or erase elements.
  void for_each(std::function<void(const std::shared_ptr<IAMLElement>&)> fn) const;
  // Transforms every element in identifier order.
  void transform(const Transf_base& t);
  // Adds the other list's elements themselves, not copies; equal identifiers are replaced.
  void append(const AMLElementList& other);

  std::size_t size() const { return elements.size(); }
  bool empty() const { return elements.empty(); }
  void clear() { elements.clear(); }

protected:
  // For derived lists that visit or search their own kind of element.
  const std::map<ORBGUID, std::shared_ptr<IAMLElement>>& elementMap() const { return elements; }

private:
  std::map<ORBGUID, std::shared_ptr<IAMLElement>> elements;
};

}  // namespace TypesDll

#endif
