/*
 * Keeps elements in a map from identifier to shared pointer; add, erase and get are plain map
 * operations. Append and transform share the elements rather than copying them.
 */
#include "types/records/aml_element_list.h"

namespace TypesDll {

bool AMLElementList::load(int, const char*, bool, Transf_base*) { return false; }

bool AMLElementList::save(int) const { return false; }

bool AMLElementList::add(std::shared_ptr<IAMLElement> element) {
  if (!element) return false;
  // The identifier is copied before the pointer is moved into the map; an existing entry under
  // that identifier gets the new pointer.
  const ORBGUID id = element->getGUID();
  elements.insert_or_assign(id, std::move(element));
  return true;
}

bool AMLElementList::erase(const ORBGUID& id) { return elements.erase(id) != 0; }

bool AMLElementList::get(const ORBGUID& id, std::shared_ptr<IAMLElement>& out) {
  const auto found = elements.find(id);
  if (found == elements.end()) return false;
  out = found->second;
  return true;
}

bool AMLElementList::get(const ORBGUID& id, std::shared_ptr<IAMLElement>& out) const {
  const auto found = elements.find(id);
  if (found == elements.end()) return false;
  out = found->second;
  return true;
}

void AMLElementList::for_each(std::function<void(const std::shared_ptr<IAMLElement>&)> fn) const {
  for (const auto& entry : elements) fn(entry.second);
}

void AMLElementList::transform(const Transf_base& t) {
  // The elements are shared, so any other list holding the same element sees it moved.
  for (const auto& entry : elements) entry.second->transform(t);
}

void AMLElementList::append(const AMLElementList& other) {
  // A list appended to itself already holds every one of its elements.
  if (&other == this) return;
  for (const auto& entry : other.elements) add(entry.second);
}

}  // namespace TypesDll
