/*
 * Numbers, finds and unlinks the connectors held in an AMLElementList, and passes loading and
 * saving to the host's hooks. Every operation looks only at the elements that are
 * ConnectorElement. All searches go through firstWhere, which walks the whole list and keeps the
 * first match. A connector points at the connector at the other end of its link by that
 * connector's number, so disconnect needs the other list to find it.
 */
#include "types/records/lighting_connector_list.h"

#include <exception>
#include <memory>
#include <set>

namespace TypesDll::LightingPlan {

bool (*ConnectorElementList::_fnLoadConnectorElementList)(int, ConnectorElementList&) = nullptr;
bool (*ConnectorElementList::_fnLoadConnectorElementPars)(int, ConnectorElementList&) = nullptr;
bool (*ConnectorElementList::_fnSaveConnectorElementList)(int, const ConnectorElementList&) = nullptr;
void (*ConnectorElementList::_fnSaveConnectorElementPars)(int, const ConnectorElementList&) = nullptr;

namespace {

// Lists may also hold elements of other kinds through the base class; the connector operations
// pass over them.
ConnectorElement* asConnector(const std::shared_ptr<IAMLElement>& element) {
  // Null for elements of other kinds, which is how every loop below skips them.
  return dynamic_cast<ConnectorElement*>(element.get());
}

}  // namespace

ConnectorElement* ConnectorElementList::add() {
  // Owned by a shared_ptr at once, so the factory's object is released if anything below throws.
  std::shared_ptr<ConnectorElement> connector(ConnectorElement::create());
  if (!connector) throw std::exception();
  connector->generateGUID(true);

  // Numbering by the count alone would repeat a number once a connector has been erased, and
  // partners are found by number.
  std::set<int> taken;
  for_each_const([&](const ConnectorElement& element) { taken.insert(element.connectorNumber); });
  // Example: connectors numbered 0, 2 and 3 (1 was erased) give a size of 3. Number 3 is taken, so
  // the new connector gets 4.
  int number = static_cast<int>(size());
  while (taken.count(number) != 0) ++number;
  connector->connectorNumber = number;

  AMLElementList::add(connector);
  return connector.get();
}

ConnectorElement* ConnectorElementList::firstWhere(
    const std::function<bool(const ConnectorElement&)>& matches) const {
  ConnectorElement* found = nullptr;
  // The walk always visits every element. Because found is set only while it is still null, the
  // first match in visiting order wins.
  AMLElementList::for_each([&](const std::shared_ptr<IAMLElement>& element) {
    ConnectorElement* connector = asConnector(element);
    if (found == nullptr && connector != nullptr && matches(*connector)) found = connector;
  });
  return found;
}

ConnectorElement* ConnectorElementList::getFreeConnector(bool create) {
  ConnectorElement* found = firstWhere([](const ConnectorElement& element) { return element.isFree(); });
  if (found == nullptr && create) return add();
  return found;
}

bool ConnectorElementList::disconnect(int, int linkId, ConnectorElementList& other) {
  ConnectorElement* mine = firstWhere([&](const ConnectorElement& element) {
    // The linkId > 0 test keeps free connectors from matching when linkId is 0 or below.
    return element.linkId > 0 && element.linkId == linkId;
  });
  if (mine == nullptr) return false;
  // The partner is looked up in `other` by its connector number, not by its link id.
  ConnectorElement* partner = other.findConnectorBy(mine->partnerNumber);
  if (partner == nullptr) return false;
  // Neither side is changed until both connectors have been found, so a failed disconnect leaves
  // both lists as they were.
  mine->unlink();
  partner->unlink();
  return true;
}

void ConnectorElementList::disconnectAll() {
  for_each([](ConnectorElement& element) {
    if (element.linkId > 0) element.unlink();
  });
}

ConnectorElement* ConnectorElementList::findConnectorBy(int number) const {
  return firstWhere([&](const ConnectorElement& element) { return element.connectorNumber == number; });
}

void ConnectorElementList::for_each(std::function<void(ConnectorElement&)> fn) {
  AMLElementList::for_each([&](const std::shared_ptr<IAMLElement>& element) {
    if (ConnectorElement* connector = asConnector(element)) fn(*connector);
  });
}

void ConnectorElementList::for_each_const(std::function<void(const ConnectorElement&)> fn) const {
  AMLElementList::for_each([&](const std::shared_ptr<IAMLElement>& element) {
    if (const ConnectorElement* connector = asConnector(element)) fn(*connector);
  });
}

bool ConnectorElementList::load(int fileId, const char*, bool, Transf_base*) {
  // The parameter reader is tried only after the list reader has succeeded, and the list reader is
  // called only when it is assigned.
  if (_fnLoadConnectorElementList == nullptr || !_fnLoadConnectorElementList(fileId, *this)) {
    return false;
  }
  if (_fnLoadConnectorElementPars == nullptr) return false;
  _fnLoadConnectorElementPars(fileId, *this);
  return true;
}

bool ConnectorElementList::save(int fileId) const {
  if (_fnSaveConnectorElementList == nullptr || !_fnSaveConnectorElementList(fileId, *this)) {
    return false;
  }
  if (_fnSaveConnectorElementPars == nullptr) return false;
  _fnSaveConnectorElementPars(fileId, *this);
  return true;
}

}  // namespace TypesDll::LightingPlan
