/*
 * Defines the classification tables and host hook pointers of SystemTypes, and the lookups over
 * them. Every lookup first calls InitNames, which fills both static maps under one process-wide
 * mutex on the first call; later calls find the domain map filled and return at once. Name and
 * abbreviation lookups read the type map, and domain lookups walk the domain map, whose keys order
 * the domains. Domain and profile names come only from host hooks, which start null.
 */
#include "types/mep/system_types.h"

#include <mutex>

namespace TypesDll::MEP {

std::map<SystemTypes::Type, std::pair<std::wstring, std::wstring>> SystemTypes::_mapClassificationName;
std::map<DomainWithOrder, std::vector<SystemTypes::Type>> SystemTypes::_mapDomainType;

// Each hook stays null until the host assigns it, and every caller in the library tests it for
// null before calling.
std::string (*SystemTypes::_fnGetGetNameBySystemTypeID)(const ORBGUID&) = nullptr;
SystemTypes::Type (*SystemTypes::_fnGetSystemTypeBySystemTypeID)(const ORBGUID&) = nullptr;
ORBGUID (*SystemTypes::_fnGetFirstSystemTypeIDByType)(Type) = nullptr;
bool (*SystemTypes::_fnIsSystemTypeExists)(const ORBGUID&) = nullptr;
std::set<std::pair<std::string, ORBGUID>> (*SystemTypes::_fnGetSystemTypeWithNamesAndGUIDsByType)(
    Domain, Type) = nullptr;
std::set<std::pair<std::string, ORBGUID>> (*SystemTypes::_fnGetSystemTypeWithNamesAndGUIDsByDomain)(
    Domain) = nullptr;
bool (*SystemTypes::_fnIsItemExists)(int) = nullptr;
bool (*SystemTypes::_fnUpdateSystem)(const ConnectorID&, bool) = nullptr;
bool (*SystemTypes::_fnIsFitting)(const ConnectorID&, const ConnectorElementList*) = nullptr;
std::wstring (*SystemTypes::_fnGetDomainName)(Domain) = nullptr;
std::wstring (*SystemTypes::_fnGetProfileTypeName)(ProfileType) = nullptr;

namespace {

// A function-local static is built on its first use, so the mutex exists before any lookup needs
// it, whatever order other files' statics are initialised in.
std::mutex& tablesMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

void SystemTypes::InitNames() {
  std::lock_guard guard(tablesMutex());
  // Only the domain map is tested for being filled. It is assigned after the name map, so once it
  // is non-empty both maps are complete. The check runs under the lock, so a second thread waits
  // until the first has filled both.
  if (!_mapDomainType.empty()) return;

  using T = Type;
  _mapClassificationName = {
      {T::Undefined, {L"Undefined", L""}},
      {T::SupplyAir, {L"Supply Air", L"SA"}},
      {T::ReturnAir, {L"Return Air", L"RA"}},
      {T::ExhaustAir, {L"Exhaust Air", L"EA"}},
      {T::OtherAir, {L"Other Air", L"OA"}},
      {T::DataCircuit, {L"Data Circuit", L"DC"}},
      {T::PowerCircuit, {L"Power Circuit", L"PC"}},
      {T::SupplyHydronic, {L"Supply Hydronic", L"SH"}},
      {T::ReturnHydronic, {L"Return Hydronic", L"RH"}},
      {T::Telephone, {L"Telephone", L""}},
      {T::Security, {L"Security", L""}},
      {T::FireAlarm, {L"Fire Alarm", L""}},
      {T::NurseCall, {L"Nurse Call", L""}},
      {T::Controls, {L"Controls", L""}},
      {T::Communication, {L"Communication", L""}},
      {T::CondensateDrain, {L"Condensate Drain", L""}},
      {T::Sanitary, {L"Sanitary", L""}},
      {T::Vent, {L"Vent", L""}},
      {T::Storm, {L"Storm", L""}},
      {T::DomesticHotWater, {L"Domestic Hot Water", L"HW"}},
      {T::DomesticColdWater, {L"Domestic Cold Water", L"CW"}},
      {T::Recirculation, {L"Recirculation", L""}},
      {T::OtherPipe, {L"Other Pipe", L""}},
      {T::FireProtectWet, {L"Fire Protect Wet", L"FPW"}},
      {T::FireProtectDry, {L"Fire Protect Dry", L"FPD"}},
      {T::FireProtectPreaction, {L"Fire Protect Preaction", L"FPP"}},
      {T::FireProtectOther, {L"Fire Protect Other", L"FPO"}},
      {T::SwitchTopology, {L"Switch Topology", L""}},
      {T::Fitting, {L"Fitting", L""}},
      {T::Global, {L"Global", L""}},
      {T::PowerBalanced, {L"Power Balanced", L"PB"}},
      {T::PowerUnbalanced, {L"Power Unbalanced", L"PU"}},
      {T::CableTrayConduit, {L"Cable Tray Conduit", L"CTC"}},
      {T::LowVoltageCableTray, {L"Low Voltage CableTray", L"LVCT"}},
      {T::HighVoltageCableTray, {L"High Voltage CableTray", L"HVCT"}},
      {T::PowerCableTray, {L"Power Cable Tray", L"PCT"}},
      {T::TelecomCableTray, {L"Telecom Cable Tray", L"TCT"}},
  };

  // This table is the stored behaviour. Undefined is in every list, but Fitting is missing from the
  // Electrical list: Fitting is in four domains, not five, although it is often described as
  // allowed everywhere. Analytical is not offered, and Condensate Drain, Storm, Recirculation,
  // Switch Topology and Cable Tray Conduit belong to no domain.
  _mapDomainType = {
      {{Domain::Piping, 0},
       {T::Undefined, T::SupplyHydronic, T::ReturnHydronic, T::Sanitary, T::Vent,
        T::DomesticHotWater, T::DomesticColdWater, T::OtherPipe, T::FireProtectWet,
        T::FireProtectDry, T::FireProtectPreaction, T::FireProtectOther, T::Fitting, T::Global}},
      {{Domain::Mechanical, 1},
       {T::Undefined, T::SupplyAir, T::ReturnAir, T::ExhaustAir, T::OtherAir, T::Fitting,
        T::Global}},
      {{Domain::CableTray, 2},
       {T::Undefined, T::LowVoltageCableTray, T::HighVoltageCableTray, T::PowerCableTray,
        T::TelecomCableTray, T::Fitting}},
      {{Domain::Electrical, 3},
       {T::Undefined, T::DataCircuit, T::PowerCircuit, T::Telephone, T::Security, T::FireAlarm,
        T::NurseCall, T::Controls, T::Communication, T::PowerBalanced, T::PowerUnbalanced}},
      {{Domain::Conduit, 5},
       {T::Undefined, T::LowVoltageCableTray, T::HighVoltageCableTray, T::PowerCableTray,
        T::TelecomCableTray, T::Fitting}},
  };
}

// Returns the keys in the map's iteration order, that is, as DomainWithOrder compares them; the
// table gives five of them.
std::vector<DomainWithOrder> SystemTypes::GetAllowedDomains_Ordered() {
  InitNames();
  std::vector<DomainWithOrder> domains;
  for (const auto& entry : _mapDomainType) domains.push_back(entry.first);
  return domains;
}

// Reads only the first key whose domain matches, and a domain missing from the table gives an
// empty set. The set sorts by enum value, so list order is lost. For example, Mechanical without
// Undefined gives SupplyAir, ReturnAir, ExhaustAir, OtherAir, Fitting and Global (1, 2, 3, 4, 28,
// 29).
std::set<SystemTypes::Type> SystemTypes::GetTypesByDomain(Domain domain, bool withUndefined) {
  InitNames();
  std::set<Type> types;
  for (const auto& [key, allowed] : _mapDomainType) {
    if (key.domain != domain) continue;
    for (const Type type : allowed) {
      if (type != Type::Undefined || withUndefined) types.insert(type);
    }
    break;
  }
  return types;
}

// Scans every domain's list and stops inside each one at the first match. For example,
// LowVoltageCableTray gives {CableTray, Conduit}, Undefined gives all five domains, and Storm
// gives an empty set.
std::set<Domain> SystemTypes::GetDomainsThatHasClassificationType(Type type) {
  InitNames();
  std::set<Domain> domains;
  for (const auto& [key, allowed] : _mapDomainType) {
    for (const Type candidate : allowed) {
      if (candidate == type) {
        domains.insert(key.domain);
        break;
      }
    }
  }
  return domains;
}

std::wstring SystemTypes::getClassificationName(Type type) {
  InitNames();
  // find is used rather than operator[], so a missing key never inserts an entry into the shared
  // map, which is read here without the lock.
  const auto found = _mapClassificationName.find(type);
  return found == _mapClassificationName.end() ? std::wstring() : found->second.first;
}

std::wstring SystemTypes::getClassificationAbbreviation(Type type) {
  InitNames();
  // This is the same lookup as for the name but takes the second element of the pair, which is
  // empty text for types such as Telephone.
  const auto found = _mapClassificationName.find(type);
  return found == _mapClassificationName.end() ? std::wstring() : found->second.second;
}

std::wstring SystemTypes::getDomainName(Domain domain) {
  // The answer depends on the hook alone; the tables are filled only as a side effect of the call.
  InitNames();
  return _fnGetDomainName ? _fnGetDomainName(domain) : std::wstring();
}

std::wstring SystemTypes::getProfileTypeName(ProfileType profile) {
  InitNames();
  return _fnGetProfileTypeName ? _fnGetProfileTypeName(profile) : std::wstring();
}

}  // namespace TypesDll::MEP
