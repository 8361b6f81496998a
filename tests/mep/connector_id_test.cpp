/*
 * Tests ConnectorID: how the model, element and connector are packed into one 64-bit key,
 * comparison by that key alone, which ids count as valid, the element:connector text form, and the
 * equipment, fitting and link queries. Those queries answer false with no host installed and take
 * their answers from a ReferenceHost once Scope installs it.
 */
#include "types/mep/connector_id.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "types/mep/reference_host.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::MEP;

// The element fills the low 32 bits, the connector's low 16 bits sit above it, and the model's low
// 16 bits sit at the top. For example, (1, 12, 3) gives 0x0001 | 0x0003 | 0x0000000C. A negative
// element sign-extends over the whole key, so -1 makes every bit 1.
TEST(ConnectorID, KeyLayout) {
  const struct {
    int model, element, connector;
    unsigned long long key;
  } cases[] = {
      {0, 0, 0, 0x0000000000000000ull},
      {1, 12, 3, 0x000100030000000Cull},
      {0, 0, -1, 0x0000FFFF00000000ull},  // the invalid identifier
      {0x12345, 7, 0x1FFFF, 0x2345FFFF00000007ull},  // only the low 16 bits of model and connector
      {0xFFFF, INT_MAX, 0x7FFF, 0xFFFF7FFF7FFFFFFFull},
      {3, -1, 2, 0xFFFFFFFFFFFFFFFFull},  // a negative element is sign-extended over the rest
      {5, INT_MIN, 9, 0xFFFFFFFF80000000ull},
  };
  for (const auto& c : cases) {
    const ConnectorID id(c.model, c.element, c.connector);
    EXPECT_EQ(static_cast<unsigned long long>(id.key), c.key) << c.model << " " << c.element << " " << c.connector;
    EXPECT_EQ(id.key, ConnectorID::makeKey(c.model, c.element, c.connector));
  }
}

TEST(ConnectorID, OrderAndEqualityByKeyAlone) {
  ConnectorID a(1, 2, 3);
  ConnectorID b(1, 2, 3);
  b.reserved = 99;
  EXPECT_EQ(a, b);
  EXPECT_LT(ConnectorID(1, 2, 0), ConnectorID(1, 3, 0));
  // The connector occupies higher bits than the element, so connector 0 with element 9 sorts
  // before connector 1 with element 2.
  EXPECT_LT(ConnectorID(1, 9, 0), ConnectorID(1, 2, 1));  // the connector weighs more than the element
  // Negative elements hide model and connector.
  EXPECT_EQ(ConnectorID(1, -1, 0), ConnectorID(2, -1, 5));
  // Two of these ids share a key, so the set keeps only two.
  std::set<ConnectorID> ids{ConnectorID(1, -1, 0), ConnectorID(2, -1, 5), ConnectorID(1, 1, 0)};
  EXPECT_EQ(ids.size(), 2u);
}

// An element of 0 or a connector of -1 makes an id invalid, whatever the model.
TEST(ConnectorID, DefaultIsInvalidAndValidityNeedsElementAndConnector) {
  const ConnectorID none;
  EXPECT_EQ(none.model, 0);
  EXPECT_EQ(none.element, 0);
  EXPECT_EQ(none.connector, -1);
  EXPECT_EQ(none.reserved, 0);
  EXPECT_FALSE(none.isValid());
  EXPECT_TRUE(ConnectorID(0, 1, 0).isValid());
  EXPECT_FALSE(ConnectorID(0, 0, 0).isValid());
  EXPECT_FALSE(ConnectorID(0, 5, -1).isValid());
}

// The model is left out of the text, and both numbers print in full signed range.
TEST(ConnectorID, TextIsElementColonConnector) {
  EXPECT_EQ(ConnectorID(7, 12, 3).toString(), L"12:3");
  EXPECT_EQ(ConnectorID(1, 5, 0).toString(), L"5:0");
  EXPECT_EQ(ConnectorID().toString(), L"0:-1");
  EXPECT_EQ(ConnectorID(0, INT_MIN, INT_MAX).toString(), L"-2147483648:2147483647");
}

TEST(ConnectorID, HostTestsAreFalseWithoutHooks) {
  const ConnectorID id(1, 3, 0);
  ConnectorID next(1, 9, 9);
  EXPECT_FALSE(id.isEquipment(Domain::Mechanical));
  EXPECT_FALSE(id.isFitting());
  EXPECT_FALSE(id.isMEPLink());
  EXPECT_FALSE(id.getNextMEPLinkConnector(next, nullptr));
  // The failed call leaves next unchanged.
  EXPECT_EQ(next, ConnectorID(1, 9, 9));
}

TEST(ConnectorID, HostTestsAnswerFromTheHost) {
  ReferenceHost host;
  host.addConnector(1, 0, Domain::Mechanical, SystemTypes::Type::SupplyAir);
  host.addConnector(2, 0, Domain::Mechanical, SystemTypes::Type::Fitting);
  host.addConnector(3, 0, Domain::Mechanical, SystemTypes::Type::SupplyAir);
  host.addConnector(3, 1, Domain::Mechanical, SystemTypes::Type::SupplyAir);
  host.equipment[1] = {Domain::Mechanical};
  host.fittings = {2};
  host.mepLinks = {3};
  host.linkEnds[host.id(3, 0)] = host.id(3, 1);
  // The host answers only while installed is alive.
  ReferenceHost::Scope installed(host);

  EXPECT_TRUE(host.id(1, 0).isEquipment(Domain::Mechanical));
  EXPECT_FALSE(host.id(1, 0).isEquipment(Domain::Piping));
  EXPECT_FALSE(ConnectorID(2, 1, 0).isEquipment(Domain::Mechanical));  // another model
  EXPECT_TRUE(host.id(2, 0).isFitting());
  EXPECT_FALSE(host.id(1, 0).isFitting());
  EXPECT_TRUE(host.id(3, 0).isMEPLink());

  ConnectorID next;
  EXPECT_TRUE(host.id(3, 0).getNextMEPLinkConnector(next, nullptr));
  EXPECT_EQ(next, host.id(3, 1));
  EXPECT_FALSE(host.id(3, 1).getNextMEPLinkConnector(next, nullptr));  // the link knows no further end
  // Not on a link: the next-connector hook is not even asked.
  host.linkEnds[host.id(1, 0)] = host.id(3, 0);
  next = ConnectorID();
  EXPECT_FALSE(host.id(1, 0).getNextMEPLinkConnector(next, nullptr));
  EXPECT_EQ(next, ConnectorID());
}

}  // namespace
