/*
 * Tests ConnectorElement: whether two connectors may join, judged by direction, domain, system
 * type and, when asked, profile. The tests also cover plane validity from three points, the
 * fallback from radius to size1, what clear resets and keeps, clearing of load classifications,
 * transforming the points, and regenerating the identifier. Probe only widens access to two
 * protected predicates so the tests can call them directly.
 */
#include "types/mep/connector_element.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace TypesDll;
using namespace TypesDll::MEP;

// Opens the protected rules to the tests.
class Probe : public ConnectorElement {
public:
  using ConnectorElement::isConnectionEnabledByDirection;
  using ConnectorElement::isValidPlane;
};

// Sets only the direction and leaves every other field at its default.
Probe withDirection(Direction direction) {
  Probe c;
  c.direction = direction;
  return c;
}

// Each row gives two directions and the expected result. In pairs with Out, Bidirectional pairs
// with In, None and itself, and None pairs only with None or Bidirectional. Two Ins or two Outs
// are refused.
TEST(ConnectorElement, DirectionRuleTable) {
  using D = Direction;
  const struct {
    D a, b;
    bool joined;
  } cases[] = {
      {D::Bidirectional, D::In, true},   {D::In, D::Bidirectional, true},  {D::None, D::Bidirectional, true},
      {D::Bidirectional, D::Bidirectional, true}, {D::In, D::Out, true},   {D::Out, D::In, true},
      {D::None, D::None, true},          {D::In, D::In, false},            {D::Out, D::Out, false},
      {D::None, D::In, false},           {D::In, D::None, false},          {D::None, D::Out, false},
      {D::Out, D::None, false},
  };
  for (const auto& c : cases) {
    // On a failure the pair is printed as integers.
    EXPECT_EQ(withDirection(c.a).isConnectionEnabledByDirection(withDirection(c.b)), c.joined)
        << static_cast<int>(c.a) << " with " << static_cast<int>(c.b);
  }
}

TEST(ConnectorElement, IsConnectionEnabledComparesDomainClassificationAndOptionallyProfile) {
  Probe a = withDirection(Direction::Out);
  a.params.domain = Domain::Mechanical;
  a.params.systemType = SystemTypes::Type::SupplyAir;
  a.profileType = ProfileType::Round;
  // b copies all of a's fields and then takes the opposite direction, In against a's Out.
  Probe b = a;
  b.direction = Direction::In;
  EXPECT_TRUE(a.isConnectionEnabled(b, true));

  // A profile mismatch matters only when the second argument asks for the profile to be compared.
  b.profileType = ProfileType::Rectangular;
  EXPECT_FALSE(a.isConnectionEnabled(b, true));
  EXPECT_TRUE(a.isConnectionEnabled(b, false));

  Probe otherDomain = a;
  otherDomain.direction = Direction::In;
  otherDomain.params.domain = Domain::Piping;
  EXPECT_FALSE(a.isConnectionEnabled(otherDomain, false));

  Probe otherType = a;
  otherType.direction = Direction::In;
  otherType.params.systemType = SystemTypes::Type::ReturnAir;
  EXPECT_FALSE(a.isConnectionEnabled(otherType, false));

  Probe sameDirection = a;
  // Everything matches except that both directions are Out, and that alone refuses the join.
  EXPECT_FALSE(a.isConnectionEnabled(sameDirection, true));
}

// isValidPlane needs the triangle spanned by origin, x and y to have an area strictly above 6e-6.
// For the boundary case, 0.5 × 1 × 1.2e-5 is exactly 6e-6, which is refused. The last case spans
// (0,0,2) and (0,3,2), whose cross product is (-6,0,0), giving an area of 3.
TEST(ConnectorElement, PlaneNeedsATriangleAreaAbove6e6) {
  const struct {
    Point_base origin, x, y;
    bool valid;
  } cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, true},
      {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, false},          // collinear
      {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, false},          // both axis points on the origin
      {{0, 0, 0}, {1, 0, 0}, {1, 1.2e-5, 0}, false},     // area exactly 6e-6
      {{0, 0, 0}, {1, 0, 0}, {1, 1.2000001e-5, 0}, true},  // just above
      {{0, 0, 0}, {0, 0, 2}, {0, 3, 2}, true},
  };
  for (const auto& c : cases) {
    Probe p;
    // initalize sets origin, xAxis and yAxis in that order.
    p.initalize(c.origin, c.x, c.y);
    EXPECT_EQ(p.isValidPlane(), c.valid) << c.y.y;
  }
}

// getRadius returns the explicit radius when one is set and otherwise half of size1, so 100 gives
// 50. Setting radius to any value, even 0, makes it explicit.
TEST(ConnectorElement, RadiusIsExplicitOrHalfOfSize1) {
  ConnectorElement c;
  EXPECT_FALSE(c.hasExplicitRadius());
  EXPECT_EQ(c.getRadius(), 0.0);
  c.size1 = 100;
  EXPECT_EQ(c.getRadius(), 50.0);
  c.radius = 0.0;  // an explicit radius wins even when it is 0
  EXPECT_TRUE(c.hasExplicitRadius());
  EXPECT_EQ(c.getRadius(), 0.0);
  c.radius = 12.5;
  EXPECT_EQ(c.getRadius(), 12.5);
}

// Every field is filled with a non-default value so that clear can be checked field by field.
TEST(ConnectorElement, ClearKeepsRadiusAndNumberAndResetsTheRest) {
  ConnectorElement c;
  c.regenrateGUID();
  c.number = 7;
  c.radius = 3.0;
  c.size1 = 10;
  c.size2 = 20;
  c.profileType = ProfileType::Oval;
  c.direction = Direction::Out;
  c.initalize({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
  c.params.domain = Domain::Piping;
  c.params.systemType = SystemTypes::Type::Vent;
  c.params.connectionState = 2;
  c.params.connectedCounterpart = 4;
  c.params.value64 = 99;
  c.params.text = std::wstring(L"note");
  c.params.piping.flow = 1.5;
  c.params.hvac.lossMethod = 2;
  c.params.electrical.bool3 = true;
  c.params.cableTrayConduit.double2 = 4.0;
  c.params.loadClassification.name = "kept";

  // clear empties the identifier, time, sizes, profile, direction, axes and params, with the
  // counterpart going to -1. It keeps number, radius and the load classification name.
  c.clear();
  EXPECT_TRUE(c.getGUID().empty());
  EXPECT_EQ(c.time.seconds, 0);
  EXPECT_EQ(c.number, 7);
  ASSERT_TRUE(c.radius);
  EXPECT_EQ(*c.radius, 3.0);
  EXPECT_EQ(c.size1, 0.0);
  EXPECT_EQ(c.size2, 0.0);
  EXPECT_EQ(c.profileType, ProfileType::None);
  EXPECT_EQ(c.direction, Direction::None);
  EXPECT_EQ(c.origin, Point_base());
  EXPECT_EQ(c.xAxis, Point_base());
  EXPECT_EQ(c.yAxis, Point_base());
  EXPECT_EQ(c.params.domain, Domain::Undefined);
  EXPECT_EQ(c.params.systemType, SystemTypes::Type::Undefined);
  EXPECT_EQ(c.params.connectionState, 0);
  EXPECT_EQ(c.params.connectedCounterpart, -1);
  EXPECT_EQ(c.params.value64, 0);
  EXPECT_FALSE(c.params.text);
  EXPECT_FALSE(c.params.piping.flow);
  EXPECT_FALSE(c.params.hvac.lossMethod);
  EXPECT_FALSE(c.params.electrical.bool3);
  EXPECT_FALSE(c.params.cableTrayConduit.double2);
  EXPECT_EQ(c.params.loadClassification.name, "kept");  // reset leaves the load classification
}

// Clearing reaches nested members as well: the entity, the demand factor table with its values and
// flag, and param5.
TEST(ConnectorElement, LoadClassificationClearEmptiesTextsListsNumbersAndFlags) {
  ElectricalLoadClassification load;
  load.name = "a";
  load.text9 = "b";
  load.value64 = 1;
  load.value32b = 2;
  load.value64c = 3;
  load.entity.name = "entity";
  load.demandFactor.name = "table";
  load.demandFactor.values.push_back({0.5, 10, 1});
  load.demandFactor.flag = true;
  load.param5.param.name = "p";
  load.param5.param.value64 = 4;
  load.param5.flag5 = true;
  load.clear();
  EXPECT_TRUE(load.name.empty());
  EXPECT_TRUE(load.text9.empty());
  EXPECT_EQ(load.value64, 0);
  EXPECT_EQ(load.value32b, 0);
  EXPECT_EQ(load.value64c, 0);
  EXPECT_TRUE(load.entity.name.empty());
  EXPECT_TRUE(load.demandFactor.name.empty());
  EXPECT_TRUE(load.demandFactor.values.empty());
  EXPECT_FALSE(load.demandFactor.flag);
  EXPECT_TRUE(load.param5.param.name.empty());
  EXPECT_EQ(load.param5.param.value64, 0);
  EXPECT_FALSE(load.param5.flag5);

  ElectricalDemandFactorValue value{1, 2, 3};
  value.clear();
  EXPECT_EQ(value.factor + value.maximum + value.minimum, 0.0);
}

TEST(ConnectorElement, TransformMovesThePointsOnly) {
  ConnectorElement c;
  c.initalize({1, 0, 0}, {2, 0, 0}, {1, 1, 0});
  c.size1 = 10;
  c.radius = 4;
  Transf_base t;  // a quarter turn about Z, then 10 along X
  t.m[0] = 0;
  t.m[1] = -1;
  t.m[4] = 1;
  t.m[5] = 0;
  // With m read as rows of four, m[0], m[1] and m[3] give x' = -y + 10 and m[4], m[5] give y' = x.
  // So the origin (1,0,0) goes to (10,1,0) and the y point (1,1,0) goes to (9,1,0). size1 and
  // radius stay as they were.
  t.m[3] = 10;
  c.transform(t);
  EXPECT_EQ(c.origin, Point_base(10, 1, 0));
  EXPECT_EQ(c.xAxis, Point_base(10, 2, 0));
  EXPECT_EQ(c.yAxis, Point_base(9, 1, 0));
  EXPECT_EQ(c.size1, 10.0);
  EXPECT_EQ(c.getRadius(), 4.0);
}

// Each call to regenrateGUID sets a non-empty identifier and a positive time, and a second call
// produces a different identifier.
TEST(ConnectorElement, RegenerateGivesANewIdentifierAndTime) {
  ConnectorElement c;
  c.regenrateGUID();
  const ORBGUID first = c.getGUID();
  EXPECT_FALSE(first.empty());
  EXPECT_GT(c.time.seconds, 0);
  c.regenrateGUID();
  EXPECT_NE(c.getGUID(), first);
}

}  // namespace
