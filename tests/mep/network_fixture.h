#ifndef TESTS_MEP_NETWORK_FIXTURE_H
#define TESTS_MEP_NETWORK_FIXTURE_H

// Small networks in a reference host for the system and manager tests.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "types/mep/reference_host.h"
#include "types/mep/reference_walk.h"
#include "types/mep/system_build_helper.h"
#include "types/mep/system_manager.h"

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

// A manager of the host's model with the host installed.
struct ManagerFixture : ::testing::Test {
  ManagerFixture() : installed(host) {}

  // The road of a request: walk the connections from `walkFrom` and rebuild from `start`.
  bool update(const ConnectorID& start, const ConnectorID& walkFrom, std::shared_ptr<System>& system,
              std::shared_ptr<SystemBuildHelper> helper = nullptr) {
    return manager.updateSystem(host.model, Domain::Mechanical, start, walkConnections(host, walkFrom), system,
                                std::move(helper));
  }
  bool update(const ConnectorID& start, std::shared_ptr<System>& system,
              std::shared_ptr<SystemBuildHelper> helper = nullptr) {
    return update(start, start, system, std::move(helper));
  }
  std::shared_ptr<System> build(const ConnectorID& start) {
    std::shared_ptr<System> system;
    EXPECT_TRUE(update(start, system));
    return system;
  }
  std::set<ORBGUID> systemIds() const {
    std::set<ORBGUID> ids;
    manager.foreach([&](std::shared_ptr<System> system) { ids.insert(system->guid); });
    return ids;
  }

  ReferenceHost host;
  ReferenceHost::Scope installed;
  SystemManager manager{1};
};

}  // namespace mep_test

#endif
