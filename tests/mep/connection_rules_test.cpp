/*
 * Checks System::isConnectable for domains, system classifications and profile types, the Error
 * entries it appends on failure, ConnectorFilter matching against a connector, and
 * System::fillConnInfo lookups. Each rule takes its two values by pointer, and a null pointer on
 * either side passes without an error. Tests that need display names install a ReferenceHost for
 * their scope; without one an error text holds only the " <-> " joiner.
 */
#include "types/mep/connector_filter.h"
#include "types/mep/system.h"

#include <gtest/gtest.h>

#include "types/mep/reference_host.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::MEP;
using T = SystemTypes::Type;

// Equal domains connect, and so do Electrical and Conduit in either order; every other pair shown
// fails, including Undefined with Mechanical.
TEST(ConnectionRules, Domains) {
  const struct {
    Domain a, b;
    bool passes;
  } cases[] = {
      {Domain::Electrical, Domain::Conduit, true}, {Domain::Conduit, Domain::Electrical, true},
      {Domain::Piping, Domain::Piping, true},       {Domain::Electrical, Domain::Piping, false},
      {Domain::CableTray, Domain::Conduit, false}, {Domain::Conduit, Domain::Piping, false}, {Domain::Undefined, Domain::Mechanical, false},
  };
  for (const auto& c : cases) {
    // No error list is given, so only the result is checked.
    EXPECT_EQ(System::isConnectable(&c.a, &c.b, nullptr), c.passes);
  }
  const Domain piping = Domain::Piping;
  // A missing value on either side passes.
  EXPECT_TRUE(System::isConnectable(&piping, static_cast<const Domain*>(nullptr), nullptr));
  EXPECT_TRUE(System::isConnectable(static_cast<const Domain*>(nullptr), &piping, nullptr));
}

// Global connects to the shown water, supply air and return hydronic types but not to
// FireProtectWet or OtherAir, in either order; Fitting connects on either side; Vent connects to
// Vent but not to Sanitary; Undefined fails.
TEST(ConnectionRules, Classifications) {
  const struct {
    T a, b;
    bool passes;
  } cases[] = {
      {T::Global, T::DomesticColdWater, true}, {T::DomesticHotWater, T::Global, true},
      {T::Global, T::SupplyAir, true},         {T::Global, T::ReturnHydronic, true},
      {T::Global, T::FireProtectWet, false},   {T::Global, T::OtherAir, false},
      {T::Fitting, T::FireProtectWet, true},   {T::Storm, T::Fitting, true},
      {T::Vent, T::Vent, true},                {T::Vent, T::Sanitary, false},
      {T::Undefined, T::SupplyAir, false},     {T::OtherAir, T::Global, false},
  };
  for (const auto& c : cases) {
    // The integer casts make a failing pair readable in the output.
    EXPECT_EQ(System::isConnectable(&c.a, &c.b, nullptr), c.passes)
        << static_cast<int>(c.a) << " " << static_cast<int>(c.b);
  }
}

// Each failing check appends exactly one Error and a passing check none, so three failures give
// three entries in call order.
TEST(ConnectionRules, FailuresAppendOneErrorWithTheNames) {
  ReferenceHost host;
  // The host supplies display names while this scope lasts.
  ReferenceHost::Scope installed(host);
  Errors errors;
  const Domain electrical = Domain::Electrical, piping = Domain::Piping;
  EXPECT_FALSE(System::isConnectable(&electrical, &piping, &errors));
  const T global = T::Global, wet = T::FireProtectWet;
  EXPECT_FALSE(System::isConnectable(&global, &wet, &errors));
  const ProfileType round = ProfileType::Round, oval = ProfileType::Oval;
  EXPECT_FALSE(System::isConnectable(&round, &oval, &errors));
  EXPECT_TRUE(System::isConnectable(&round, &round, &errors));

  ASSERT_EQ(errors.getEntries().size(), 3u);
  const Error& domain = errors.getEntries()[0];
  EXPECT_EQ(domain.getKind(), Error::DomainMismatch);
  EXPECT_EQ(domain.getSeverity(), 0);
  EXPECT_EQ(domain.getText(), L"Electrical <-> Piping");
  // The key is "010" followed by the text.
  EXPECT_EQ(domain.getKey(), L"010Electrical <-> Piping");
  EXPECT_TRUE(domain.getConnectors().empty());
  EXPECT_EQ(errors.getEntries()[1].getText(), L"Global <-> Fire Protect Wet");
  EXPECT_EQ(errors.getEntries()[1].getKind(), Error::SystemTypeMismatch);
  EXPECT_EQ(errors.getEntries()[2].getText(), L"Round <-> Oval");
  EXPECT_EQ(errors.getEntries()[2].getKind(), Error::ProfileMismatch);
}

TEST(ConnectionRules, WithoutNameHooksTheTextHoldsOnlyTheJoiner) {
  Errors errors;
  const Domain electrical = Domain::Electrical, piping = Domain::Piping;
  EXPECT_FALSE(System::isConnectable(&electrical, &piping, &errors));
  // No host is installed, so both names are empty.
  EXPECT_EQ(errors.getEntries().at(0).getText(), L" <-> ");
}

// An unset criterion (Undefined, None or boost::none) accepts anything, and every set one must
// hold. Domain and classification follow the connection rules, so an Electrical filter accepts a
// Conduit connector and Global or Fitting accept DomesticColdWater; the profile must be equal, and
// connectionState 1 counts as connected.
TEST(ConnectorFilter, SetCriteriaMustAllHold) {
  ConnectorElement c;
  c.params.domain = Domain::Conduit;
  c.params.systemType = T::DomesticColdWater;
  c.profileType = ProfileType::Rectangular;
  c.params.connectionState = 1;

  ConnectorFilter any;
  // A default filter sets no criterion and matches.
  EXPECT_TRUE(any == c);

  const struct {
    Domain domain;
    T type;
    ProfileType profile;
    boost::optional<bool> connected;
    bool matches;
  } cases[] = {
      {Domain::Electrical, T::Undefined, ProfileType::None, boost::none, true},  // Electrical takes Conduit
      {Domain::Piping, T::Undefined, ProfileType::None, boost::none, false},
      {Domain::Undefined, T::Global, ProfileType::None, boost::none, true},
      {Domain::Undefined, T::Fitting, ProfileType::None, boost::none, true},
      {Domain::Undefined, T::Vent, ProfileType::None, boost::none, false},
      {Domain::Undefined, T::Undefined, ProfileType::Rectangular, boost::none, true},
      {Domain::Undefined, T::Undefined, ProfileType::Round, boost::none, false},
      {Domain::Undefined, T::Undefined, ProfileType::None, true, true},
      {Domain::Undefined, T::Undefined, ProfileType::None, false, false},
      {Domain::Conduit, T::DomesticColdWater, ProfileType::Rectangular, true, true},
  };
  for (const auto& f : cases) {
    ConnectorFilter filter;
    filter.domain = f.domain;
    filter.systemType = f.type;
    filter.profileType = f.profile;
    filter.connected = f.connected;
    filter.reserved = 77;  // never part of matching
    EXPECT_EQ(filter == c, f.matches) << static_cast<int>(f.domain) << " " << static_cast<int>(f.type);
  }
  // A connectionState of -1 counts as not connected, so a filter asking for false matches.
  c.params.connectionState = -1;
  ConnectorFilter open;
  open.connected = false;
  EXPECT_TRUE(open == c);
}

}  // namespace

namespace {

// A missing classification or profile on either side passes and appends no error.
TEST(ConnectionRules, MissingValuesPassWithoutErrors) {
  Errors errors;
  const T vent = T::Vent;
  const ProfileType oval = ProfileType::Oval;
  EXPECT_TRUE(System::isConnectable(&vent, static_cast<const T*>(nullptr), &errors));
  EXPECT_TRUE(System::isConnectable(static_cast<const T*>(nullptr), &vent, &errors));
  EXPECT_TRUE(System::isConnectable(&oval, static_cast<const ProfileType*>(nullptr), &errors));
  EXPECT_TRUE(System::isConnectable(static_cast<const ProfileType*>(nullptr), &oval, &errors));
  EXPECT_TRUE(errors.getEntries().empty());
}

// Domain, then classification, then profile: the first rule that fails is the only one reported.
TEST(ConnectionRules, CombinedChecksStopAtTheFirstFailure) {
  // Side A is Mechanical, SupplyAir, Round, with In on both sides. Piping fails on the domain;
  // Mechanical with Vent fails on the classification, though Oval would fail too; SupplyAir with
  // Oval fails on the profile; Fitting with Round passes.
  const struct {
    Domain domainB;
    T typeB;
    ProfileType profileB;
    int kind;  // 0: passes
  } cases[] = {
      {Domain::Piping, T::Vent, ProfileType::Oval, Error::DomainMismatch},
      {Domain::Mechanical, T::Vent, ProfileType::Oval, Error::SystemTypeMismatch},
      {Domain::Mechanical, T::SupplyAir, ProfileType::Oval, Error::ProfileMismatch},
      {Domain::Mechanical, T::Fitting, ProfileType::Round, 0},
  };
  const Domain domainA = Domain::Mechanical;
  const T typeA = T::SupplyAir;
  const ProfileType profileA = ProfileType::Round;
  const Direction in = Direction::In;
  for (const auto& c : cases) {
    Errors errors;
    EXPECT_EQ(System::isConnectable(&domainA, &c.domainB, &typeA, &c.typeB, &in, &in, &errors, &profileA,
                                    &c.profileB),
              c.kind == 0);
    // Only the first failing rule is reported, even where later ones would fail too.
    ASSERT_EQ(errors.getEntries().size(), c.kind == 0 ? 0u : 1u);
    if (c.kind != 0) {
      EXPECT_EQ(errors.getEntries()[0].getKind(), c.kind);
    }

    ConnectorElement a, b;  // connectors weigh domain and classification only
    a.params.domain = domainA;
    a.params.systemType = typeA;
    b.params.domain = c.domainB;
    b.params.systemType = c.typeB;
    Errors connectorErrors;
    // The connector overload ignores profiles, so the profile-only failure passes there.
    EXPECT_EQ(System::isConnectable(a, b, &connectorErrors), c.kind != Error::DomainMismatch &&
                                                                 c.kind != Error::SystemTypeMismatch);
  }
}

// fillConnInfo looks the connector up in the list the host supplies, fills domain, classification
// and direction when found, and otherwise leaves the given values as they were.
TEST(ConnectionRules, ConnectionInfoComesFromTheConnectorsList) {
  ReferenceHost host;
  ReferenceHost::Scope installed(host);
  host.addConnector(4, 2, Domain::Piping, T::Vent, ProfileType::Round, Direction::Out);
  const struct {
    ConnectorID id;
    bool found;
  } cases[] = {
      {host.id(4, 2), true},
      {host.id(4, 3), false},           // no such connector
      {host.id(5, 2), false},           // no such element
      {ConnectorID(2, 4, 2), false},    // another model
  };
  for (const auto& c : cases) {
    Domain domain = Domain::Undefined;
    T type = T::Undefined;
    Direction direction = Direction::None;
    EXPECT_EQ(System::fillConnInfo(c.id, domain, type, direction), c.found);
    EXPECT_EQ(domain, c.found ? Domain::Piping : Domain::Undefined);
    EXPECT_EQ(type, c.found ? T::Vent : T::Undefined);
    EXPECT_EQ(direction, c.found ? Direction::Out : Direction::None);
  }
  // With the list loader cleared, even the connector found above is not found.
  StaticFunctions::_fnLoadConnectorElementList = nullptr;
  Domain domain = Domain::Undefined;
  T type = T::Undefined;
  Direction direction = Direction::None;
  EXPECT_FALSE(System::fillConnInfo(host.id(4, 2), domain, type, direction));
}

}  // namespace
