#ifndef TESTS_MEP_NETWORK_FIXTURE_H
#define TESTS_MEP_NETWORK_FIXTURE_H

// Small networks in a reference host for the system and manager tests.

#include <vector>

#include "types/mep/reference_host.h"
#include "types/mep/reference_walk.h"

namespace mep_test {

using namespace TypesDll;
using namespace TypesDll::MEP;

// Adds an element with `count` connectors of that domain and classification.
inline void addElement(ReferenceHost& host, int element, int count, Domain domain, SystemTypes::Type type,
                       ProfileType profile = ProfileType::Round) {
  for (int i = 0; i < count; ++i) host.addConnector(element, i, domain, type, profile);
}

// Air handling unit 1 -> duct 2 -> tee 3 -> duct 4 -> terminal 5, and tee 3 -> duct 6 ->
// terminal 7. Equipment: 1, 5 and 7; fitting: 3.
inline void supplyAirNetwork(ReferenceHost& host) {
  using T = SystemTypes::Type;
  const Domain m = Domain::Mechanical;
  addElement(host, 1, 1, m, T::SupplyAir);
  addElement(host, 2, 2, m, T::SupplyAir);
  addElement(host, 3, 3, m, T::Fitting);
  addElement(host, 4, 2, m, T::SupplyAir);
  addElement(host, 5, 1, m, T::SupplyAir);
  addElement(host, 6, 2, m, T::SupplyAir);
  addElement(host, 7, 1, m, T::SupplyAir);
  for (int e : {1, 5, 7}) host.equipment[e] = {m};
  host.fittings.insert(3);
  host.connect(host.id(1, 0), host.id(2, 0));
  host.connect(host.id(2, 1), host.id(3, 0));
  host.connect(host.id(3, 1), host.id(4, 0));
  host.connect(host.id(4, 1), host.id(5, 0));
  host.connect(host.id(3, 2), host.id(6, 0));
  host.connect(host.id(6, 1), host.id(7, 0));
}

// A run of `ducts` two-connector ducts from equipment element `first` (one connector); the
// elements are numbered on from `first`. Answers the next free element number.
inline int straightRun(ReferenceHost& host, int first, int ducts, SystemTypes::Type type = SystemTypes::Type::SupplyAir) {
  const Domain m = Domain::Mechanical;
  addElement(host, first, 1, m, type);
  host.equipment[first] = {m};
  ConnectorID previous = host.id(first, 0);
  for (int i = 1; i <= ducts; ++i) {
    addElement(host, first + i, 2, m, type);
    host.connect(previous, host.id(first + i, 0));
    previous = host.id(first + i, 1);
  }
  return first + ducts + 1;
}

inline ConnectorIDChain chainOf(const ReferenceHost& host, std::initializer_list<std::pair<int, int>> ids) {
  ConnectorIDChain chain;
  for (const auto& [element, connector] : ids) chain.add(host.id(element, connector), true);
  return chain;
}

inline ConnectorIDChains chainsOf(std::vector<ConnectorIDChain> list) {
  ConnectorIDChains chains;
  for (auto& chain : list) chains.push_back(std::move(chain));
  return chains;
}

}  // namespace mep_test

#endif
