/*
 * Keeps a process-wide registry from category number to category entry, filled by this file's
 * static entries as the library loads. Each entry registers itself in its constructor and leaves
 * in its destructor, so the registry only points at entries that exist. Lookups go through find,
 * and hasLossMethodTypeParameter tests a number against four of the registered categories.
 */
#include "types/mep/family_category.h"

#include <memory>
#include <utility>

namespace TypesDll::MEP {

FamilyCategory::FamilyCategoryData::FamilyCategoryData(long long id, std::string name, std::wstring group)
    : id(id), name(std::move(name)), group(std::move(group)) {
  // emplace leaves an existing mapping in place, so a second entry with the same number stays
  // unregistered.
  getOSTlist().emplace(id, this);
}

FamilyCategory::FamilyCategoryData::~FamilyCategoryData() {
  auto& registry = getOSTlist();
  const auto found = registry.find(id);
  // The pointer check keeps an entry that lost a duplicate registration from removing the entry
  // that won.
  if (found != registry.end() && found->second == this) registry.erase(found);
}

std::map<long long, FamilyCategory::FamilyCategoryData*>& FamilyCategory::getOSTlist() {
  // A function-local static is created on first call, so entries in any translation unit can
  // register during static initialization whatever the file order. Because it finishes
  // construction inside the first entry's constructor, it is destroyed after the entries, and
  // their destructors still find it.
  static const std::shared_ptr<std::map<long long, FamilyCategoryData*>> registry =
      std::make_shared<std::map<long long, FamilyCategoryData*>>();
  return *registry;
}

const FamilyCategory::FamilyCategoryData* FamilyCategory::find(long long id) {
  const auto& registry = getOSTlist();
  const auto found = registry.find(id);
  return found == registry.end() ? nullptr : found->second;
}

namespace {

using Data = FamilyCategory::FamilyCategoryData;

// These four numbers are used twice, for their registrations below and in
// hasLossMethodTypeParameter, so they are named once here.
constexpr long long kDuctFittings = -2008010;
constexpr long long kDuctAccessories = -2008016;
constexpr long long kPipeFittings = -2008049;
constexpr long long kPipeAccessories = -2008055;

// Registration order is definition order.
Data mechanicalEquipment(-2001140, "Mechanical Equipment", L"MEP_CONTENT");
Data electricalEquipment(-2001040, "Electrical Equipment", L"MEP_CONTENT");
Data electricalFixtures(-2001060, "Electrical Fixtures", L"MEP_CONTENT");
Data specialtyEquipment(-2001350, "Specialty Equipment", L"MEP_CONTENT");
Data ductFittings(kDuctFittings, "Duct Fittings", L"MEP_FITTINGS");
Data airTerminals(-2008013, "Air Terminals", L"MEP_CONTENT");
Data ducts(-2008000, "Ducts", L"MEP_CONTENT");
Data ductAccessories(kDuctAccessories, "Duct Accessories", L"MEP_CONTENT");
Data flexDucts(-2008020, "Flex Ducts", L"MEP_CONTENT");
Data lightingFixtures(-2001120, "Lighting Fixtures", L"MEP_CONTENT");
Data lightSource(-2001121, "Light Source", L"MEP_CONTENT");
Data lightingDevices(-2008087, "Lighting Devices", L"MEP_CONTENT");
Data plumbingFixtures(-2001160, "Plumbing Fixtures", L"MEP_CONTENT");
Data pipes(-2008044, "Pipes", L"MEP_CONTENT");
Data pipeFittings(kPipeFittings, "Pipe Fittings", L"MEP_FITTINGS");
Data flexPipes(-2008050, "Flex Pipes", L"MEP_CONTENT");
Data pipeAccessories(kPipeAccessories, "Pipe Accessories", L"MEP_CONTENT");
Data pipeInsulations(-2008122, "Pipe Insulations", L"");
Data ductInsulations(-2008123, "Duct Insulations", L"");
Data cableTrays(-2008130, "Cable Trays", L"MEP_CONTENT");
Data cableTrayFittings(-2008126, "Cable Tray Fittings", L"MEP_FITTINGS");
Data conduits(-2008132, "Conduits", L"MEP_CONTENT");
Data conduitFittings(-2008128, "Conduit Fittings", L"MEP_FITTINGS");
Data sprinklers(-2008099, "Sprinklers", L"MEP_CONTENT");
Data doors(-2000023, "Doors", L"");
Data windows(-2000014, "Windows", L"");
Data walls(-2000011, "Walls", L"");
Data columns(-2000100, "Columns", L"");
Data communicationDevices(-2008081, "Communication Devices", L"");
Data telephoneDevices(-2008075, "Telephone Devices", L"");
Data fireAlarmDevices(-2008085, "Fire Alarm Devices", L"");
Data dataDevices(-2008083, "Data Devices", L"");
Data nurseCallDevices(-2008077, "Nurse Call Devices", L"");
Data securityDevices(-2008079, "Security Devices", L"");
Data curtainPanels(-2000170, "Curtain Panels", L"");
Data detailItems(-2002000, "Detail Items", L"");
Data switchSystem(-2008101, "Switch System", L"");
Data genericModels(-2000151, "Generic Models", L"");
Data casework(-2001000, "Casework", L"");

}  // namespace

// Any other number gives false, including numbers that have no registered entry.
bool hasLossMethodTypeParameter(long long category) {
  return category == kPipeFittings || category == kPipeAccessories || category == kDuctFittings ||
         category == kDuctAccessories;
}

}  // namespace TypesDll::MEP
