// Which system feeds which: a system whose root sits on equipment that ends another system has
// that system as its parent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network_fixture.h"
#include "types/mep/system_build_helper.h"
#include "types/mep/system_manager.h"

namespace {

using namespace mep_test;
using T = SystemTypes::Type;

// Air handling unit 1 -> duct 2 -> box 3 (equipment, in at 3:0, out at 3:1) -> duct 4 ->
// terminal 5. The main system runs from 1:0 to the box; the branch system from 3:1 to 5.
struct Parents : ManagerFixture {
  Parents() {
    const Domain m = Domain::Mechanical;
    for (int element : {1, 5}) addElement(host, element, 1, m, T::SupplyAir);
    for (int element : {2, 4}) addElement(host, element, 2, m, T::SupplyAir);
    addElement(host, 3, 3, m, T::SupplyAir);
    for (int element : {1, 3, 5}) host.equipment[element] = {m};
    host.connect(host.id(1, 0), host.id(2, 0));
    host.connect(host.id(2, 1), host.id(3, 0));
    host.connect(host.id(3, 1), host.id(4, 0));
    host.connect(host.id(4, 1), host.id(5, 0));
    main = make(mainType, host.id(1, 0), chainOf(host, {{1, 0}, {2, 0}, {2, 1}, {3, 0}}));
    branch = make(branchType, host.id(3, 1), chainOf(host, {{3, 1}, {4, 0}, {4, 1}, {5, 0}}));
  }
  std::shared_ptr<System> make(const ORBGUID& type, const ConnectorID& base, const ConnectorIDChain& chain) {
    std::shared_ptr<System> system;
    EXPECT_TRUE(manager.createSystem(host.model, Domain::Mechanical, T::SupplyAir, type, L"", system));
    system->addBaseConnector(base);
    SystemBuildHelper helper;
    helper.add(host.model, base.element);
    EXPECT_TRUE(system->insertChains({chain}, helper));
    return system;
  }

  ORBGUID mainType = ORBGUID::generate();
  ORBGUID branchType = ORBGUID::generate();
  std::shared_ptr<System> main;
  std::shared_ptr<System> branch;
};

TEST_F(Parents, TheSystemEndingAtARootsElementIsItsParent) {
  ORBGUID parent = ORBGUID::generate();
  EXPECT_TRUE(manager.hasParentSystem(branch->guid, parent));
  EXPECT_EQ(parent, main->guid);
  EXPECT_FALSE(manager.hasParentSystem(main->guid, parent));
  EXPECT_TRUE(parent.empty());

  // A system not managed, and one without root, have no parent; the out-parameter is emptied.
  parent = ORBGUID::generate();
  EXPECT_FALSE(manager.hasParentSystem(ORBGUID::generate(), parent));
  EXPECT_TRUE(parent.empty());
  std::shared_ptr<System> empty;
  ASSERT_TRUE(manager.createSystem(host.model, Domain::Mechanical, T::SupplyAir, mainType, L"", empty));
  parent = ORBGUID::generate();
  EXPECT_FALSE(manager.hasParentSystem(empty->guid, parent));
  EXPECT_TRUE(parent.empty());

  // The box disconnected from the main run: no longer an end member, no parent.
  host.disconnect(host.id(3, 0));
  main->touch();
  EXPECT_FALSE(manager.hasParentSystem(branch->guid, parent));
}

struct RootElementCase {
  std::string name;
  ConnectorID id;
  const ORBGUID* type;
  std::vector<std::shared_ptr<System>> expected;
};

TEST_F(Parents, SystemsWhoseRootIsOnTheElement) {
  const ORBGUID otherType = ORBGUID::generate();
  const std::vector<RootElementCase> cases = {
      {"another connector of the root's element", host.id(3, 2), nullptr, {branch}},
      {"the root itself", host.id(1, 0), nullptr, {main}},
      {"matching system type", host.id(3, 0), &branchType, {branch}},
      {"other system type", host.id(3, 0), &otherType, {}},
      {"element that is no root", host.id(2, 0), nullptr, {}},
      {"same element, other model", ConnectorID(2, 3, 1), nullptr, {}},
      {"invalid identifier", ConnectorID(), nullptr, {}},
  };
  for (const RootElementCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<ORBGUID> found{ORBGUID::generate()};
    std::set<ORBGUID> expected;
    for (const auto& system : c.expected) expected.insert(system->guid);
    EXPECT_EQ(manager.isParentElementOfAnySystems(c.id, c.type, found), !expected.empty());
    EXPECT_EQ(found, expected);
  }
}

}  // namespace
