/*
 * Queries and bulk changes over the connector elements held in the base list's map. connectors()
 * filters the map entries by dynamic cast into raw pointers in key order, and the visiting,
 * disconnecting and matching methods walk that vector. The pointers stay valid only while the
 * map's shared pointers hold the elements.
 */
#include "types/mep/connector_element_list.h"

#include <stdexcept>

namespace TypesDll::MEP {

namespace {

ConnectorElement* asConnector(const std::shared_ptr<IAMLElement>& element) {
  return dynamic_cast<ConnectorElement*>(element.get());
}

}  // namespace

std::vector<ConnectorElement*> ConnectorElementList_base::connectors() const {
  std::vector<ConnectorElement*> found;
  // Reserves room for every entry, whether it is a connector or not, so the vector never grows
  // during the scan.
  found.reserve(size());
  for (const auto& entry : elementMap()) {
    if (ConnectorElement* connector = asConnector(entry.second)) found.push_back(connector);
  }
  return found;
}

ConnectorElement* ConnectorElementList_base::findConnectorBy(int number) const {
  for (const auto& entry : elementMap()) {
    ConnectorElement* connector = asConnector(entry.second);
    if (connector && connector->number == number) return connector;
  }
  return nullptr;
}

std::set<ORBGUID> ConnectorElementList_base::getConnectorIDs() const {
  std::set<ORBGUID> ids;
  for (const auto& entry : elementMap()) {
    // Map keys arrive in ascending order, so inserting with the end hint keeps each insertion
    // cheap.
    if (asConnector(entry.second)) ids.insert(ids.end(), entry.first);
  }
  return ids;
}

void ConnectorElementList_base::for_each(std::function<void(ConnectorElement&)> fn) {
  // fn runs over a snapshot of the connectors taken before the first call, not over the map
  // itself.
  for (ConnectorElement* connector : connectors()) fn(*connector);
}

void ConnectorElementList_base::for_each_const(std::function<void(const ConnectorElement&)> fn) const {
  for (const ConnectorElement* connector : connectors()) fn(*connector);
}

void ConnectorElementList_base::for_each_breakable(std::function<bool(ConnectorElement&)> fn) {
  for (ConnectorElement* connector : connectors()) {
    if (!fn(*connector)) return;
  }
}

void ConnectorElementList_base::for_each_const_breakable(
    std::function<bool(const ConnectorElement&)> fn) const {
  for (const ConnectorElement* connector : connectors()) {
    if (!fn(*connector)) return;
  }
}

const ConnectorElement& ConnectorElementList_base::get(const ORBGUID& id) const {
  const auto found = elementMap().find(id);
  // A missing key and an entry that is not a connector both raise the same exception.
  const ConnectorElement* connector = found == elementMap().end() ? nullptr : asConnector(found->second);
  if (!connector) throw std::out_of_range("MEP::ConnectorElementList_base::get: no connector with this identifier");
  return *connector;
}

ConnectorElement& ConnectorElementList_base::get(const ORBGUID& id) {
  // Delegates to the const lookup so both forms throw alike; the list is non-const here, so the
  // returned connector may be changed.
  return const_cast<ConnectorElement&>(static_cast<const ConnectorElementList_base&>(*this).get(id));
}

void ConnectorElementList_base::disconnectAll() {
  for (ConnectorElement* connector : connectors()) {
    // Connectors with state 0 or below are left as they are, counterpart included.
    if (connector->params.connectionState > 0) {
      connector->params.connectionState = 0;
      connector->params.connectedCounterpart = -1;
    }
  }
}

std::map<ORBGUID, ORBGUID> ConnectorElementList_base::RegenerateConnectorIDs() {
  // The entries are copied before clear() empties the map; the shared pointers in held keep every
  // element alive until add puts it back.
  const std::vector<std::pair<ORBGUID, std::shared_ptr<IAMLElement>>> held(elementMap().begin(),
                                                                           elementMap().end());
  std::map<ORBGUID, ORBGUID> renamed;
  clear();
  for (const auto& [oldKey, element] : held) {
    if (ConnectorElement* connector = asConnector(element)) {
      connector->regenrateGUID();
      renamed[oldKey] = connector->getGUID();
    }
    // Non-connector elements are re-added with their identifiers unchanged and get no entry in
    // renamed.
    add(element);
  }
  return renamed;
}

bool ConnectorElementList_base::isConnected(const ConnectorElementList_base& other, ORBGUID* mine,
                                            ORBGUID* theirs) const {
  // The other list's snapshot is taken once; the scan tries each pair, always compares profiles,
  // and writes the out-pointers only on success.
  const std::vector<ConnectorElement*> others = other.connectors();
  for (const ConnectorElement* a : connectors()) {
    for (const ConnectorElement* b : others) {
      if (!a->isConnectionEnabled(*b, true)) continue;
      if (mine) *mine = a->getGUID();
      if (theirs) *theirs = b->getGUID();
      return true;
    }
  }
  return false;
}

std::shared_ptr<ConnectorElementList> ConnectorElementList::deepCopy() const {
  auto copy = std::make_shared<ConnectorElementList>();
  for_each_const([&](const ConnectorElement& connector) {
    copy->add(std::make_shared<ConnectorElement>(connector));
  });
  // Only connector elements are copied, each by copy construction, so identifiers match the
  // originals; the key bytes are copied after all connectors are added.
  copy->updateKey(getKey());
  return copy;
}

}  // namespace TypesDll::MEP
