/*
 * Tests ConnectorElementList, a list keyed by identifier that can hold connectors alongside
 * elements of other kinds. The tests cover lookup by number and by identifier, visiting connectors
 * in identifier order with and without early stop, disconnecting, re-keying, checking
 * compatibility against a second list, and key bytes with deep copies. Each test builds its
 * connectors with connectorAt, which gives every connector the same domain, system type and
 * profile, so only the number and direction vary. Stranger elements are mixed in to show that
 * non-connectors are skipped or left alone.
 */
#include "types/mep/connector_element_list.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace TypesDll;
using namespace TypesDll::MEP;

// Every identifier built here differs from the others only in Data1, and the tests read the value
// of Data1 as the identifier order.
ORBGUID idWithFirstByte(unsigned char first) {
  ORBGUID id;
  id.Data1 = first;
  id.Data4[7] = 1;
  return id;
}

// Adds the connector to the list and also hands back the shared pointer, so a test can change the
// same object after adding it. Domain, system type and profile are fixed, which leaves only
// direction to decide compatibility in the isConnected test.
std::shared_ptr<ConnectorElement> connectorAt(ConnectorElementList& list, unsigned char firstByte, int number,
                                              Direction direction = Direction::Bidirectional) {
  auto c = std::make_shared<ConnectorElement>();
  c->guid = idWithFirstByte(firstByte);
  c->number = number;
  c->direction = direction;
  c->params.domain = Domain::Mechanical;
  c->params.systemType = SystemTypes::Type::SupplyAir;
  c->profileType = ProfileType::Round;
  list.add(c);
  return c;
}

// An element of another record family in a connector list.
class Stranger : public IAMLElement, public UniqueObject {
public:
  explicit Stranger(const ORBGUID& id) { guid = id; }
  void transform(const Transf_base&) override {}
  const ORBGUID& getGUID() const override { return guid; }
};

// Two connectors share number 1, and the one with identifier 2 wins over identifier 9 even though
// it was added later. A number that is missing, including INT_MIN, gives null.
TEST(ConnectorElementList, FindByNumberIsTheFirstInIdentifierOrder) {
  ConnectorElementList list;
  const auto later = connectorAt(list, 9, 1);
  const auto earlier = connectorAt(list, 2, 1);
  connectorAt(list, 5, 2);
  EXPECT_EQ(list.findConnectorBy(1), earlier.get());
  EXPECT_EQ(list.findConnectorBy(2)->getGUID(), idWithFirstByte(5));
  EXPECT_EQ(list.findConnectorBy(3), nullptr);
  EXPECT_EQ(list.findConnectorBy(std::numeric_limits<int>::min()), nullptr);
}

TEST(ConnectorElementList, GetThrowsOutOfRangeForAMissingIdentifier) {
  ConnectorElementList list;
  connectorAt(list, 1, 0);
  // This stranger is stored under identifier 3 but is not a connector, so get must not return it.
  list.add(std::make_shared<Stranger>(idWithFirstByte(3)));
  EXPECT_EQ(list.get(idWithFirstByte(1)).number, 0);
  const ConnectorElementList& constList = list;
  // The const overload is pinned to std::out_of_range, while the non-const call below only has to
  // throw something derived from std::exception.
  EXPECT_THROW(constList.get(idWithFirstByte(2)), std::out_of_range);
  EXPECT_THROW(list.get(idWithFirstByte(2)), std::exception);
  // An element that is not a connector is not found as one either.
  EXPECT_THROW(list.get(idWithFirstByte(3)), std::out_of_range);
}

TEST(ConnectorElementList, VisitsInIdentifierOrderAndStopsWhenAsked) {
  ConnectorElementList list;
  connectorAt(list, 3, 30);
  connectorAt(list, 1, 10);
  // The stranger holds identifier 2 only until the next line adds a connector under the same
  // identifier.
  list.add(std::make_shared<Stranger>(idWithFirstByte(2)));
  connectorAt(list, 2 + 0, 20);  // replaces the stranger under the same identifier
  connectorAt(list, 4, 40);

  std::vector<int> all;
  list.for_each([&](ConnectorElement& c) { all.push_back(c.number); });
  // Insertion order was 30, 10, 20, 40, but the visit follows identifiers 1 to 4.
  EXPECT_EQ(all, (std::vector<int>{10, 20, 30, 40}));

  std::vector<int> constAll;
  list.for_each_const([&](const ConnectorElement& c) { constAll.push_back(c.number); });
  EXPECT_EQ(constAll, all);

  std::vector<int> untilThirty;
  // Returning false stops the walk after the current element, so 30 is still recorded before the
  // walk ends.
  list.for_each_breakable([&](ConnectorElement& c) {
    untilThirty.push_back(c.number);
    return c.number != 30;
  });
  EXPECT_EQ(untilThirty, (std::vector<int>{10, 20, 30}));

  std::vector<int> first;
  list.for_each_const_breakable([&](const ConnectorElement& c) {
    first.push_back(c.number);
    return false;
  });
  EXPECT_EQ(first, (std::vector<int>{10}));

  // Four identifiers, because the stranger was replaced and is no longer in the list.
  EXPECT_EQ(list.getConnectorIDs().size(), 4u);
}

TEST(ConnectorElementList, ElementsOfOtherKindsAreSkipped) {
  ConnectorElementList list;
  list.add(std::make_shared<Stranger>(idWithFirstByte(1)));
  connectorAt(list, 2, 5);
  int visited = 0;
  list.for_each_const([&](const ConnectorElement&) { ++visited; });
  EXPECT_EQ(visited, 1);
  EXPECT_EQ(list.getConnectorIDs(), (std::set<ORBGUID>{idWithFirstByte(2)}));
  // The stranger has no number, so it is not taken for a connector numbered 0.
  EXPECT_EQ(list.findConnectorBy(0), nullptr);
}

// disconnectAll resets only connectors with a positive connectionState, setting the state to 0 and
// the counterpart to -1. The connector with state -2 and the one left at its default state keep
// their counterparts.
TEST(ConnectorElementList, DisconnectAllTouchesOnlyConnectedConnectors) {
  ConnectorElementList list;
  const auto connected = connectorAt(list, 1, 0);
  connected->params.connectionState = 3;
  connected->params.connectedCounterpart = 8;
  const auto negative = connectorAt(list, 2, 1);
  negative->params.connectionState = -2;
  negative->params.connectedCounterpart = 5;
  const auto open = connectorAt(list, 3, 2);
  open->params.connectedCounterpart = 6;

  list.disconnectAll();
  EXPECT_EQ(connected->params.connectionState, 0);
  EXPECT_EQ(connected->params.connectedCounterpart, -1);
  EXPECT_EQ(negative->params.connectionState, -2);
  EXPECT_EQ(negative->params.connectedCounterpart, 5);
  EXPECT_EQ(open->params.connectedCounterpart, 6);
}

TEST(ConnectorElementList, RegenerateConnectorIDsReKeysTheSameObjects) {
  ConnectorElementList list;
  const auto a = connectorAt(list, 1, 0);
  const auto b = connectorAt(list, 2, 1);
  list.add(std::make_shared<Stranger>(idWithFirstByte(7)));

  // The returned map goes from old identifier to new and has entries only for connectors. The
  // pointer checks show that the same objects are now stored under their new keys.
  const std::map<ORBGUID, ORBGUID> renamed = list.RegenerateConnectorIDs();
  ASSERT_EQ(renamed.size(), 2u);
  EXPECT_EQ(renamed.at(idWithFirstByte(1)), a->getGUID());
  EXPECT_EQ(renamed.at(idWithFirstByte(2)), b->getGUID());
  EXPECT_NE(a->getGUID(), idWithFirstByte(1));
  EXPECT_THROW(list.get(idWithFirstByte(1)), std::out_of_range);
  EXPECT_EQ(&list.get(a->getGUID()), a.get());
  EXPECT_EQ(&list.get(b->getGUID()), b.get());
  EXPECT_EQ(list.size(), 3u);  // the stranger stays under its identifier
  std::shared_ptr<IAMLElement> stranger;
  EXPECT_TRUE(list.get(idWithFirstByte(7), stranger));
}

// Connectors are paired in identifier order: mine 1 (In) is tried against theirs 5 (Out) first,
// which is compatible, so those two identifiers are reported.
TEST(ConnectorElementList, IsConnectedReportsTheFirstCompatiblePair) {
  ConnectorElementList mine;
  ConnectorElementList theirs;
  connectorAt(mine, 1, 0, Direction::In);
  connectorAt(mine, 2, 1, Direction::Out);
  connectorAt(theirs, 5, 0, Direction::Out);
  connectorAt(theirs, 6, 1, Direction::In);

  ORBGUID a, b;
  ASSERT_TRUE(mine.isConnected(theirs, &a, &b));
  EXPECT_EQ(a, idWithFirstByte(1));
  EXPECT_EQ(b, idWithFirstByte(5));
  EXPECT_TRUE(mine.isConnected(theirs, nullptr, nullptr));

  // A Square profile on every connector of theirs no longer matches mine's Round profile, so no
  // pair passes and the outputs stay empty.
  theirs.for_each([](ConnectorElement& c) { c.profileType = ProfileType::Square; });
  a = b = ORBGUID();
  EXPECT_FALSE(mine.isConnected(theirs, &a, &b));
  EXPECT_TRUE(a.empty() && b.empty());
  EXPECT_FALSE(mine.isConnected(ConnectorElementList(), nullptr, nullptr));
}

// The key starts empty and updateKey stores the given bytes. deepCopy carries the key over and
// builds new connector objects under the same identifiers, so changing a copied connector leaves
// the original at 4.
TEST(ConnectorElementList, KeyBytesAndDeepCopy) {
  ConnectorElementList list;
  const auto c = connectorAt(list, 1, 4);
  EXPECT_TRUE(list.getKey().empty());
  list.updateKey({1, 2, 3});
  EXPECT_EQ(list.getKey(), (ConnectorElementListKey{1, 2, 3}));

  const auto copy = list.deepCopy();
  EXPECT_EQ(copy->getKey(), list.getKey());
  ConnectorElement& copied = copy->get(c->getGUID());
  EXPECT_NE(&copied, c.get());
  copied.number = 9;
  EXPECT_EQ(c->number, 4);

  list.clearKey();
  EXPECT_TRUE(list.getKey().empty());
}

// Five connectors that all share number 1 are stored side by side, and lookup by number returns
// the one with the smallest identifier.
TEST(ConnectorElementList, RepeatedNumbersAreHarmless) {
  ConnectorElementList list;
  for (unsigned char i = 1; i <= 5; ++i) connectorAt(list, i, 1);
  EXPECT_EQ(list.size(), 5u);
  EXPECT_EQ(list.findConnectorBy(1)->getGUID(), idWithFirstByte(1));
}

}  // namespace
