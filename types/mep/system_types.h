#ifndef TYPES_MEP_SYSTEM_TYPES_H
#define TYPES_MEP_SYSTEM_TYPES_H

// System classification types: what a network carries (supply air, domestic cold water, power
// circuit...), their display names and abbreviations, and which types each domain allows, in the
// order in which the domains are offered. The host keeps the user-defined system types of its
// documents (named types with their own identifier, each of one classification) and the display
// names of domains and profiles; the library asks for them through the hooks below, each empty
// until the host sets it.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "types/core/guid.h"
#include "types/export.h"
#include "types/mep/connector_kinds.h"
#include "types/mep/domain.h"

namespace TypesDll::MEP {

class ConnectorID;
class ConnectorElementList;

struct TYPESDLL_API SystemTypes {
  enum class Type : int {
    Undefined = 0,
    SupplyAir = 1,
    ReturnAir = 2,
    ExhaustAir = 3,
    OtherAir = 4,
    DataCircuit = 5,
    PowerCircuit = 6,
    SupplyHydronic = 7,
    ReturnHydronic = 8,
    Telephone = 9,
    Security = 10,
    FireAlarm = 11,
    NurseCall = 12,
    Controls = 13,
    Communication = 14,
    CondensateDrain = 15,
    Sanitary = 16,
    Vent = 17,
    Storm = 18,
    DomesticHotWater = 19,
    DomesticColdWater = 20,
    Recirculation = 21,
    OtherPipe = 22,
    FireProtectWet = 23,
    FireProtectDry = 24,
    FireProtectPreaction = 25,
    FireProtectOther = 26,
    SwitchTopology = 27,
    Fitting = 28,
    Global = 29,
    PowerBalanced = 30,
    PowerUnbalanced = 31,
    CableTrayConduit = 32,
    LowVoltageCableTray = 33,
    HighVoltageCableTray = 34,
    PowerCableTray = 35,
    TelecomCableTray = 36,
  };

  // The domains in display order (Piping, Mechanical, Cable tray, Electrical, Conduit; orders 0,
  // 1, 2, 3, 5). Analytical is not offered.
  static std::vector<DomainWithOrder> GetAllowedDomains_Ordered();
  // The types the domain allows; Undefined only when `withUndefined` is true. Empty for a domain
  // that is not offered.
  static std::set<Type> GetTypesByDomain(Domain domain, bool withUndefined);
  // The domains whose lists hold the type.
  static std::set<Domain> GetDomainsThatHasClassificationType(Type type);

  // "Supply Air", "SA"...; empty text for a value outside the table, and for the abbreviation of a
  // type that has none.
  static std::wstring getClassificationName(Type type);
  static std::wstring getClassificationAbbreviation(Type type);
  // What the host calls the domain or profile; empty text without its hook.
  static std::wstring getDomainName(Domain domain);
  static std::wstring getProfileTypeName(ProfileType profile);

  // The tables, filled by the first lookup and read-only afterwards: type -> (name,
  // abbreviation), and domain in display order -> its allowed types in list order:
  //   Piping (0):     Undefined, Supply/Return Hydronic, Sanitary, Vent, Domestic Hot/Cold Water,
  //                   Other Pipe, the four Fire Protect types, Fitting, Global
  //   Mechanical (1): Undefined, Supply/Return/Exhaust/Other Air, Fitting, Global
  //   Cable tray (2): Undefined, the four cable tray types (33-36), Fitting
  //   Electrical (3): Undefined, Data/Power Circuit, Telephone, Security, Fire Alarm, Nurse Call,
  //                   Controls, Communication, Power Balanced/Unbalanced
  //   Conduit (5):    Undefined, the four cable tray types (33-36), Fitting
  // The table is the stored behaviour. Fitting is often said to be allowed in every domain, but
  // the Electrical list has no Fitting: Undefined is in all five lists, Fitting in four.
  static std::map<Type, std::pair<std::wstring, std::wstring>> _mapClassificationName;
  static std::map<DomainWithOrder, std::vector<Type>> _mapDomainType;

  // Host hooks. Each may be null; the System wrappers answer neutrally then.
  static std::string (*_fnGetGetNameBySystemTypeID)(const ORBGUID& systemType);
  static Type (*_fnGetSystemTypeBySystemTypeID)(const ORBGUID& systemType);
  static ORBGUID (*_fnGetFirstSystemTypeIDByType)(Type type);
  static bool (*_fnIsSystemTypeExists)(const ORBGUID& systemType);
  static std::set<std::pair<std::string, ORBGUID>> (*_fnGetSystemTypeWithNamesAndGUIDsByType)(
      Domain domain, Type type);
  // Set by the host for its other modules; the library never calls it.
  static std::set<std::pair<std::string, ORBGUID>> (*_fnGetSystemTypeWithNamesAndGUIDsByDomain)(
      Domain domain);
  static bool (*_fnIsItemExists)(int element);
  static bool (*_fnUpdateSystem)(const ConnectorID& connector, bool flag);
  static bool (*_fnIsFitting)(const ConnectorID& connector, const ConnectorElementList* list);
  static std::wstring (*_fnGetDomainName)(Domain domain);
  static std::wstring (*_fnGetProfileTypeName)(ProfileType profile);

protected:
  // Fills both tables once; concurrent first calls fill them exactly once.
  static void InitNames();
};

}  // namespace TypesDll::MEP

#endif
