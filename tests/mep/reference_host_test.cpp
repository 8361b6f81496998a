/*
 * Checks ReferenceHost, the in-memory model that answers the library's hook pointers in tests. A
 * Scope installs every hook for one host and restores the previous hooks on exit, so scopes nest.
 * The host keeps, per element, connector lists and keys, plus a two-way connection map, equipment,
 * fittings, links, system types and text tables, and answers each hook from them. Identifiers of
 * another model and elements it does not hold get false, null or empty answers. Requests the
 * library makes, such as system assignments, undo reports and update requests, are recorded for
 * the tests to inspect.
 */
#include "types/mep/reference_host.h"

#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "types/core/message_text.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::MEP;
using T = SystemTypes::Type;

TEST(ReferenceHost, ScopeInstallsAndRestoresEveryHook) {
  // No host is installed before the first Scope, so the hook pointer starts null.
  EXPECT_EQ(StaticFunctions::_fnLoadConnectorElementList, nullptr);
  ReferenceHost outer;
  ReferenceHost inner;
  outer.addConnector(1, 0, Domain::Piping, T::Vent);
  inner.addConnector(2, 0, Domain::Piping, T::Vent);
  std::shared_ptr<ConnectorElementList> list;
  {
    ReferenceHost::Scope first(outer);
    EXPECT_TRUE(StaticFunctions::_fnLoadConnectorElementList(outer.id(1, 0), list));
    {
      // The inner scope replaces every hook. Outer's element 1 is unknown to inner, so its lookup
      // fails.
      ReferenceHost::Scope second(inner);
      EXPECT_FALSE(StaticFunctions::_fnLoadConnectorElementList(outer.id(1, 0), list));
      EXPECT_TRUE(StaticFunctions::_fnLoadConnectorElementList(inner.id(2, 0), list));
    }
    // Leaving the inner scope puts outer's hooks back rather than null.
    EXPECT_TRUE(StaticFunctions::_fnLoadConnectorElementList(outer.id(1, 0), list));
    EXPECT_NE(String::StaticFunctions::_fnfromDlgW, nullptr);
  }
  // After the last scope, every hook listed here is null again: the list, message, fitting,
  // domain-name and text hooks alike.
  EXPECT_EQ(StaticFunctions::_fnLoadConnectorElementList, nullptr);
  EXPECT_EQ(StaticFunctions::_fnShowMessage, nullptr);
  EXPECT_EQ(SystemTypes::_fnIsFitting, nullptr);
  EXPECT_EQ(SystemTypes::_fnGetDomainName, nullptr);
  EXPECT_EQ(String::StaticFunctions::_fnfromMsgW, nullptr);
}

TEST(ReferenceHost, ListsAndKeysFollowTheDocument) {
  ReferenceHost host;
  // Adds element 3, connector 1, rectangular, outward, with sizes 200 and 100. The returned
  // pointer is the object that the loaded list hands back for connector 1.
  const auto c = host.addConnector(3, 1, Domain::Mechanical, T::SupplyAir, ProfileType::Rectangular,
                                   Direction::Out, 200, 100);
  ReferenceHost::Scope installed(host);

  std::shared_ptr<ConnectorElementList> list;
  // Lists are kept per element, so any connector number of element 3, here 0, loads the list that
  // holds connector 1.
  ASSERT_TRUE(StaticFunctions::_fnLoadConnectorElementList(host.id(3, 0), list));
  EXPECT_EQ(list->findConnectorBy(1), c.get());
  EXPECT_FALSE(StaticFunctions::_fnLoadConnectorElementList(ConnectorID(2, 3, 0), list));  // another model
  EXPECT_FALSE(StaticFunctions::_fnLoadConnectorElementList(host.id(4, 0), list));
  // The second load hook takes an element number alone, with no model.
  EXPECT_TRUE(StaticFunctions::_fnLoadConnectorElementList2(3, list));

  ConnectorElementListKey key;
  ASSERT_TRUE(StaticFunctions::_fnLoadConnectorElementListKey(3, key, false));
  EXPECT_EQ(key, list->getKey());
  // A key has 8 slots.
  EXPECT_EQ(key.size(), 8u);
  host.touch(3);
  ConnectorElementListKey changed;
  // touch moves the element's revision on, so the new key differs, and the list loaded before now
  // reports the new key too.
  ASSERT_TRUE(StaticFunctions::_fnLoadConnectorElementListKey(3, changed, true));
  EXPECT_NE(changed, key);
  EXPECT_EQ(changed, list->getKey());
  // Element 4 has no list, so no key is produced.
  EXPECT_FALSE(StaticFunctions::_fnLoadConnectorElementListKey(4, key, false));
}

TEST(ReferenceHost, ConnectAndDisconnect) {
  ReferenceHost host;
  host.addConnector(1, 0, Domain::Mechanical, T::SupplyAir);
  host.addConnector(2, 0, Domain::Mechanical, T::SupplyAir);
  host.addConnector(3, 0, Domain::Mechanical, T::SupplyAir);
  // Connecting to a connector the host does not hold fails.
  EXPECT_FALSE(host.connect(host.id(1, 0), host.id(9, 0)));
  ASSERT_TRUE(host.connect(host.id(1, 0), host.id(2, 0)));
  // A connection sets connectionState to 1 and connectedCounterpart to the other side's element
  // number, here 2. It also records both directions in connections.
  EXPECT_EQ(host.connector(host.id(1, 0))->params.connectionState, 1);
  EXPECT_EQ(host.connector(host.id(1, 0))->params.connectedCounterpart, 2);
  EXPECT_EQ(host.connections.at(host.id(2, 0)), host.id(1, 0));

  ASSERT_TRUE(host.connect(host.id(1, 0), host.id(3, 0)));  // moves the connection
  // The old partner 2:0 is reset to state 0 and counterpart -1, and its map entry is removed. The
  // map keeps two entries, 1:0 and 3:0, each naming the other.
  EXPECT_EQ(host.connector(host.id(2, 0))->params.connectionState, 0);
  EXPECT_EQ(host.connector(host.id(2, 0))->params.connectedCounterpart, -1);
  EXPECT_EQ(host.connections.count(host.id(2, 0)), 0u);
  EXPECT_EQ(host.connections.size(), 2u);

  // Disconnecting either side clears both directions and both states.
  host.disconnect(host.id(3, 0));
  EXPECT_TRUE(host.connections.empty());
  EXPECT_EQ(host.connector(host.id(1, 0))->params.connectionState, 0);
}

TEST(ReferenceHost, AnswersWhatTheLibraryAsks) {
  ReferenceHost host;
  host.addConnector(1, 0, Domain::Mechanical, T::SupplyAir);
  host.addConnector(2, 0, Domain::Mechanical, T::SupplyAir);
  // Element 2 is marked as having no plan view, so the 2D check refuses it. Element 3 is not held
  // and is refused as well.
  host.without2D = {2};
  ReferenceHost::Scope installed(host);

  EXPECT_TRUE(StaticFunctions::_fnIsValidID2D(1, false));
  EXPECT_FALSE(StaticFunctions::_fnIsValidID2D(2, false));
  EXPECT_FALSE(StaticFunctions::_fnIsValidID2D(3, false));
  int index = -1;
  // For element 1 the index comes back as 1.
  EXPECT_TRUE(StaticFunctions::_fnId2DToIndex2D(1, index));
  EXPECT_EQ(index, 1);

  const ORBGUID system = ORBGUID::generate();
  // Assignments are kept only for the host's own model. The call for model + 1 fails, which leaves
  // systemOfElement holding element 1 alone.
  EXPECT_TRUE(StaticFunctions::_fnSetMEPSystemID(host.model, 1, system));
  EXPECT_FALSE(StaticFunctions::_fnSetMEPSystemID(host.model + 1, 2, system));
  EXPECT_EQ(host.systemOfElement, (std::map<int, ORBGUID>{{1, system}}));

  // Each undo report increments a counter.
  StaticFunctions::_fnReportSystemManagerUndo();
  EXPECT_EQ(host.undoReports, 1);

  // The text hooks answer from the host's tables. A number with no entry gives an empty text, and
  // the undefined domain gives an empty name.
  EXPECT_EQ(String::fromDlgW(886, 0), L"Error");
  EXPECT_EQ(String::fromMsgUTF8(1455), "Domains do not match: {0}");
  EXPECT_EQ(String::fromMsg(1), "");
  EXPECT_EQ(SystemTypes::getDomainName(Domain::Undefined), L"");
}

// The topology and system-type hooks answer from the host's data, and nothing for identifiers of
// another model or for what the host does not hold.
TEST(ReferenceHost, AnswersTopologyAndSystemTypeQuestions) {
  ReferenceHost host;
  for (const int element : {1, 2, 3})
    host.addConnector(element, 0, Domain::Mechanical, T::SupplyAir);
  host.addConnector(2, 1, Domain::Mechanical, T::SupplyAir);
  host.equipment[1] = {Domain::Mechanical};
  host.mepLinks = {2};
  // linkEnds maps one end of the link to the other in one direction only, so the walk back from
  // 2:1 fails.
  host.linkEnds[host.id(2, 0)] = host.id(2, 1);
  host.fittings = {3};
  const ORBGUID supply = ORBGUID::generate();
  const ORBGUID exhaust = ORBGUID::generate();
  const ORBGUID water = ORBGUID::generate();
  // Two mechanical types and one piping type, in this order; lookups by classification return the
  // first match.
  host.systemTypes = {{supply, "Supply A", Domain::Mechanical, T::SupplyAir},
                      {exhaust, "Exhaust", Domain::Mechanical, T::ExhaustAir},
                      {water, "Water", Domain::Piping, T::SupplyHydronic}};
  ReferenceHost::Scope installed(host);
  // Builds an identifier in the model after the host's, which every hook here refuses.
  const auto foreign = [&host](int element) { return ConnectorID(host.model + 1, element, 0); };

  // Equipment is held per element together with its domains, so the same element asked about
  // Piping answers false.
  EXPECT_TRUE(StaticFunctions::_fnIsEquipment(host.id(1, 0), Domain::Mechanical));
  EXPECT_FALSE(StaticFunctions::_fnIsEquipment(host.id(1, 0), Domain::Piping));
  EXPECT_FALSE(StaticFunctions::_fnIsEquipment(host.id(2, 0), Domain::Mechanical));
  EXPECT_FALSE(StaticFunctions::_fnIsEquipment(foreign(1), Domain::Mechanical));
  EXPECT_TRUE(StaticFunctions::_fnIsMEPLink(host.id(2, 0)));
  EXPECT_FALSE(StaticFunctions::_fnIsMEPLink(host.id(1, 0)));
  EXPECT_FALSE(StaticFunctions::_fnIsMEPLink(foreign(2)));
  ConnectorID next;
  EXPECT_TRUE(StaticFunctions::_fnGetNextConnectorOnMEP_Link(host.id(2, 0), next, nullptr));
  EXPECT_EQ(next, host.id(2, 1));
  EXPECT_FALSE(StaticFunctions::_fnGetNextConnectorOnMEP_Link(host.id(2, 1), next, nullptr));
  EXPECT_FALSE(StaticFunctions::_fnGetNextConnectorOnMEP_Link(foreign(2), next, nullptr));
  EXPECT_TRUE(SystemTypes::_fnIsFitting(host.id(3, 0), nullptr));
  EXPECT_FALSE(SystemTypes::_fnIsFitting(host.id(1, 0), nullptr));
  EXPECT_FALSE(SystemTypes::_fnIsFitting(foreign(3), nullptr));
  int index = -1;
  EXPECT_FALSE(StaticFunctions::_fnId2DToIndex2D(9, index));
  EXPECT_TRUE(SystemTypes::_fnIsItemExists(1));
  EXPECT_FALSE(SystemTypes::_fnIsItemExists(9));

  // An unknown or empty system type identifier gives an empty name and Undefined. A classification
  // that no entry has gives an empty identifier.
  EXPECT_EQ(SystemTypes::_fnGetGetNameBySystemTypeID(exhaust), "Exhaust");
  EXPECT_EQ(SystemTypes::_fnGetGetNameBySystemTypeID(ORBGUID()), "");
  EXPECT_EQ(SystemTypes::_fnGetSystemTypeBySystemTypeID(water), T::SupplyHydronic);
  EXPECT_EQ(SystemTypes::_fnGetSystemTypeBySystemTypeID(ORBGUID()), T::Undefined);
  EXPECT_EQ(SystemTypes::_fnGetFirstSystemTypeIDByType(T::ExhaustAir), exhaust);
  EXPECT_EQ(SystemTypes::_fnGetFirstSystemTypeIDByType(T::Vent), ORBGUID());
  EXPECT_TRUE(SystemTypes::_fnIsSystemTypeExists(supply));
  EXPECT_FALSE(SystemTypes::_fnIsSystemTypeExists(ORBGUID()));
  using Named = std::set<std::pair<std::string, ORBGUID>>;
  // Lookup by classification also filters by domain. SupplyAir exists only under Mechanical, so
  // Piping gets nothing.
  EXPECT_EQ(SystemTypes::_fnGetSystemTypeWithNamesAndGUIDsByType(Domain::Mechanical, T::SupplyAir),
            (Named{{"Supply A", supply}}));
  EXPECT_TRUE(
      SystemTypes::_fnGetSystemTypeWithNamesAndGUIDsByType(Domain::Piping, T::SupplyAir).empty());
  EXPECT_EQ(SystemTypes::_fnGetSystemTypeWithNamesAndGUIDsByDomain(Domain::Mechanical),
            (Named{{"Supply A", supply}, {"Exhaust", exhaust}}));
  EXPECT_EQ(SystemTypes::_fnGetProfileTypeName(ProfileType::Oval), L"Oval");
  EXPECT_EQ(SystemTypes::_fnGetProfileTypeName(ProfileType::None), L"");
  EXPECT_EQ(String::fromDlg(97, 0), "Warning");

  // Update requests are recorded, and answered for connectors of elements the host holds.
  EXPECT_TRUE(SystemTypes::_fnUpdateSystem(host.id(1, 0), true));
  // Requests are recorded even when refused. The answer is false for an element the host does not
  // hold and for another model, yet all three calls are stored, each with the flag passed.
  EXPECT_FALSE(SystemTypes::_fnUpdateSystem(host.id(9, 0), false));
  EXPECT_FALSE(SystemTypes::_fnUpdateSystem(foreign(1), false));
  EXPECT_EQ(host.updateRequests.size(), 3u);
  EXPECT_TRUE(host.updateRequests.front().second);
}

}  // namespace

namespace {

// What the host holds nothing for: other models, elements without lists, keys never changed.
TEST(ReferenceHost, AnswersNothingForWhatItDoesNotHold) {
  ReferenceHost host;
  host.addConnector(1, 0, Domain::Mechanical, T::SupplyAir);
  ReferenceHost::Scope installed(host);
  std::shared_ptr<ConnectorElementList> list;
  // For an element without a list, the load fails and list stays empty.
  EXPECT_FALSE(StaticFunctions::_fnLoadConnectorElementList2(9, list));
  EXPECT_FALSE(list);
  EXPECT_EQ(host.connector(ConnectorID(host.model + 1, 1, 0)), nullptr);
  EXPECT_EQ(host.connector(host.id(9, 0)), nullptr);
  EXPECT_FALSE(host.connect(host.id(9, 0), host.id(1, 0)));
  EXPECT_TRUE(host.connections.empty());

  // A key of an element never changed holds its number and revision 0; touching an element
  // without list only moves its revision on.
  EXPECT_EQ(host.keyOf(7), (ConnectorElementListKey{7, 0, 0, 0, 0, 0, 0, 0}));
  host.touch(7);
  EXPECT_EQ(host.keyOf(7), (ConnectorElementListKey{7, 0, 0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(host.lists.count(7), 0u);
}

}  // namespace
