#ifndef TYPES_MEP_CONNECTOR_ELEMENT_LIST_H
#define TYPES_MEP_CONNECTOR_ELEMENT_LIST_H

// The connector list of one building-services element: its connector elements keyed by
// identifier, visited in identifier order, and the key bytes with which the host tags the list's
// stored state. ConnectorElementList is the concrete list a host can use as it is.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "types/core/guid.h"
#include "types/export.h"
#include "types/mep/connector_element.h"
#include "types/mep/static_functions.h"
#include "types/records/aml_element_list.h"

namespace TypesDll::MEP {

// Elements that are not connector elements (put in through the base list) are skipped by every
// operation here.
class TYPESDLL_API ConnectorElementList_base : public AMLElementList {
public:
  using AMLElementList::get;

  // The first connector, in identifier order, with that number; null when none has it.
  ConnectorElement* findConnectorBy(int number) const;
  std::set<ORBGUID> getConnectorIDs() const;

  // Visit every connector in identifier order; the breakable forms stop as soon as the callback
  // answers false. The callbacks must not add or remove connectors.
  void for_each(std::function<void(ConnectorElement&)> fn);
  void for_each_const(std::function<void(const ConnectorElement&)> fn) const;
  void for_each_breakable(std::function<bool(ConnectorElement&)> fn);
  void for_each_const_breakable(std::function<bool(const ConnectorElement&)> fn) const;

  // The connector with that identifier; throws std::out_of_range when there is none.
  const ConnectorElement& get(const ORBGUID& id) const;
  ConnectorElement& get(const ORBGUID& id);

  // Every connected connector (state above 0) becomes unconnected (state 0, counterpart -1).
  void disconnectAll();
  // Gives every connector a new identifier and re-keys the list by them (the same connector
  // objects stay in the list). Answers the map from each old identifier to the new one.
  std::map<ORBGUID, ORBGUID> RegenerateConnectorIDs();
  // Whether a connector of this list and one of the other list may be joined (same domain,
  // profile and classification, and fitting directions; positions are not compared). The first
  // pair found, scanning this list and for each connector the other list in identifier order, is
  // reported through the pointers that are not null (this list's connector first).
  bool isConnected(const ConnectorElementList_base& other, ORBGUID* mine, ORBGUID* theirs) const;

  const ConnectorElementListKey& getKey() const { return key; }

protected:
  virtual void clearKey() const { key.clear(); }
  virtual void updateKey(std::vector<unsigned char> bytes) const { key = std::move(bytes); }

private:
  std::vector<ConnectorElement*> connectors() const;

  mutable ConnectorElementListKey key;
};

class TYPESDLL_API ConnectorElementList : public ConnectorElementList_base {
public:
  using ConnectorElementList_base::clearKey;
  using ConnectorElementList_base::updateKey;

  // A list with copies of these connectors (the same identifiers) and the same key; the copy
  // shares nothing with this list.
  std::shared_ptr<ConnectorElementList> deepCopy() const;
};

}  // namespace TypesDll::MEP

#endif
