// The root, leaves, end members and open connectors of systems over purpose-built networks: each
// case is a small set of sections that takes one road of the walks.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "network_fixture.h"
#include "types/mep/system.h"
#include "types/mep/system_build_helper.h"

namespace {

using namespace mep_test;
using T = SystemTypes::Type;
using Ids = std::vector<std::pair<int, int>>;

// Elements 1..9 of the host, each with connectors 0..2 of supply air; the cases say which are
// equipment, fittings, links and joined.
struct Walks : ::testing::Test {
  Walks() : installed(host) {
    for (int element = 1; element <= 9; ++element) addElement(host, element, 3, Domain::Mechanical, T::SupplyAir);
    system.domain = Domain::Mechanical;
    system.type = T::SupplyAir;
  }

  // Sections from the runs, in order; every run's first element is known to the build.
  void sections(const std::vector<Ids>& runs) {
    SystemBuildHelper helper;
    std::vector<ConnectorIDChain> chains;
    for (const Ids& run : runs) {
      ConnectorIDChain chain;
      for (const auto& [element, connector] : run) chain.add(host.id(element, connector), true);
      helper.add(host.model, run.front().first);
      chains.push_back(std::move(chain));
    }
    ASSERT_TRUE(system.insertChains(chains, helper));
    ASSERT_EQ(system.getSections().size(), runs.size());
  }
  std::vector<ConnectorID> leaves() const {
    std::vector<ConnectorID> found;
    system.foreach_leafs([&](const ConnectorID& id) { found.push_back(id); });
    return found;
  }
  std::vector<ConnectorID> ids(const Ids& list) const {
    std::vector<ConnectorID> result;
    for (const auto& [element, connector] : list) result.push_back(host.id(element, connector));
    return result;
  }

  ReferenceHost host;
  ReferenceHost::Scope installed;
  System system{1};
};

struct RootCase {
  std::string name;
  std::vector<int> equipment;
  std::vector<std::pair<int, int>> bases;
  std::vector<Ids> runs;
  ConnectorID expected;  // element 0 stands for the invalid identifier
};

TEST_F(Walks, RootIsTheEquipmentBaseElseTheFirstEquipmentSectionEndElseTheFirstIdentifier) {
  const ConnectorID none;
  const std::vector<RootCase> cases = {
      {"equipment base", {5}, {{5, 0}}, {{{1, 0}, {2, 0}}}, ConnectorID(1, 5, 0)},
      {"invalid base skipped", {5}, {{0, -1}, {5, 0}}, {{{1, 0}, {2, 0}}}, ConnectorID(1, 5, 0)},
      {"base is no equipment: a section's first", {3}, {{5, 0}}, {{{1, 0}, {2, 0}}, {{3, 0}, {4, 0}}},
       ConnectorID(1, 3, 0)},
      {"no base: a section's last", {2}, {}, {{{1, 0}, {2, 0}}}, ConnectorID(1, 2, 0)},
      {"first before last, sections in order", {1, 4}, {}, {{{3, 0}, {4, 0}}, {{1, 0}, {2, 0}}},
       ConnectorID(1, 4, 0)},
      {"no equipment: first identifier", {}, {{5, 0}}, {{{3, 0}, {4, 0}}, {{1, 0}, {2, 0}}}, ConnectorID(1, 3, 0)},
      {"no equipment and no sections", {}, {{5, 0}}, {}, none},
      {"nothing at all", {5}, {}, {}, none},
  };
  for (const RootCase& c : cases) {
    SCOPED_TRACE(c.name);
    system.clear();
    system.domain = Domain::Mechanical;
    host.equipment.clear();
    for (int element : c.equipment) host.equipment[element] = {Domain::Mechanical};
    for (const auto& [element, connector] : c.bases) system.addBaseConnector(host.id(element, connector));
    if (!c.runs.empty()) sections(c.runs);
    EXPECT_EQ(system.getRootConnector(), c.expected);
  }
}

TEST_F(Walks, EquipmentOfAnotherDomainIsNoRoot) {
  host.equipment[5] = {Domain::Piping};
  host.equipment[2] = {Domain::Piping};
  system.addBaseConnector(host.id(5, 0));
  sections({{{1, 0}, {2, 0}}});
  EXPECT_EQ(system.getRootConnector(), host.id(1, 0));
}

TEST_F(Walks, RootWithoutSectionsIsTheOnlyLeaf) {
  host.equipment[5] = {Domain::Mechanical};
  system.addBaseConnector(host.id(5, 0));
  EXPECT_EQ(leaves(), ids({{5, 0}}));
  // The root's connector is joined: an end member.
  host.connect(host.id(5, 0), host.id(6, 0));
  system.touch();
  EXPECT_EQ(system.getEndMemberItems(), (std::set<ConnectorID>{host.id(5, 0)}));
  EXPECT_TRUE(system.getOpenedConnectors().empty());
}

TEST_F(Walks, RootOutsideEverySectionGivesNoLeaves) {
  host.equipment[5] = {Domain::Mechanical};
  system.addBaseConnector(host.id(5, 0));
  sections({{{1, 0}, {2, 0}}});
  EXPECT_TRUE(leaves().empty());
  EXPECT_TRUE(system.getEndMemberItems().empty());
  EXPECT_TRUE(system.getOpenedConnectors().empty());
}

TEST_F(Walks, SectionEndingAtTheRootIsWalkedBackwards) {
  host.equipment[1] = {Domain::Mechanical};
  system.addBaseConnector(host.id(1, 0));
  // 3 -> 2 -> 1: the run ends at the root; from its start 3:0 the walk goes on over element 3.
  sections({{{3, 0}, {2, 1}, {2, 0}, {1, 0}}, {{3, 1}, {4, 0}}});
  EXPECT_EQ(leaves(), ids({{4, 0}}));
}

TEST_F(Walks, SingleIdentifierSectionAtTheRoot) {
  host.equipment[1] = {Domain::Mechanical};
  system.addBaseConnector(host.id(1, 0));
  sections({{{1, 0}}});
  EXPECT_EQ(leaves(), ids({{1, 0}}));
}

// A loop: 1 -> tee 3, tee 3:1 -> 4:0 and tee 3:2 -> 4:1. Whichever branch the tee's list names
// first, the other is reached from it (backwards) before the tee would enter it: it is entered
// once and its far end, a connector of the tee, is the only leaf.
TEST_F(Walks, LoopEntersEverySectionOnce) {
  host.equipment[1] = {Domain::Mechanical};
  system.addBaseConnector(host.id(1, 0));
  sections({{{1, 0}, {2, 0}, {2, 1}, {3, 0}}, {{3, 1}, {4, 0}}, {{3, 2}, {4, 1}}});
  const auto found = leaves();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0] == host.id(3, 1) || found[0] == host.id(3, 2));
}

TEST_F(Walks, FarEndsThatCannotBeReadAreNoLeaves) {
  host.equipment[1] = {Domain::Mechanical};
  system.addBaseConnector(host.id(1, 0));
  // The first branch ends on an element without a list, the second on a connector the list of
  // its element does not have; the third ends on a fitting, so no end member.
  host.lists.erase(8);
  host.fittings.insert(7);
  sections({{{1, 0}, {2, 0}, {2, 1}, {3, 0}}, {{3, 1}, {8, 0}}, {{3, 2}, {7, 0}}});
  EXPECT_EQ(leaves(), ids({{7, 0}}));
  EXPECT_EQ(system.getOpenedConnectors(), (std::set<ConnectorID>{host.id(7, 0)}));
  host.connect(host.id(7, 0), host.id(3, 2));
  system.touch();
  EXPECT_TRUE(system.getEndMemberItems().empty());
  EXPECT_TRUE(system.getOpenedConnectors().empty());
}

TEST_F(Walks, EquipmentLeavesWhoseConnectorIsMissingAreNeitherEndNorOpen) {
  host.equipment[1] = {Domain::Mechanical};
  host.equipment[5] = {Domain::Mechanical};
  host.equipment[6] = {Domain::Mechanical};
  system.addBaseConnector(host.id(1, 0));
  host.lists.erase(6);
  // Equipment far ends are reported without reading their lists: 5:7 has no connector, 6 no list.
  sections({{{1, 0}, {2, 0}, {2, 1}, {3, 0}}, {{3, 1}, {5, 7}}, {{3, 2}, {6, 0}}});
  const auto found = leaves();  // in the order of the tee's connector list
  EXPECT_EQ(std::set<ConnectorID>(found.begin(), found.end()), (std::set<ConnectorID>{host.id(5, 7), host.id(6, 0)}));
  EXPECT_EQ(found.size(), 2u);
  EXPECT_TRUE(system.getEndMemberItems().empty());
  EXPECT_TRUE(system.getOpenedConnectors().empty());
}

struct LinkCase {
  std::string name;
  int farConnector;         // the run's last identifier on the link element 4
  bool connected;           // that connector joined
  bool hasOtherEnd;         // the link leads somewhere
  bool sectionAtOtherEnd;   // a section starts where it leads
  std::vector<ConnectorID> leaves;
};

TEST_F(Walks, RunsEndingOnALink) {
  const std::vector<LinkCase> cases = {
      {"connector missing on the link", 7, false, false, false, {}},
      {"link not joined", 0, false, true, true, {ConnectorID(1, 4, 0)}},
      {"link leads nowhere", 0, true, false, false, {ConnectorID(1, 4, 0)}},
      {"no section where it leads", 0, true, true, false, {ConnectorID(1, 4, 0)}},
      {"into the section beyond", 0, true, true, true, {ConnectorID(1, 6, 1)}},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    host.disconnect(host.id(4, 0));
    host.linkEnds.clear();
    host.equipment = {{1, {Domain::Mechanical}}};
    host.mepLinks = {4, 5};
    if (c.connected) host.connect(host.id(4, 0), host.id(3, 1));
    if (c.hasOtherEnd) host.linkEnds[host.id(4, 0)] = host.id(5, 0);
    system.clear();
    system.domain = Domain::Mechanical;
    system.addBaseConnector(host.id(1, 0));
    std::vector<Ids> runs = {{{1, 0}, {2, 0}, {2, 1}, {4, c.farConnector}}};
    runs.push_back(c.sectionAtOtherEnd ? Ids{{5, 0}, {6, 0}, {6, 1}} : Ids{{6, 0}, {6, 1}});
    sections(runs);
    EXPECT_EQ(leaves(), c.leaves);
  }
}

}  // namespace
