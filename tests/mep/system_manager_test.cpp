/*
 * Tests SystemManager against a reference host. ManagerFixture installs the host, and each update
 * walks the host's connections into chains, then creates or rebuilds a system from a start
 * connector. The update also assigns member elements back to the host and reports an undo. The
 * manager keeps an index from connectors and elements to systems; the last test checks it against
 * a scan of every system after merges, direct edits, deletions and copies. Other tests cover name
 * generation, the calculation property set, section shapes, connectability between domains and
 * classifications, connector list caching by key, and deep copying.
 */
#include "types/mep/system_manager.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "network_fixture.h"

namespace {

using namespace mep_test;
using T = SystemTypes::Type;

// Each test below gets a fresh host, an installed scope and a manager for model 1.
struct Manager : ManagerFixture {};

// With an empty name, createSystem generates one from the domain, the classification and the
// lowest free number. A given name is used as is, even when another system already has it.
TEST_F(Manager, CreateSystemNamesItAndAttachesTheCalculationSet) {
  std::shared_ptr<System> system;
  ASSERT_TRUE(manager.createSystem(1, Domain::Mechanical, T::SupplyAir, ORBGUID(), L"", system));
  EXPECT_EQ(system->name, L"Mechanical Supply Air 1");
  EXPECT_FALSE(system->guid.empty());
  EXPECT_TRUE(manager.findSystem(system->guid));
  // The new system carries one property set holding one real-valued entry.
  ASSERT_EQ(system->propertySets.sets.size(), 1u);
  const Property::Set& set = system->propertySets.sets.begin()->second;
  EXPECT_EQ(set.name, L"MEPCalculation_Internal");
  EXPECT_EQ(set.type, 5);
  EXPECT_EQ(set.key.size(), 22u);
  ASSERT_EQ(set.infos.size(), 1u);
  EXPECT_EQ(set.infos[0].name, L"RCD");
  EXPECT_EQ(set.infos[0].kind, 2);
  EXPECT_EQ(set.infos[0].value.valueType, L"IfcReal");

  std::shared_ptr<System> second;
  manager.createSystem(1, Domain::Mechanical, T::SupplyAir, ORBGUID(), L"", second);
  EXPECT_EQ(second->name, L"Mechanical Supply Air 2");
  std::shared_ptr<System> named;
  manager.createSystem(1, Domain::Piping, T::Vent, ORBGUID(), L"Mechanical Supply Air 2", named);
  EXPECT_EQ(named->name, L"Mechanical Supply Air 2");
  // The names in use are Mechanical Supply Air 1 and Mechanical Supply Air 2 twice, so the next
  // free number is 3.
  EXPECT_EQ(manager.autoGenerateName(Domain::Mechanical, T::SupplyAir), L"Mechanical Supply Air 3");
  manager.deleteSystem(system->guid);
  // Deleting the first system frees number 1, so generation reuses the lowest gap rather than
  // counting on.
  EXPECT_EQ(manager.autoGenerateName(Domain::Mechanical, T::SupplyAir), L"Mechanical Supply Air 1");
  // Without a domain, the name has no domain prefix.
  EXPECT_EQ(manager.autoGenerateName(Domain::Undefined, T::SupplyAir), L"Supply Air 1");
  EXPECT_EQ(manager.autoGenerateName(Domain::Analytical, T::SupplyAir), L"Analitycal Supply Air 1");
  // Deleting the same identifier a second time answers false.
  EXPECT_FALSE(manager.deleteSystem(system->guid));
  EXPECT_TRUE(manager.isSystemNameExists(L"Mechanical Supply Air 2"));
  // Names are compared whole: a prefix of an existing name does not count.
  EXPECT_FALSE(manager.isSystemNameExists(L"Mechanical Supply Air"));
}

TEST_F(Manager, GeneratedNamesStartWithTheDomainsFixedName) {
  struct Case {
    Domain domain;
    const wchar_t* expected;
  };
  // A domain value outside the named ones gets no prefix, like Undefined.
  const Case cases[] = {
      {Domain::Electrical, L"Electrical Supply Air 1"}, {Domain::Piping, L"Piping Supply Air 1"},
      {Domain::CableTray, L"Cable tray Supply Air 1"},  {Domain::Conduit, L"Conduit Supply Air 1"},
      {static_cast<Domain>(17), L"Supply Air 1"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(manager.autoGenerateName(c.domain, T::SupplyAir), c.expected);
}

// A section takes its profile and sizes from its first connector: both sizes of a rectangle, the
// first size and no second of a round one.
TEST_F(Manager, SectionsTakeTheProfileAndSizesOfTheirFirstConnector) {
  const Domain m = Domain::Mechanical;
  struct Case {
    ProfileType profile;
    double dimension1, dimension2;
  };
  // Each case is a unit with one connector joined to a two-connector duct, all with sizes 400 and
  // 200. Only the round profile drops the second size to 0.
  const Case cases[] = {{ProfileType::Rectangular, 400, 200},
                        {ProfileType::Oval, 400, 200},
                        {ProfileType::Round, 400, 0}};
  int element = 1;
  for (const Case& c : cases) {
    // Each case takes two new element numbers, so the three networks never touch.
    const int unit = element++;
    const int duct = element++;
    host.addConnector(unit, 0, m, T::SupplyAir, c.profile, Direction::Bidirectional, 400, 200);
    host.equipment[unit] = {m};
    for (const int n : {0, 1}) {
      host.addConnector(duct, n, m, T::SupplyAir, c.profile, Direction::Bidirectional, 400, 200);
    }
    host.connect(host.id(unit, 0), host.id(duct, 0));
    const auto system = build(host.id(unit, 0));
    ASSERT_TRUE(system);
    ASSERT_EQ(system->getSections().size(), 1u);
    const System::Section& section = system->getSections().front();
    EXPECT_EQ(section.profileType, c.profile);
    EXPECT_EQ(section.dimension1, c.dimension1);
    EXPECT_EQ(section.dimension2, c.dimension2);
    // The section holds both elements; the unit is a member item even though it is the base
    // equipment.
    EXPECT_EQ(section.getAllMemberItems(), (std::set<int>{unit, duct}));
    std::vector<std::pair<ConnectorID, int>> items;
    // foreach_items visits every identifier of the section together with the section's number, and
    // the first one visited is the unit's connector.
    system->foreach_items(
        [&items](const ConnectorID& id, int number) { items.emplace_back(id, number); });
    ASSERT_EQ(items.size(), section.ids.size());
    EXPECT_EQ(items.front(), std::make_pair(host.id(unit, 0), section.number));
  }
}

TEST_F(Manager, UpdateCreatesTheSystemAndTellsTheHost) {
  supplyAirNetwork(host);
  // A host system type matching the domain and classification exists, so the new system takes its
  // identifier.
  host.systemTypes.push_back({ORBGUID::generate(), "SA", Domain::Mechanical, T::SupplyAir});
  const auto system = build(host.id(1, 0));
  ASSERT_TRUE(system);
  EXPECT_EQ(system->name, L"Mechanical Supply Air 1");
  EXPECT_EQ(system->systemTypeID, host.systemTypes[0].id);
  EXPECT_EQ(system->getBaseConnectors(), (std::vector<ConnectorID>{host.id(1, 0)}));
  // The tee splits the network into three sections: unit to tee, tee to terminal 5, and tee to
  // terminal 7.
  EXPECT_EQ(system->getSections().size(), 3u);
  // The update reports one undo to the host.
  EXPECT_EQ(host.undoReports, 1);
  for (int e = 2; e <= 7; ++e) EXPECT_EQ(host.systemOfElement[e], system->guid) << e;
  EXPECT_EQ(host.systemOfElement.count(1), 0u);  // the base element is not an exclusive member

  std::shared_ptr<System> found;
  ASSERT_TRUE(manager.findSystemByConnector(host.id(6, 1), found));
  EXPECT_EQ(found, system);
  // The base connector counts as membership by connector. 6:5, a connector number that element 6
  // does not have, does not.
  EXPECT_TRUE(manager.isMemberOfAnySystemByConnector(host.id(1, 0)));
  EXPECT_FALSE(manager.isMemberOfAnySystemByConnector(host.id(6, 5)));
  std::set<ORBGUID> ids;
  // findSystemsByID matches by element, so the unknown connector number of element 6 still finds
  // the system.
  EXPECT_TRUE(manager.findSystemsByID(host.id(6, 5), ids));
  EXPECT_EQ(ids, (std::set<ORBGUID>{system->guid}));
  ORBGUID parent;
  // 1:0 is the base connector, so it is the parent of the system.
  EXPECT_TRUE(manager.isParentOfASystem(host.id(1, 0), parent));
  EXPECT_EQ(parent, system->guid);
  // By element, 1:3 names the base element. With a type filter holding the system's own identifier
  // rather than a system type, nothing matches.
  EXPECT_TRUE(manager.isParentElementOfAnySystems(host.id(1, 3), nullptr, ids));
  EXPECT_FALSE(manager.isParentElementOfAnySystems(host.id(1, 3), &parent, ids));
  // No other system ends at element 1, so the system has no parent.
  EXPECT_FALSE(manager.hasParentSystem(system->guid, parent));

  // Cutting off the second branch: the rebuild keeps the system and gives 6 and 7 back.
  host.disconnect(host.id(3, 2));
  const auto again = build(host.id(1, 0));
  // The rebuild reuses the same object, and the manager still holds one system.
  EXPECT_EQ(again, system);
  EXPECT_EQ(manager.size(), 1u);
  // Element 6 no longer carries the system's identifier, while 4, still reached from the tee,
  // keeps it.
  EXPECT_EQ(host.systemOfElement[6], ORBGUID());
  EXPECT_EQ(host.systemOfElement[4], system->guid);
  EXPECT_FALSE(manager.isMemberOfAnySystemByConnector(host.id(6, 0)));
}

TEST_F(Manager, TwoSystemsMergeIntoTheStartConnectorsSystem) {
  straightRun(host, 1, 2);   // 1 -> 2 -> 3
  straightRun(host, 10, 2);  // 10 -> 11 -> 12
  const auto a = build(host.id(1, 0));
  const auto b = build(host.id(10, 0));
  ASSERT_NE(a, b);
  const ORBGUID bId = b->guid;
  EXPECT_EQ(b->name, L"Mechanical Supply Air 2");
  // Joining the free ends of the two runs makes one network, reachable from both units.
  host.connect(host.id(3, 1), host.id(12, 1));
  const auto merged = build(host.id(1, 0));  // both qualify: the start connector's system stays
  EXPECT_EQ(merged, a);
  // Only a remains in the manager.
  EXPECT_EQ(systemIds(), (std::set<ORBGUID>{a->guid}));
  EXPECT_NE(b->guid, bId);  // the merged system got a new identity
  for (int e : {2, 3, 11, 12}) EXPECT_EQ(host.systemOfElement[e], a->guid) << e;
  EXPECT_EQ(host.systemOfElement[10], a->guid);  // 10 is no base connector of a
  std::shared_ptr<System> owner;
  // The connector index now sends element 11, formerly in b, to a.
  ASSERT_TRUE(manager.findSystemByConnector(host.id(11, 0), owner));
  EXPECT_EQ(owner, a);
}

TEST_F(Manager, ThreeSystemsMergeIntoOne) {
  straightRun(host, 1, 1);   // 1 -> 2
  straightRun(host, 10, 1);  // 10 -> 11
  // The loose duct has no equipment, so its system c starts with no base connector.
  addElement(host, 20, 2, Domain::Mechanical, T::SupplyAir);  // a loose duct, no equipment
  const auto a = build(host.id(1, 0));
  const auto b = build(host.id(10, 0));
  const auto c = build(host.id(20, 0));
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->getBaseConnectors().empty());
  EXPECT_EQ(manager.size(), 3u);
  // Fitting 30 joins the free ends of c, a and b. It is registered as a fitting, so sections meet
  // at it.
  addElement(host, 30, 3, Domain::Mechanical, T::Fitting);
  host.fittings.insert(30);
  host.connect(host.id(20, 1), host.id(30, 0));
  host.connect(host.id(30, 1), host.id(2, 1));
  host.connect(host.id(30, 2), host.id(11, 1));
  // a and b both have equipment at their base: the start connector's system a stays.
  const ORBGUID bId = b->guid;
  const ORBGUID cId = c->guid;
  const auto kept = build(host.id(1, 0));
  EXPECT_EQ(kept, a);
  EXPECT_EQ(systemIds(), (std::set<ORBGUID>{a->guid}));
  EXPECT_NE(b->guid, bId);
  EXPECT_NE(c->guid, cId);
  // Three sections result, meeting at the fitting.
  EXPECT_EQ(a->getSections().size(), 3u);
  // Every element listed now carries a's identifier, including 10, b's equipment, which is not a
  // base of a.
  for (int e : {2, 10, 11, 20, 30}) EXPECT_EQ(host.systemOfElement[e], a->guid) << e;
}

TEST_F(Manager, MergeKeepsTheOnlySystemWithEquipmentAtItsBase) {
  straightRun(host, 1, 1);                                    // 1 -> 2
  addElement(host, 20, 2, Domain::Mechanical, T::SupplyAir);  // a loose duct
  const auto a = build(host.id(1, 0));
  const auto c = build(host.id(20, 0));
  ASSERT_NE(a, c);
  host.connect(host.id(2, 1), host.id(20, 1));
  // Started at the loose duct's connector, but a alone has equipment at its base.
  std::shared_ptr<System> kept;
  // Start and walk differ here: the chains come from a walk at 1:0, while the start is 20:0. a
  // keeps its identity because only a has equipment at its base.
  ASSERT_TRUE(manager.updateSystem(1, Domain::Mechanical, host.id(20, 0), walkConnections(host, host.id(1, 0)),
                                   kept, nullptr));
  EXPECT_EQ(kept, a);
  EXPECT_EQ(systemIds(), (std::set<ORBGUID>{a->guid}));
  // The listing shows one section in walk order: through duct 2, into the loose duct at 20:1 and
  // out at 20:0.
  EXPECT_EQ(a->toListCtrl(), L"Mechanical Supply Air 1 Sections: ((1:0, 2:0, 2:1, 20:1, 20:0))");
}

TEST_F(Manager, BaseConnectorWithoutPlanViewIsReplacedByAnEndMember) {
  supplyAirNetwork(host);
  const auto system = build(host.id(1, 0));
  // Element 1 loses its plan view, so its connector can no longer serve as a base.
  host.without2D.insert(1);
  std::shared_ptr<System> out;
  ASSERT_TRUE(update(host.id(5, 0), out));
  EXPECT_EQ(out, system);
  // The start of the request, 5:0, an end member, becomes the only base connector and the root.
  EXPECT_EQ(system->getBaseConnectors(), (std::vector<ConnectorID>{host.id(5, 0)}));
  EXPECT_EQ(system->getRootConnector(), host.id(5, 0));

  // No end member qualifies: the base connectors are emptied and nothing is rebuilt.
  host.without2D = {1, 5, 7};
  // The listing is taken first so the test can show the sections stay as they were.
  const auto before = system->toListCtrl();
  ASSERT_TRUE(update(host.id(7, 0), out));
  EXPECT_EQ(system->toListCtrl(), before);
  EXPECT_TRUE(system->getBaseConnectors().empty());
}

TEST_F(Manager, RefreshByIdentifierAsksTheHost) {
  supplyAirNetwork(host);
  const auto system = build(host.id(1, 0));
  // An unknown identifier answers false and sends the host no request.
  EXPECT_FALSE(manager.updateSystem(ORBGUID::generate()));
  EXPECT_TRUE(manager.updateSystem(system->guid));
  ASSERT_EQ(host.updateRequests.size(), 1u);
  // A refresh asks the host to update from 1:0, the base connector, with the flag true.
  EXPECT_EQ(host.updateRequests[0], std::make_pair(host.id(1, 0), true));
  // Without lists for elements 1 and 2, the request goes out for element 3 with connector number
  // -1 and the flag false.
  host.lists.erase(1);
  host.lists.erase(2);
  EXPECT_TRUE(manager.updateSystem(system->guid));
  EXPECT_EQ(host.updateRequests[1], std::make_pair(ConnectorID(1, 3, -1), false));
  // With no lists at all, the refresh still answers true, but the system is removed from the
  // manager.
  host.lists.clear();
  EXPECT_TRUE(manager.updateSystem(system->guid));
  EXPECT_FALSE(manager.findSystem(system->guid));
}

TEST_F(Manager, FailedBuildLeavesNoSystemAndKeepsTheErrors) {
  straightRun(host, 1, 1);
  // A piping element joined to the mechanical duct makes the build fail.
  addElement(host, 3, 2, Domain::Piping, T::DomesticColdWater);
  host.connect(host.id(2, 1), host.id(3, 0));
  auto helper = std::make_shared<SystemBuildHelper>();
  std::shared_ptr<System> system;
  EXPECT_FALSE(update(host.id(1, 0), system, helper));
  EXPECT_EQ(manager.size(), 0u);
  // Both errors are kept in the helper the caller passed. The manager holds no system and the host
  // got no assignments.
  EXPECT_EQ(helper->errors.errorCount(), 2u);
  EXPECT_TRUE(host.systemOfElement.empty());
}

TEST_F(Manager, BadInputIsRefused) {
  supplyAirNetwork(host);
  std::shared_ptr<System> system;
  // push_back appends 2:0 after 2:1 without going through the chain's add, which makes the chain
  // inconsistent.
  ConnectorIDChain inconsistent = chainOf(host, {{2, 0}, {2, 1}});
  inconsistent.push_back(host.id(2, 0));
  // The rejected inputs: no chains, one empty chain, the inconsistent chain, a chain of elements
  // the host does not hold, and the same connector in two chains.
  const std::vector<ConnectorIDChains> cases{
      chainsOf({}), chainsOf({ConnectorIDChain()}), chainsOf({inconsistent}),
      chainsOf({chainOf(host, {{40, 0}, {41, 1}})}), chainsOf({chainOf(host, {{2, 0}}), chainOf(host, {{2, 0}})})};
  for (const auto& chains : cases) {
    EXPECT_FALSE(manager.updateSystem(1, Domain::Mechanical, ConnectorID(), chains, system, nullptr));
    // Each input is refused both with an invalid start and with a start on an element the host
    // does not hold.
    EXPECT_FALSE(manager.updateSystem(1, Domain::Mechanical, host.id(40, 0), chains, system, nullptr));
  }
  ConnectorIDChains foreign = chainsOf({chainOf(host, {{1, 0}})});
  foreign[0].add(ConnectorID(2, 2, 0), true);  // another model's connector
  // A connector of another model in the chain does not stop the build; one system is created.
  EXPECT_TRUE(manager.updateSystem(1, Domain::Mechanical, host.id(1, 0), foreign, system, nullptr));
  EXPECT_EQ(manager.size(), 1u);
  // With the list-loading hook cleared, the same request that just succeeded now fails.
  StaticFunctions::_fnLoadConnectorElementList = nullptr;
  EXPECT_FALSE(manager.updateSystem(1, Domain::Mechanical, host.id(1, 0), foreign, system, nullptr));
}

TEST_F(Manager, ConnectabilityByDomainAndClassification) {
  using D = Domain;
  struct Case {
    D da;
    T ta;
    D db;
    T tb;
    bool connectable;
    std::wstring text;
  };
  // Electrical and Conduit connect, but Electrical and Piping do not. Within Piping, Global joins
  // DomesticColdWater but not FireProtectWet, and a Fitting joins FireProtectWet. A refused pair
  // records one error whose text names both sides around <->.
  const Case cases[] = {
      {D::Electrical, T::PowerCircuit, D::Conduit, T::PowerCircuit, true, L""},
      {D::Electrical, T::PowerCircuit, D::Piping, T::PowerCircuit, false, L"Electrical <-> Piping"},
      {D::Piping, T::Global, D::Piping, T::DomesticColdWater, true, L""},
      {D::Piping, T::Global, D::Piping, T::FireProtectWet, false, L"Global <-> Fire Protect Wet"},
      {D::Piping, T::Fitting, D::Piping, T::FireProtectWet, true, L""},
  };
  int element = 1;
  for (const Case& c : cases) {
    host.addConnector(element, 0, c.da, c.ta);
    host.addConnector(element + 1, 0, c.db, c.tb);
    Errors errors;
    EXPECT_EQ(manager.isConnectable(host.id(element, 0), host.id(element + 1, 0), errors), c.connectable);
    if (!c.connectable) {
      ASSERT_EQ(errors.errorCount(), 1u);
      EXPECT_EQ(errors.getEntries()[0].getText(), c.text);
    }
    element += 2;
  }
  Errors errors;
  // A missing connector is refused without adding an error, as the empty entries checked below
  // show.
  EXPECT_FALSE(manager.isConnectable(host.id(1, 0), host.id(1, 9), errors));  // missing connector
  host.fittings = {1, 2};
  EXPECT_TRUE(manager.isConnectable(host.id(1, 0), host.id(2, 0), errors));  // fittings in no system
  EXPECT_TRUE(errors.getEntries().empty());
}

TEST_F(Manager, FittingStandsForItsSystemsBase) {
  supplyAirNetwork(host);
  build(host.id(1, 0));
  host.addConnector(8, 0, Domain::Piping, T::DomesticColdWater);
  Errors errors;
  // The tee belongs to the supply air system, so it is judged by that system's domain, Mechanical,
  // against the piping connector.
  EXPECT_FALSE(manager.isConnectable(host.id(3, 2), host.id(8, 0), errors));
  ASSERT_EQ(errors.errorCount(), 1u);
  EXPECT_EQ(errors.getEntries()[0].getText(), L"Mechanical <-> Piping");
  // The filter for a fitting's connector takes the classification of its system. A connector the
  // host does not hold gives Undefined.
  EXPECT_EQ(manager.generateConnectorFilter(host.id(3, 2)).systemType, T::SupplyAir);
  EXPECT_EQ(manager.generateConnectorFilter(host.id(8, 0)).domain, Domain::Piping);
  EXPECT_EQ(manager.generateConnectorFilter(host.id(9, 0)).domain, Domain::Undefined);
}

TEST_F(Manager, ConnectorListsAreCachedByKeyBytes) {
  const auto connector = host.addConnector(4, 2, Domain::Mechanical, T::SupplyAir);
  const auto list = manager.getConnectorList(4, false);
  ASSERT_TRUE(list);
  auto replacement = std::make_shared<ConnectorElementList>();
  // The replacement copies the loaded list's key bytes, so the cache treats it as current.
  replacement->updateKey(list->getKey());
  manager.setConnectorList(4, replacement);
  EXPECT_EQ(manager.getConnectorList(4, false), replacement);  // same key bytes: the cache answers
  host.touch(4);
  // The reload brings back the very list first loaded, not the replacement.
  EXPECT_EQ(manager.getConnectorList(4, false), list);  // new key bytes: loaded again
  // Another model's identifier, and an element without a list, both give null.
  EXPECT_FALSE(manager.getConnectorList(ConnectorID(2, 4, 0)));
  EXPECT_FALSE(manager.getConnectorList(5, false));

  ConnectorElement copy;
  // getConnectorElement fills a copy; connector 4:1 does not exist.
  EXPECT_TRUE(manager.getConnectorElement(host.id(4, 2), copy));
  EXPECT_EQ(copy.getGUID(), connector->getGUID());
  EXPECT_FALSE(manager.getConnectorElement(host.id(4, 1), copy));
  ConnectorID id;
  // The connector is found by GUID, by its compact string and by its braced string. An empty GUID
  // and text that is no GUID fail.
  ASSERT_TRUE(manager.getConnectorID(4, connector->getGUID(), id));
  EXPECT_EQ(id, host.id(4, 2));
  ASSERT_TRUE(manager.getConnectorID(4, connector->getGUID().ToCompactString(), id));
  EXPECT_TRUE(manager.getConnectorElement(4, GUIDToString(connector->getGUID(), Convert::GUID::Braced), copy));
  EXPECT_FALSE(manager.getConnectorID(4, ORBGUID(), id));
  EXPECT_FALSE(manager.getConnectorElement(4, std::string("nonsense"), copy));
}

TEST_F(Manager, AssignmentCopiesSystemsDeeply) {
  supplyAirNetwork(host);
  const auto system = build(host.id(1, 0));
  SystemManager copy;
  // Assignment copies the model number and every system as a new object with the same listing and
  // property sets. The copy's index points at its own systems.
  copy = manager;
  EXPECT_EQ(copy.getModel(), 1);
  std::shared_ptr<System> copied;
  ASSERT_TRUE(copy.getSystem(system->guid, copied));
  EXPECT_NE(copied, system);
  EXPECT_EQ(copied->toListCtrl(), system->toListCtrl());
  EXPECT_EQ(copied->propertySets.sets.size(), 1u);
  std::shared_ptr<System> owner;
  ASSERT_TRUE(copy.findSystemByConnector(host.id(4, 0), owner));
  EXPECT_EQ(owner, copied);
  const System* constant = nullptr;
  EXPECT_TRUE(copy.getSystem(system->guid, constant));
  EXPECT_FALSE(copy.getSystem(ORBGUID(), constant));
}

TEST(SectionShape, SizesMatchAlsoCrosswise) {
  ConnectorElement reference;
  reference.profileType = ProfileType::Rectangular;
  reference.size1 = 100;
  reference.size2 = 200;
  // A fresh analyser has no reference shape, so nothing matches it.
  ORBMEPNetworkAnalyser analyser;
  ConnectorElement other = reference;
  EXPECT_FALSE(analyser.isSameSectionShape(other));
  analyser.setSectionShape(reference);
  other.size1 = 200;
  other.size2 = 100;
  // Rectangle sizes match when swapped: 200 by 100 against 100 by 200.
  EXPECT_TRUE(analyser.isSameSectionShape(other));
  other.size2 = 150;
  EXPECT_FALSE(analyser.isSameSectionShape(other));
  other.profileType = ProfileType::Oval;
  // The profile must match too, so an oval with matching sizes fails.
  EXPECT_FALSE(analyser.isSameSectionShape(other));
  ConnectorElement round;
  round.profileType = ProfileType::Round;
  round.radius = 50.0;
  analyser.setSectionShape(round);
  ConnectorElement sized = round;
  sized.radius = boost::none;
  // With no radius, a size 1 of 100 matches the reference radius of 50.
  sized.size1 = 100;
  EXPECT_TRUE(analyser.isSameSectionShape(sized));  // radius from size 1
}

// The membership answers of the index against a scan of every system and section, on generated
// networks changed through updates, merges, direct edits, deletions and copies.
TEST_F(Manager, IndexAnswersAsAScanOfEverySystem) {
  // Reference answer by connector: the first system, in foreach order, whose sections or base
  // connectors hold the identifier.
  const auto scanByConnector = [](const SystemManager& m, const ConnectorID& id) {
    ORBGUID hit;
    bool found = false;
    m.foreach([&](std::shared_ptr<System> s) {
      if (found) return;
      int section = 0;
      if (s->findConnector(id, &section) || s->findBaseConnector(id)) {
        hit = s->guid;
        found = true;
      }
    });
    return std::make_pair(found, hit);
  };
  // Reference answer by element: every system that has the element as a member or a base member.
  const auto scanByElement = [](const SystemManager& m, const ConnectorID& id) {
    std::set<ORBGUID> hits;
    m.foreach([&](std::shared_ptr<System> s) {
      if (s->isAMember(id) || s->isBaseMember(id)) hits.insert(s->guid);
    });
    return hits;
  };
  // Checks connectors 0 to 2 of every element from 1 up to elements, inclusive. Called with next,
  // one past the last element, it also checks that an element the host does not hold gives no
  // answers.
  const auto compareAll = [&](const SystemManager& m, int elements) {
    for (int e = 1; e <= elements; ++e) {
      for (int c = 0; c < 3; ++c) {
        const ConnectorID id = host.id(e, c);
        std::shared_ptr<System> system;
        const bool found = m.findSystemByConnector(id, system);
        const auto expected = scanByConnector(m, id);
        ASSERT_EQ(found, expected.first) << e << ":" << c;
        if (found) {
          ASSERT_EQ(system->guid, expected.second) << e << ":" << c;
        }
        std::set<ORBGUID> ids;
        m.findSystemsByID(id, ids);
        ASSERT_EQ(ids, scanByElement(m, id)) << e << ":" << c;
      }
    }
  };

  // A fixed seed keeps the generated runs and joins the same every time.
  std::mt19937 random(14);
  int next = 1;
  std::vector<int> equipment;
  std::vector<ConnectorID> ends;
  // Builds twelve runs of 1 to 6 ducts each; ends holds the free connector of each run's last
  // duct.
  for (int run = 0; run < 12; ++run) {
    equipment.push_back(next);
    const int length = 1 + static_cast<int>(random() % 6);
    next = straightRun(host, next, length);
    ends.push_back(host.id(next - 1, 1));
  }
  for (int e : equipment) build(host.id(e, 0));
  compareAll(manager, next);
  for (int join = 0; join < 5; ++join) {
    const std::size_t a = random() % ends.size();
    const std::size_t b = random() % ends.size();
    // Skips picks of the same end, or of an end already connected, so fewer than five joins may
    // happen.
    if (a == b || host.connections.count(ends[a]) || host.connections.count(ends[b])) continue;
    host.connect(ends[a], ends[b]);
    std::shared_ptr<System> system;
    // Each join is rebuilt from one of its ends, which merges the systems of both runs.
    update(ends[a], system);
    compareAll(manager, next);
  }
  std::vector<std::shared_ptr<System>> all;
  manager.foreach([&](std::shared_ptr<System> s) { all.push_back(s); });
  all.front()->addBaseConnector(host.id(next - 1, 0));  // an edit behind the manager's back
  compareAll(manager, next);
  SystemBuildHelper helper;
  // Inserting no chains into a system, also outside the manager.
  all.back()->insertChains({}, helper);
  compareAll(manager, next);
  // Deletes the system in the middle of the list.
  manager.deleteSystem(all[all.size() / 2]->guid);
  compareAll(manager, next);
  SystemManager copy;
  copy = manager;
  // Clears a system of the original after copying. The copy must answer as before, and the
  // original as its own scan now says.
  all.front()->clear();
  compareAll(copy, next);
  compareAll(manager, next);
}

}  // namespace
