// Updating systems from the connection graph: the kept system when several merge, the base
// connector the rebuild starts from, and the requests the manager refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "network_fixture.h"
#include "types/mep/system_build_helper.h"
#include "types/mep/system_manager.h"

namespace {

using namespace mep_test;
using T = SystemTypes::Type;

struct Update : ManagerFixture {};

TEST_F(Update, MergeWithoutStartSystemKeepsTheFirstByIdentifier) {
  straightRun(host, 1, 2);   // 1 -> 2 -> 3
  straightRun(host, 10, 2);  // 10 -> 11 -> 12
  const auto a = build(host.id(1, 0));
  const auto b = build(host.id(10, 0));
  host.connect(host.id(3, 1), host.id(12, 1));
  // Both have equipment at their base and the start connector belongs to neither. The build
  // record holds the list of the runs' first element, as the host's walk leaves it.
  const auto expected = a->guid < b->guid ? a : b;
  auto helper = std::make_shared<SystemBuildHelper>();
  helper->add(host.model, 1);
  std::shared_ptr<System> kept;
  ASSERT_TRUE(manager.updateSystem(host.model, Domain::Mechanical, ConnectorID(),
                                   walkConnections(host, host.id(1, 0)), kept, helper));
  EXPECT_EQ(kept, expected);
  EXPECT_EQ(systemIds(), (std::set<ORBGUID>{kept->guid}));
  for (int e : {2, 3, 11, 12}) EXPECT_EQ(host.systemOfElement[e], kept->guid) << e;
}

// A system over a loose duct 20 (no equipment, so no base connector), then rebuilt from
// different start connectors.
TEST_F(Update, BaseConnectorFollowsTheStartWhenTheSystemHasNone) {
  addElement(host, 20, 2, Domain::Mechanical, T::SupplyAir);
  const auto loose = build(host.id(20, 0));
  ASSERT_TRUE(loose->getBaseConnectors().empty());
  // Equipment joined to the duct: rebuilt from it, the system stays one and is walked from there.
  straightRun(host, 30, 0);
  host.connect(host.id(30, 0), host.id(20, 0));
  std::shared_ptr<System> out;
  ASSERT_TRUE(update(host.id(30, 0), host.id(30, 0), out));
  EXPECT_EQ(out, loose);
  EXPECT_EQ(systemIds(), (std::set<ORBGUID>{loose->guid}));
  EXPECT_EQ(loose->toListCtrl(), L"Mechanical Supply Air 1 Sections: ((30:0, 20:0, 20:1))");
}

TEST_F(Update, NonEquipmentBaseStaysUnlessTheStartIsEquipment) {
  addElement(host, 20, 2, Domain::Mechanical, T::SupplyAir);
  addElement(host, 21, 2, Domain::Mechanical, T::SupplyAir);
  host.connect(host.id(20, 1), host.id(21, 0));
  std::shared_ptr<System> system;
  ASSERT_TRUE(manager.createSystem(host.model, Domain::Mechanical, T::SupplyAir, ORBGUID(), L"", system));
  system->addBaseConnector(host.id(20, 0));  // a base that is no equipment
  SystemBuildHelper helper;
  helper.add(host.model, 20);
  ASSERT_TRUE(system->insertChains(walkConnections(host, host.id(20, 0)), helper));
  std::shared_ptr<System> out;
  // From the duct's far end, which is no equipment: the base stays.
  ASSERT_TRUE(update(host.id(21, 1), host.id(20, 0), out));
  EXPECT_EQ(out, system);
  EXPECT_EQ(system->getBaseConnectors(), (std::vector<ConnectorID>{host.id(20, 0)}));
  EXPECT_EQ(system->getSections().size(), 1u);

  // From equipment joined at the far end: the rebuild starts there, the base connectors stay.
  straightRun(host, 30, 0);
  host.connect(host.id(30, 0), host.id(21, 1));
  auto helper2 = std::make_shared<SystemBuildHelper>();
  ASSERT_TRUE(manager.updateSystem(host.model, Domain::Mechanical, host.id(30, 0),
                                   walkConnections(host, host.id(30, 0)), out, helper2));
  EXPECT_EQ(out, system);
  EXPECT_EQ(helper2->startConnectors, (std::set<ConnectorID>{host.id(30, 0)}));
  EXPECT_EQ(system->getBaseConnectors(), (std::vector<ConnectorID>{host.id(20, 0)}));
  EXPECT_EQ(system->toListCtrl(), L"Mechanical Supply Air 1 Sections: ((30:0, 21:1, 21:0, 20:1, 20:0))");
}

TEST_F(Update, EndMembersThatAreNoEquipmentNeverBecomeTheBase) {
  // 1 -> 2, and 2:1 joined to the loose duct 20, outside the system: 2:1 is an end member but
  // no equipment, so a base without plan view finds no replacement.
  straightRun(host, 1, 1);
  addElement(host, 20, 2, Domain::Mechanical, T::SupplyAir);
  const auto system = build(host.id(1, 0));
  host.connect(host.id(2, 1), host.id(20, 0));
  system->touch();
  ASSERT_EQ(system->getEndMemberItems(), (std::set<ConnectorID>{host.id(2, 1)}));
  host.without2D.insert(1);
  std::shared_ptr<System> out;
  ASSERT_TRUE(manager.updateSystem(host.model, Domain::Mechanical, host.id(2, 0),
                                   chainsOf({chainOf(host, {{1, 0}, {2, 0}, {2, 1}})}), out, nullptr));
  EXPECT_EQ(out, system);
  EXPECT_TRUE(system->getBaseConnectors().empty());
}

struct Refusal {
  std::string name;
  ConnectorID start;
  std::function<void()> knockOut;  // a hook the host lacks
};

TEST_F(Update, RequestsThatCannotStartAreRefusedAndChangeNothing) {
  straightRun(host, 1, 1);
  const std::vector<Refusal> cases = {
      {"start on an element without list", ConnectorID(1, 99, 0), [] {}},
      {"start on a missing connector", ConnectorID(1, 1, 7), [] {}},
      {"no start and no system", ConnectorID(), [] {}},
      {"no list hook", ConnectorID(1, 1, 0), [] { StaticFunctions::_fnLoadConnectorElementList = nullptr; }},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    ReferenceHost::Scope again(host);  // restores the knocked-out hook
    c.knockOut();
    std::shared_ptr<System> out;
    EXPECT_FALSE(manager.updateSystem(host.model, Domain::Mechanical, c.start,
                                      chainsOf({chainOf(host, {{1, 0}, {2, 0}, {2, 1}})}), out, nullptr));
    EXPECT_EQ(manager.size(), 0u);
    EXPECT_EQ(host.undoReports, 0);
    EXPECT_TRUE(host.systemOfElement.empty());
  }
}

TEST_F(Update, WithoutTheReportingHooksTheSystemIsStillBuilt) {
  straightRun(host, 1, 2);
  StaticFunctions::_fnReportSystemManagerUndo = nullptr;
  StaticFunctions::_fnSetMEPSystemID = nullptr;
  const auto system = build(host.id(1, 0));
  ASSERT_TRUE(system);
  EXPECT_EQ(system->getSections().size(), 1u);
  EXPECT_EQ(host.undoReports, 0);
  EXPECT_TRUE(host.systemOfElement.empty());
  // Without the plan-view test the equipment base fails it, and no end member replaces it.
  StaticFunctions::_fnIsValidID2D = nullptr;
  std::shared_ptr<System> out;
  ASSERT_TRUE(update(host.id(3, 1), host.id(1, 0), out));
  EXPECT_EQ(out, system);
  EXPECT_TRUE(system->getBaseConnectors().empty());
}

}  // namespace
