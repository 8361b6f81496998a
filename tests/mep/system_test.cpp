/*
 * Tests how a System turns chains of connector identifiers into numbered sections, and how it
 * answers queries about its root, leaves, end members and open connectors afterwards. The
 * SupplyAir fixture installs a ReferenceHost, lays out the fixture network, gives the system a
 * base at 1:0 and registers element 1 with the build helper. Each build() then inserts the chains
 * walked from that base. Further tests cover rule errors, overlapping and malformed chains, a very
 * deep run, MEP links, the protected step of the branching walk, section comparison and the
 * rotation rules by profile.
 */
#include "types/mep/system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "network_fixture.h"
#include "types/mep/system_build_helper.h"

namespace {

using namespace mep_test;
using T = SystemTypes::Type;

// A supply air system over the fixture network, built from the host's walk.
struct SupplyAir : ::testing::Test {
  // The host is installed before supplyAirNetwork fills it, and the base connector is set before
  // any build, so the first walked chain is taken as starting at the base.
  SupplyAir() : installed(host) {
    supplyAirNetwork(host);
    system.domain = Domain::Mechanical;
    system.type = T::SupplyAir;
    system.name = L"Supply 1";
    system.addBaseConnector(host.id(1, 0));
    helper.add(host.model, 1);
  }
  // The walk is redone on every call, so a test can change the host's network and call build()
  // again to rebuild the same system.
  bool build() { return system.insertChains(walkConnections(host, host.id(1, 0)), helper); }
  // The leaves come back in the order foreach_leafs reports them, so a test that needs a fixed
  // order has to sort them.
  std::vector<ConnectorID> leaves() const {
    std::vector<ConnectorID> found;
    system.foreach_leafs([&](const ConnectorID& id) { found.push_back(id); });
    return found;
  }

  // Members are initialised in declaration order, so host must come before installed, whose
  // constructor takes it.
  ReferenceHost host;
  ReferenceHost::Scope installed;
  // The constructor argument becomes the system's model field, as ConstructionAndClear checks.
  System system{1};
  SystemBuildHelper helper;
};

// Exposes the protected step of the branching walk.
struct Walkable : System {
  using System::getNext;
  using System::System;
};

// This test fixes the defaults and shows that clear() is not a full reset: it empties the name,
// domain and base connectors and restarts section numbering, but keeps double1 and the model.
TEST(System, ConstructionAndClear) {
  System system(7);
  EXPECT_EQ(system.model, 7);
  EXPECT_EQ(system.double1, 25.0);
  EXPECT_EQ(system.double2, 25.0);
  EXPECT_EQ(system.getNextSectionNumber(), 1);
  EXPECT_EQ(system.toListCtrl(), L"");
  EXPECT_EQ(system.getRootConnector(), ConnectorID());
  system.name = L"x";
  system.domain = Domain::Piping;
  system.addBaseConnector(ConnectorID(7, 1, 0));
  // Adding the same base connector twice keeps a single entry.
  system.addBaseConnector(ConnectorID(7, 1, 0));
  EXPECT_EQ(system.getBaseConnectors().size(), 1u);
  system.double1 = 3;
  system.clear();
  EXPECT_EQ(system.name, L"");
  EXPECT_EQ(system.domain, Domain::Undefined);
  EXPECT_TRUE(system.getBaseConnectors().empty());
  EXPECT_EQ(system.double1, 3.0);
  EXPECT_EQ(system.model, 7);
}

// The walk yields three chains: the trunk from 1:0 to the tee's 3:0, and one branch from each of
// the tee's outlets 3:1 and 3:2. Each chain becomes a section numbered in that order.
TEST_F(SupplyAir, ChainsBecomeNumberedSections) {
  ASSERT_TRUE(build());
  ASSERT_EQ(system.getSections().size(), 3u);
  EXPECT_EQ(system.toListCtrl(),
            L"Supply 1 Sections: ((1:0, 2:0, 2:1, 3:0)(3:1, 4:0, 4:1, 5:0)(3:2, 6:0, 6:1, 7:0))");
  EXPECT_EQ(system.getSections()[0].number, 1);
  EXPECT_EQ(system.getSections()[2].number, 3);
  // Only the trunk, whose first identifier is the base 1:0, is marked as starting at the base.
  EXPECT_TRUE(system.getSections()[0].startsAtBase);
  EXPECT_FALSE(system.getSections()[1].startsAtBase);
  EXPECT_EQ(system.getSections()[0].profileType, ProfileType::Round);
  EXPECT_EQ(system.getSections()[0].dimension1, 100.0);
  int number = 0;
  EXPECT_TRUE(system.findConnector(host.id(6, 1), &number));
  EXPECT_EQ(number, 3);
  // Membership is checked by element and not by connector: 4:7 never appears in a chain but still
  // counts, because element 4 is a member.
  EXPECT_TRUE(system.isAMember(host.id(4, 7)));
  EXPECT_FALSE(system.isAMember(host.id(8, 0)));
  EXPECT_TRUE(system.isBaseMember(host.id(1, 3)));
  EXPECT_EQ(system.getAllMemberItems(), (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
  // The exclusive members are all the member elements without 1, the base element.
  EXPECT_EQ(system.getExclusiveMemberItems(), (std::set<int>{2, 3, 4, 5, 6, 7}));
  // Rebuilding starts numbering where it left off; clear starts again at 1.
  ASSERT_TRUE(build());
  // The first build used numbers 1 to 3, so the rebuilt trunk gets 4.
  EXPECT_EQ(system.getSections()[0].number, 4);
  system.clear();
  EXPECT_EQ(system.getNextSectionNumber(), 1);
}

// The root is the base connector, and the leaves are the ends of the two branch sections.
TEST_F(SupplyAir, RootLeavesEndMembersAndOpenConnectors) {
  ASSERT_TRUE(build());
  EXPECT_EQ(system.getRootConnector(), host.id(1, 0));
  auto found = leaves();  // in the order of the tee's connector identifiers
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<ConnectorID>{host.id(5, 0), host.id(7, 0)}));
  EXPECT_EQ(system.getEndMemberItems(), (std::set<ConnectorID>{host.id(5, 0), host.id(7, 0)}));
  EXPECT_TRUE(system.getOpenedConnectors().empty());

  // The terminal 7 is removed: the duct end 6:1 becomes an open leaf, seen at once although the
  // time stamp has not moved on.
  host.disconnect(host.id(6, 1));
  // The network is changed first and the system is rebuilt afterwards, so the cached end members
  // and open connectors must be recomputed even though they were filled earlier.
  host.equipment.erase(7);
  host.lists.erase(7);
  ASSERT_TRUE(build());
  EXPECT_EQ(system.getEndMemberItems(), (std::set<ConnectorID>{host.id(5, 0)}));
  EXPECT_EQ(system.getOpenedConnectors(), (std::set<ConnectorID>{host.id(6, 1)}));
}

// Inserting only the trunk chain replaces all three sections. The clock is then set back to the
// old stamp, so any cache keyed only on the time would still show the old branches.
TEST_F(SupplyAir, CachesFollowEveryChangeWithinTheSameSecond) {
  ASSERT_TRUE(build());
  EXPECT_EQ(system.getEndMemberItems().size(), 2u);
  const auto stamp = system.time.seconds;
  system.insertChains({chainOf(host, {{1, 0}, {2, 0}, {2, 1}, {3, 0}})}, helper);
  system.time.seconds = stamp;  // a change within the same second
  // After the rebuild the only leaf is the tee's 3:0, and it is not an end member.
  EXPECT_TRUE(system.getEndMemberItems().empty());
  EXPECT_EQ(system.getOpenedConnectors().size(), 0u);
  EXPECT_EQ(leaves(), (std::vector<ConnectorID>{host.id(3, 0)}));
}

// The system was built against the fixture host. It is now queried with an empty host installed
// and the list hook removed.
TEST_F(SupplyAir, WithoutRootNothingIsWalked) {
  ASSERT_TRUE(build());
  ReferenceHost other;
  ReferenceHost::Scope none(other);
  // Without the hook the root cannot be resolved, so it comes back empty, and the leaf walk,
  // having no start, finds nothing.
  StaticFunctions::_fnLoadConnectorElementList = nullptr;
  EXPECT_EQ(system.getRootConnector(), ConnectorID());
  EXPECT_TRUE(leaves().empty());
}

// The extra chain runs from the tee through piping element 8 into exhaust air element 9. The whole
// insert is refused and the existing sections are kept.
TEST_F(SupplyAir, RuleViolationsLeaveSectionsAlone) {
  ASSERT_TRUE(build());
  const auto before = system.toListCtrl();
  addElement(host, 8, 2, Domain::Piping, T::DomesticColdWater);
  addElement(host, 9, 2, Domain::Mechanical, T::ExhaustAir);
  auto chains = walkConnections(host, host.id(1, 0));
  chains.push_back(chainOf(host, {{3, 2}, {8, 0}, {8, 1}, {9, 0}}));
  EXPECT_FALSE(system.insertChains(chains, helper));
  EXPECT_EQ(system.toListCtrl(), before);
  ASSERT_EQ(helper.errors.errorCount(), 3u);  // 3:2 is on a fitting and not checked
  // The first domain error pairs 8:0 with the base connector 1:0.
  EXPECT_EQ(helper.errors.getEntries()[0].getText(), L"Mechanical <-> Piping");
  EXPECT_EQ(helper.errors.getEntries()[0].getConnectors(),
            (std::vector<ConnectorID>{host.id(1, 0), host.id(8, 0)}));
  EXPECT_EQ(helper.errors.getEntries()[1].getText(), L"Mechanical <-> Piping");
  EXPECT_EQ(helper.errors.getEntries()[2].getText(), L"Supply Air <-> Exhaust Air");
  // A later call with an old error in the record still builds: only new errors count.
  EXPECT_TRUE(build());
}

// The third chain repeats connectors that are already held by the first section.
TEST_F(SupplyAir, OverlappingChainsMergeIntoTheFirstSection) {
  const std::vector<ConnectorIDChain> chains{chainOf(host, {{1, 0}, {2, 0}, {2, 1}}),
                                             chainOf(host, {{2, 1}, {3, 0}}),
                                             chainOf(host, {{2, 0}, {1, 0}, {2, 1}, {3, 0}})};
  EXPECT_FALSE(system.insertChains(chains, helper));
  // The third chain holds 1:0, the first identifier of section 1: that section takes it.
  EXPECT_EQ(system.toListCtrl(), L"Supply 1 Sections: ((2:0, 1:0, 2:1, 3:0)(2:1, 3:0))");
  // The merged section keeps its number 1 and does not take a new one.
  EXPECT_EQ(system.getSections()[0].number, 1);
}

// Each malformed input is fed in turn to the same system. Whatever insertChains returns, no
// section may end up empty, and the leaf and end-member queries must still run.
TEST_F(SupplyAir, BadChainsNeverCorruptTheSystem) {
  ConnectorIDChain inconsistent = chainOf(host, {{1, 0}, {2, 0}});
  inconsistent.push_back(host.id(2, 0));  // repeated, behind the map's back
  ConnectorIDChain unknown = chainOf(host, {{40, 0}, {41, 0}});
  // The cases are, in order: no chains, one empty chain, a chain with a repeated entry, a chain
  // over elements the host lacks, and a one-connector chain followed by an empty chain.
  const std::vector<std::vector<ConnectorIDChain>> cases{
      {}, {ConnectorIDChain()}, {inconsistent}, {unknown}, {chainOf(host, {{1, 0}}), ConnectorIDChain()}};
  for (const auto& chains : cases) {
    system.insertChains(chains, helper);
    for (const auto& section : system.getSections()) EXPECT_FALSE(section.ids.empty());
    leaves();
    system.getEndMemberItems();
  }
  EXPECT_FALSE(system.insertChains({unknown}, helper));  // the first element's list is not held
  EXPECT_TRUE(system.getSections().empty());
}

// There are 100000 sections, each leading into the next, so a leaf walk that used one nested call
// per section would go 100000 calls deep.
TEST(SystemLeaves, DeepChainOfSectionsDoesNotOverflowTheStack) {
  ReferenceHost host;
  ReferenceHost::Scope installed(host);
  const int ducts = 100000;
  straightRun(host, 1, ducts);
  // One section per duct, each ending at the next duct, where the next section begins.
  std::vector<ConnectorIDChain> chains;
  chains.push_back(chainOf(host, {{1, 0}, {2, 0}}));
  // For e = 2, the chain is 2:1 to 3:0. The last chain, for e = 100000, ends at 100001:0.
  for (int e = 2; e <= ducts; ++e) chains.push_back(chainOf(host, {{e, 1}, {e + 1, 0}}));
  System system(1);
  system.domain = Domain::Mechanical;
  system.addBaseConnector(host.id(1, 0));
  SystemBuildHelper helper;
  helper.add(1, 1);
  // Only element 1 is registered with the helper, yet all 100000 chains are accepted.
  ASSERT_TRUE(system.insertChains(chains, helper));
  ASSERT_EQ(system.getSections().size(), static_cast<std::size_t>(ducts));
  std::vector<ConnectorID> found;
  system.foreach_leafs([&](const ConnectorID& id) { found.push_back(id); });
  // The last section ends at the last duct's connector 0, joined to the duct before it.
  EXPECT_EQ(found, (std::vector<ConnectorID>{host.id(ducts + 1, 0)}));
  EXPECT_EQ(system.getRootConnector(), host.id(1, 0));
  EXPECT_EQ(system.getEndMemberItems(), (std::set<ConnectorID>{host.id(ducts + 1, 0)}));
}

// Elements 3 and 4 are the two ends of an MEP link. The leaf walk crosses the link through the
// host's linkEnds map.
TEST(SystemLeaves, MEPLinkLeadsIntoTheSectionAtItsOtherEnd) {
  ReferenceHost host;
  ReferenceHost::Scope installed(host);
  straightRun(host, 1, 1);                     // 1 -> 2
  addElement(host, 3, 1, Domain::Mechanical, T::SupplyAir);  // the link, near end
  addElement(host, 4, 1, Domain::Mechanical, T::SupplyAir);  // far end
  addElement(host, 5, 2, Domain::Mechanical, T::SupplyAir);
  host.connect(host.id(2, 1), host.id(3, 0));
  host.connect(host.id(4, 0), host.id(5, 0));
  host.mepLinks = {3, 4};
  // Only the direction from 3:0 to 4:0 is entered in the map.
  host.linkEnds[host.id(3, 0)] = host.id(4, 0);
  System system(1);
  system.domain = Domain::Mechanical;
  system.addBaseConnector(host.id(1, 0));
  SystemBuildHelper helper;
  helper.add(1, 1);
  helper.add(1, 4);  // the run beyond the link starts on an element the build has not seen
  ASSERT_TRUE(system.insertChains({chainOf(host, {{1, 0}, {2, 0}, {2, 1}, {3, 0}}),
                                   chainOf(host, {{4, 0}, {5, 0}, {5, 1}})},
                                  helper));
  std::vector<ConnectorID> found;
  system.foreach_leafs([&](const ConnectorID& id) { found.push_back(id); });
  // The walk goes from 3:0 through the link to 4:0, into the second section, and ends at 5:1.
  EXPECT_EQ(found, (std::vector<ConnectorID>{host.id(5, 1)}));
  // Without the other end the link's connector is the leaf.
  host.linkEnds.clear();
  found.clear();
  system.foreach_leafs([&](const ConnectorID& id) { found.push_back(id); });
  EXPECT_EQ(found, (std::vector<ConnectorID>{host.id(3, 0)}));
}

// The walk is done on a second system built from the same chains, because getNext is reachable
// only through Walkable.
TEST_F(SupplyAir, BranchingIterationEntersEverySectionStartingAtTheElement) {
  ASSERT_TRUE(build());
  Walkable walk(1);
  walk.domain = Domain::Mechanical;
  walk.addBaseConnector(host.id(1, 0));
  ASSERT_TRUE(walk.insertChains(walkConnections(host, host.id(1, 0)), helper));
  EXPECT_TRUE(walk.begin() == walk.begin());
  EXPECT_FALSE(walk.begin() == walk.end());
  // An empty system has no sections, so its begin already equals its end.
  EXPECT_TRUE(System(1).begin() == System(1).end());
  auto it = walk.begin();
  std::vector<std::wstring> seen;
  // Inside a section, each step moves one connector along: 1:0 to 2:0 to 2:1, and the third step
  // reaches 3:0.
  for (int step = 0; step < 3; ++step) {
    seen.push_back(static_cast<ConnectorID>(it.getItems().front()).toString());
    it = walk.getNext(it.getItems().front());
  }
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"1:0", L"2:0", L"2:1"}));
  it = walk.getNext(it.getItems().front());  // from 3:0, the end of section 1, into both branches
  ASSERT_EQ(it.getItems().size(), 2u);
  EXPECT_EQ(static_cast<ConnectorID>(it.getItems()[0]), host.id(3, 1));
  EXPECT_EQ(static_cast<ConnectorID>(it.getItems()[1]), host.id(3, 2));
  auto last = it.getItems()[0];
  // Section 2 holds 3:1, 4:0, 4:1 and 5:0, so position 3 is its last entry.
  last.position = 3;  // 5:0, a dead end
  EXPECT_TRUE(walk.getNext(last) == walk.end());
}

// Connector identifiers here are written as model, element and connector. The text form drops the
// model.
TEST(SystemSection, CompareAndText) {
  System::Section section;
  SystemBuildHelper helper;
  ConnectorIDChain chain;
  chain = std::vector<ConnectorID>{{1, 4, 0}, {1, 4, 1}, {1, 7, 0}};
  // Against an empty section, any chain compares as equal but not overlapping.
  EXPECT_TRUE(section.compare(chain, helper).equal);
  EXPECT_FALSE(section.compare(chain, helper).overlap);
  section.set(chain, 2);
  EXPECT_EQ(section.toListCtrl(), L"4:0, 4:1, 7:0");
  auto result = section.compare(chain, helper);
  EXPECT_TRUE(result.equal && result.overlap);
  ConnectorIDChain shifted;
  shifted = std::vector<ConnectorID>{{1, 9, 0}, {1, 4, 0}, {1, 4, 1}, {1, 7, 0}};
  // The shifted chain contains the whole section after an extra first connector, which counts as
  // an overlap but not as equality.
  result = section.compare(shifted, helper);
  EXPECT_FALSE(result.equal);
  EXPECT_TRUE(result.overlap);
  ConnectorIDChain broken = chain;
  broken.push_back({1, 8, 0});
  // The chain extended by 8:0 counts as neither equal nor overlapping.
  result = section.compare(broken, helper);
  EXPECT_FALSE(result.equal || result.overlap);
  int position = 0;
  // A failed search still writes the section's length, 3, to the position argument.
  EXPECT_FALSE(section.findConnector({1, 9, 0}, position));
  EXPECT_EQ(position, 3);
}

// Each row gives two profiles, the first element's sizes, whether sizes are compared, the expected
// rotatability and the expected step. The step is checked only for rows that can rotate.
TEST(SystemRotation, ByProfile) {
  struct Case {
    ProfileType a, b;
    double size1, size2;
    bool compareSizes, rotatable;
    double step;
  };
  // For a 200 by 100 rectangle, comparing sizes turns the quarter step into a half step; a 100 by
  // 100 rectangle keeps the quarter step. Mixed profiles, and the raw values 64 and 7, cannot
  // rotate.
  const Case cases[] = {
      {ProfileType::Round, ProfileType::Round, 1, 1, false, true, 0},
      {ProfileType::Rectangular, ProfileType::Oval, 1, 1, false, false, 0},
      {ProfileType::Square, ProfileType::Square, 1, 1, false, true, 90},
      {ProfileType::Oval, ProfileType::Oval, 1, 1, false, true, 180},
      {ProfileType::Rectangular, ProfileType::Rectangular, 200, 100, false, true, 90},
      {ProfileType::Rectangular, ProfileType::Rectangular, 200, 100, true, true, 180},
      {ProfileType::Rectangular, ProfileType::Rectangular, 100, 100, true, true, 90},
      {static_cast<ProfileType>(64), static_cast<ProfileType>(64), 1, 1, false, false, 0},
      {static_cast<ProfileType>(7), static_cast<ProfileType>(7), 1, 1, false, false, 0},
  };
  for (const Case& c : cases) {
    ConnectorElement a;
    ConnectorElement b;
    a.profileType = c.a;
    b.profileType = c.b;
    a.size1 = c.size1;
    a.size2 = c.size2;
    const auto result = System::isRotatable(a, b, c.compareSizes);
    EXPECT_EQ(result.rotatable, c.rotatable) << static_cast<int>(c.a);
    if (c.rotatable) {
      EXPECT_EQ(result.step, c.step) << static_cast<int>(c.a);
    }
  }
  ConnectorElement round;
  round.profileType = ProfileType::Round;
  // Round gives step 0, which counts as a turn by any angle and not as a quarter turn.
  EXPECT_TRUE(System::isRotatable(round, round, false).isAny());
  EXPECT_FALSE(System::isRotatable(round, round, false).isQuarter());
}

// The kinds of step: a turn by any angle, a quarter or a half circle; none for what cannot turn.
TEST(SystemRotation, KindsOfStep) {
  struct Case {
    System::RotatableResult result;
    bool any, quarter, half;
  };
  // A step of 45 degrees, although rotatable, fits none of the three kinds, and a result that
  // cannot rotate fits none whatever its step.
  const Case cases[] = {
      {{true, 0.0}, true, false, false},     {{true, 90.0}, false, true, false},
      {{true, 180.0}, false, false, true},   {{true, 45.0}, false, false, false},
      {{false, 0.0}, false, false, false},   {{false, 90.0}, false, false, false},
      {{false, 180.0}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result.step);
    EXPECT_EQ(c.result.isAny(), c.any);
    EXPECT_EQ(c.result.isQuarter(), c.quarter);
    EXPECT_EQ(c.result.isHalfCircle(), c.half);
  }
}

}  // namespace
