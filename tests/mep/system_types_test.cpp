/*
 * Checks the fixed classification tables of SystemTypes and the System wrappers that forward to
 * host hooks. The first group of tests reads the static name, abbreviation, domain and order
 * tables directly and compares them with expected lists. One test queries them from eight threads
 * at once. The last two compare the wrappers with no host installed, where every answer is
 * neutral, against a ReferenceHost whose tables the test fills before constructing its scope.
 */
#include "types/mep/system_types.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "types/mep/reference_host.h"
#include "types/mep/system.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::MEP;
using T = SystemTypes::Type;

// Rows pair each enum value 0..36 with its expected display name and abbreviation; many types
// expect an empty abbreviation rather than a missing entry.
TEST(SystemTypes, NamesAndAbbreviationsOfAll37Types) {
  const struct {
    int value;
    const wchar_t* name;
    const wchar_t* abbreviation;
  } table[] = {
      {0, L"Undefined", L""},           {1, L"Supply Air", L"SA"},
      {2, L"Return Air", L"RA"},        {3, L"Exhaust Air", L"EA"},
      {4, L"Other Air", L"OA"},         {5, L"Data Circuit", L"DC"},
      {6, L"Power Circuit", L"PC"},     {7, L"Supply Hydronic", L"SH"},
      {8, L"Return Hydronic", L"RH"},   {9, L"Telephone", L""},
      {10, L"Security", L""},           {11, L"Fire Alarm", L""},
      {12, L"Nurse Call", L""},         {13, L"Controls", L""},
      {14, L"Communication", L""},      {15, L"Condensate Drain", L""},
      {16, L"Sanitary", L""},           {17, L"Vent", L""},
      {18, L"Storm", L""},              {19, L"Domestic Hot Water", L"HW"},
      {20, L"Domestic Cold Water", L"CW"}, {21, L"Recirculation", L""},
      {22, L"Other Pipe", L""},         {23, L"Fire Protect Wet", L"FPW"},
      {24, L"Fire Protect Dry", L"FPD"}, {25, L"Fire Protect Preaction", L"FPP"},
      {26, L"Fire Protect Other", L"FPO"}, {27, L"Switch Topology", L""},
      {28, L"Fitting", L""},            {29, L"Global", L""},
      {30, L"Power Balanced", L"PB"},   {31, L"Power Unbalanced", L"PU"},
      {32, L"Cable Tray Conduit", L"CTC"}, {33, L"Low Voltage CableTray", L"LVCT"},
      {34, L"High Voltage CableTray", L"HVCT"}, {35, L"Power Cable Tray", L"PCT"},
      {36, L"Telecom Cable Tray", L"TCT"},
  };
  for (const auto& row : table) {
    // Builds the enum from the plain integer so the table row and the cast value cannot drift
    // apart; streaming the value names the failing row.
    const auto type = static_cast<T>(row.value);
    EXPECT_EQ(SystemTypes::getClassificationName(type), row.name) << row.value;
    EXPECT_EQ(SystemTypes::getClassificationAbbreviation(type), row.abbreviation) << row.value;
  }
  // 37 entries means the name map holds exactly the values 0..36 listed above, with no extra keys.
  EXPECT_EQ(SystemTypes::_mapClassificationName.size(), 37u);
  // Values above the range, below zero and far outside it must all yield empty strings from both
  // lookups, not an exception.
  for (const int outside : {37, -1, 1000}) {
    EXPECT_EQ(SystemTypes::getClassificationName(static_cast<T>(outside)), L"");
    EXPECT_EQ(SystemTypes::getClassificationAbbreviation(static_cast<T>(outside)), L"");
  }
}

TEST(SystemTypes, DomainsInDisplayOrder) {
  const std::vector<DomainWithOrder> domains = SystemTypes::GetAllowedDomains_Ordered();
  // Only five domains are offered; the others, such as Analytical, are absent from this list.
  ASSERT_EQ(domains.size(), 5u);
  const Domain expected[] = {Domain::Piping, Domain::Mechanical, Domain::CableTray, Domain::Electrical,
                             Domain::Conduit};
  // Order 4 is skipped: Conduit carries 5 even though it is the fifth entry, so orders are stored
  // values, not positions.
  const int orders[] = {0, 1, 2, 3, 5};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(domains[i].domain, expected[i]);
    EXPECT_EQ(domains[i].order, orders[i]);
  }
}

// Ordering ignores the domain: with equal orders (2 and 2) neither value is less than the other,
// whichever domain comes first.
TEST(SystemTypes, DomainWithOrderComparesByOrderAlone) {
  EXPECT_TRUE(DomainWithOrder(Domain::Conduit, 1) < DomainWithOrder(Domain::Electrical, 2));
  EXPECT_FALSE(DomainWithOrder(Domain::Electrical, 2) < DomainWithOrder(Domain::Conduit, 2));
  EXPECT_FALSE(DomainWithOrder(Domain::Conduit, 2) < DomainWithOrder(Domain::Electrical, 2));
}

TEST(SystemTypes, TypesByDomain) {
  const auto piping = SystemTypes::GetTypesByDomain(Domain::Piping, false);
  EXPECT_EQ(piping.size(), 13u);
  EXPECT_EQ(piping.count(T::Undefined), 0u);
  // The flag adds Undefined to the result: piping has 13 types without it and 14 with it.
  EXPECT_EQ(SystemTypes::GetTypesByDomain(Domain::Piping, true).size(), 14u);
  EXPECT_EQ(SystemTypes::GetTypesByDomain(Domain::Mechanical, false),
            (std::set<T>{T::SupplyAir, T::ReturnAir, T::ExhaustAir, T::OtherAir, T::Fitting, T::Global}));
  // Even with Undefined included, Electrical has no Fitting entry.
  EXPECT_EQ(SystemTypes::GetTypesByDomain(Domain::Electrical, true).count(T::Fitting), 0u);
  // Domains outside the ordered list of five give an empty set instead of failing.
  EXPECT_TRUE(SystemTypes::GetTypesByDomain(Domain::Analytical, true).empty());
  EXPECT_TRUE(SystemTypes::GetTypesByDomain(Domain::Undefined, true).empty());
}

TEST(SystemTypes, DomainsOfAType) {
  EXPECT_TRUE(SystemTypes::GetDomainsThatHasClassificationType(T::Storm).empty());
  EXPECT_EQ(SystemTypes::GetDomainsThatHasClassificationType(T::LowVoltageCableTray),
            (std::set<Domain>{Domain::CableTray, Domain::Conduit}));
  // Undefined belongs to all five listed domains, matching the true flag that adds it to every
  // domain's set.
  EXPECT_EQ(SystemTypes::GetDomainsThatHasClassificationType(T::Undefined).size(), 5u);
  // The table leaves Fitting out of the Electrical list.
  EXPECT_EQ(SystemTypes::GetDomainsThatHasClassificationType(T::Fitting),
            (std::set<Domain>{Domain::Piping, Domain::Mechanical, Domain::CableTray, Domain::Conduit}));
  // These types belong to no domain, so the reverse lookup returns an empty set for each of them.
  for (const T orphan : {T::CondensateDrain, T::Storm, T::Recirculation, T::SwitchTopology, T::CableTrayConduit}) {
    EXPECT_TRUE(SystemTypes::GetDomainsThatHasClassificationType(orphan).empty());
  }
}

TEST(SystemTypes, ConcurrentFirstLookupsSeeOneCompleteTable) {
  std::vector<std::thread> threads;
  // The vector is sized before any thread starts, so each thread writes only its own slot and
  // nothing reallocates while they run.
  std::vector<std::size_t> sizes(8);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    // Every thread runs the same lookup at the same time; each must see the full 14 types, never a
    // partly filled table.
    threads.emplace_back([&sizes, i] { sizes[i] = SystemTypes::GetTypesByDomain(Domain::Piping, true).size(); });
  }
  for (auto& t : threads) t.join();
  for (const std::size_t size : sizes) EXPECT_EQ(size, 14u);
  // After the concurrent calls the domain table still holds exactly five domains, so no domain was
  // added twice or left out.
  EXPECT_EQ(SystemTypes::_mapDomainType.size(), 5u);
}

// No host is installed here, so the name lookups return empty strings and the System wrappers
// report Undefined, empty results or false for any input.
TEST(SystemTypes, HostNamesAndWrappersAreNeutralWithoutHooks) {
  EXPECT_EQ(SystemTypes::getDomainName(Domain::Piping), L"");
  EXPECT_EQ(SystemTypes::getProfileTypeName(ProfileType::Round), L"");
  // A freshly generated GUID stands for an identifier that no table can contain.
  const ORBGUID any = ORBGUID::generate();
  EXPECT_EQ(System::getSystemTypeNameBySystemTypeID(any), "");
  EXPECT_EQ(System::getSystemTypeBySystemTypeID(any), T::Undefined);
  EXPECT_TRUE(System::getFirstSystemTypeIDByType(T::SupplyAir).empty());
  EXPECT_FALSE(System::isSystemTypeExists(any));
  EXPECT_TRUE(System::getSystemTypeWithNamesAndGUIDsByType(Domain::Mechanical, T::SupplyAir).empty());
  EXPECT_FALSE(System::isItemExists(1));
  EXPECT_FALSE(System::updateSystem(ConnectorID(1, 1, 0), true));
  EXPECT_FALSE(System::isFitting(ConnectorID(1, 1, 0), nullptr));
}

TEST(SystemTypes, WrappersAnswerFromTheHost) {
  ReferenceHost host;
  const ORBGUID supply = ORBGUID::generate();
  const ORBGUID exhaust = ORBGUID::generate();
  // Two system types of the Mechanical domain with different types, so filtering by type and
  // filtering by domain give different counts.
  host.systemTypes = {{supply, "Supply 1", Domain::Mechanical, T::SupplyAir},
                      {exhaust, "Exhaust", Domain::Mechanical, T::ExhaustAir}};
  // Element 4 gets connector 0 and is also listed as a fitting, which isItemExists and isFitting
  // read below.
  host.addConnector(4, 0, Domain::Mechanical, T::Fitting);
  host.fittings = {4};
  // The host's tables are filled before this scope is constructed from it; every expectation after
  // this line reads those tables back through the wrappers.
  ReferenceHost::Scope installed(host);

  EXPECT_EQ(SystemTypes::getDomainName(Domain::CableTray), L"Cable tray");
  EXPECT_EQ(SystemTypes::getProfileTypeName(ProfileType::Rectangular), L"Rectangular");
  EXPECT_EQ(System::getSystemTypeNameBySystemTypeID(exhaust), "Exhaust");
  EXPECT_EQ(System::getSystemTypeBySystemTypeID(supply), T::SupplyAir);
  EXPECT_EQ(System::getFirstSystemTypeIDByType(T::ExhaustAir), exhaust);
  EXPECT_TRUE(System::isSystemTypeExists(supply));
  // A default-constructed GUID is not among the host's system types, so it is reported as absent.
  EXPECT_FALSE(System::isSystemTypeExists(ORBGUID()));
  EXPECT_EQ(System::getSystemTypeWithNamesAndGUIDsByType(Domain::Mechanical, T::SupplyAir),
            (std::set<std::pair<std::string, ORBGUID>>{{"Supply 1", supply}}));
  // Querying by domain alone returns both Mechanical entries, whereas the query by type above
  // keeps only the supply one.
  EXPECT_EQ(SystemTypes::_fnGetSystemTypeWithNamesAndGUIDsByDomain(Domain::Mechanical).size(), 2u);
  EXPECT_TRUE(System::isItemExists(4));
  EXPECT_FALSE(System::isItemExists(5));
  EXPECT_TRUE(System::isFitting(host.id(4, 0), nullptr));
  // The call returns true and leaves exactly one request in the host, whose second member records
  // the true flag passed here.
  EXPECT_TRUE(System::updateSystem(host.id(4, 0), true));
  ASSERT_EQ(host.updateRequests.size(), 1u);
  EXPECT_TRUE(host.updateRequests[0].second);
}

}  // namespace
