/*
 * Keeps the model's systems in a map by identifier, with two reverse indexes: one from connector
 * keys and one from packed (model, element) pairs to the systems holding them. It also keeps a
 * cache of element connector lists loaded through host hooks. Inserting or erasing a system drops
 * its index entry and marks the map changed. Lookups by connector call refreshIndex first, which
 * re-indexes only systems whose object or revision moved. It skips the pass entirely when neither
 * the map nor System::changeEpoch changed. Connector lists are reused while the host's key for the
 * element compares equal, and connectability first resolves fittings to their system's base
 * connector.
 */
#include "types/mep/system_manager.h"

#include <algorithm>
#include <utility>

namespace TypesDll::MEP {

namespace {

// Packs the model into the high 32 bits and the element into the low 32. Casting through unsigned
// keeps a negative element from sign-extending over the model bits; model 1 with element 7 gives
// 0x100000007.
long long elementKey(const ConnectorID& id) {
  return (static_cast<long long>(static_cast<unsigned>(id.model)) << 32) | static_cast<unsigned>(id.element);
}

// These names serve only as the prefix of generated system names; an unlisted domain gives an
// empty prefix.
const wchar_t* fixedDomainName(Domain domain) {
  switch (domain) {
    case Domain::Electrical: return L"Electrical";
    case Domain::Mechanical: return L"Mechanical";
    case Domain::Piping: return L"Piping";
    case Domain::CableTray: return L"Cable tray";
    case Domain::Analytical: return L"Analitycal";
    case Domain::Conduit: return L"Conduit";
    default: return L"";
  }
}

// Returns a default-constructed identifier when the list is empty or holds no valid entry.
ConnectorID firstValid(const std::vector<ConnectorID>& ids) {
  for (const ConnectorID& id : ids) {
    if (id.isValid()) return id;
  }
  return ConnectorID();
}

}  // namespace

// --- Systems ------------------------------------------------------------------------------------

SystemManager& SystemManager::operator=(const SystemManager& other) {
  // Self-assignment must return early, because the clears below would otherwise empty the source
  // too.
  if (this == &other) return *this;
  // The list cache is dropped, so the copy reloads lists through the hooks on demand.
  systems.clear();
  connectorLists.clear();
  model = other.model;
  // Each System is copied into a new object under the same identifier, so the two managers share
  // no System. Index entries for identifiers absent from `other` remain until the next
  // refreshIndex, which drops them because insertSystem set mapChanged.
  for (const auto& [id, system] : other.systems) insertSystem(id, std::make_shared<System>(*system));
  return *this;
}

void SystemManager::insertSystem(const ORBGUID& id, std::shared_ptr<System> system) {
  // Dropping the old entry first keeps the reverse maps from listing this identifier under the
  // replaced system's keys. The mapChanged flag then makes the next lookup index the new object.
  unindex(id);
  systems[id] = std::move(system);
  mapChanged = true;
}

void SystemManager::eraseSystem(const ORBGUID& id) {
  unindex(id);
  systems.erase(id);
  mapChanged = true;
}

bool SystemManager::createSystem(int systemModel, Domain domain, const SystemTypes::Type& type,
                                 const ORBGUID& systemType, std::wstring name, std::shared_ptr<System>& system) {
  const ORBGUID id = ORBGUID::generate();
  // The name is generated before the new system is inserted. Two systems created back to back in
  // the same domain and classification therefore get numbers 1 and 2.
  if (name.empty()) name = autoGenerateName(domain, type);
  auto created = std::make_shared<System>(systemModel);
  created->init(id, nullptr);
  created->domain = domain;
  created->type = type;
  created->systemTypeID = systemType;
  created->name = std::move(name);

  // Every created system gets this one property set, keyed by a freshly generated identifier and
  // holding an RCD entry with the real value 5.0.
  Property::Set set;
  set.key = ORBGUID::generate().ToCompactWString();
  set.name = L"MEPCalculation_Internal";
  set.type = 5;
  Property::Info rcd;
  rcd.name = L"RCD";
  rcd.value = Property::Value(5.0, L"IfcReal");
  rcd.kind = 2;
  set.infos.push_back(std::move(rcd));
  created->propertySets.Add(set);
  created->touch();

  insertSystem(id, created);
  system = std::move(created);
  return true;
}

bool SystemManager::getSystem(const ORBGUID& id, std::shared_ptr<System>& system) {
  const auto found = systems.find(id);
  if (found == systems.end()) return false;
  system = found->second;
  return true;
}

// The raw pointer is owned by the shared pointer in the map and stays valid only while the map or
// another holder keeps the system alive.
bool SystemManager::getSystem(const ORBGUID& id, const System*& system) const {
  const auto found = systems.find(id);
  if (found == systems.end()) return false;
  system = found->second.get();
  return true;
}

bool SystemManager::findSystem(const ORBGUID& id) const { return systems.count(id) != 0; }

bool SystemManager::deleteSystem(const ORBGUID& id) {
  if (systems.count(id) == 0) return false;
  eraseSystem(id);
  return true;
}

void SystemManager::foreach(std::function<void(std::shared_ptr<System>)> fn) const {
  for (const auto& entry : systems) fn(entry.second);
}

bool SystemManager::isSystemNameExists(const std::wstring& name) const {
  // Uses exact, case-sensitive comparison against every system's name.
  return std::any_of(systems.begin(), systems.end(), [&](const auto& entry) { return entry.second->name == name; });
}

// A Mechanical system whose classification name is Supply Air gets the prefix "Mechanical Supply
// Air ". If numbers 1 and 2 are taken, the loop returns number 3.
std::wstring SystemManager::autoGenerateName(Domain domain, const SystemTypes::Type& type) const {
  std::wstring prefix = fixedDomainName(domain);
  if (!prefix.empty()) prefix += L" ";
  prefix += SystemTypes::getClassificationName(type) + L" ";
  std::set<std::wstring> names;
  for (const auto& entry : systems) names.insert(entry.second->name);
  // The loop always ends, since a finite set of names cannot hold every number.
  for (unsigned long long n = 1;; ++n) {
    std::wstring candidate = prefix + std::to_wstring(n);
    if (names.count(candidate) == 0) return candidate;
  }
}

// --- Membership ---------------------------------------------------------------------------------

void SystemManager::unindex(const ORBGUID& id) const {
  const auto found = indexed.find(id);
  if (found == indexed.end()) return;
  for (long long key : found->second.keys) {
    // Sets that become empty are erased, so the maps never keep a key that points to no system.
    auto& set = systemsByKey[key];
    set.erase(id);
    if (set.empty()) systemsByKey.erase(key);
  }
  for (long long key : found->second.elements) {
    auto& set = systemsByElement[key];
    set.erase(id);
    if (set.empty()) systemsByElement.erase(key);
  }
  indexed.erase(found);
}

void SystemManager::index(const ORBGUID& id, const System& system) const {
  // Records the object address and its revision at indexing time; refreshIndex compares both to
  // decide whether the entry is stale.
  Indexed entry{&system, system.getRevision(), {}, {}};
  // The sets remove duplicates of keys and elements that appear in several sections, or in both
  // sections and base connectors.
  std::set<long long> keys;
  std::set<long long> elements;
  const auto add = [&](const ConnectorID& connector) {
    keys.insert(connector.key);
    elements.insert(elementKey(connector));
  };
  for (const System::Section& section : system.getSections()) {
    for (const ConnectorID& connector : section.ids) add(connector);
  }
  // Base connectors count as membership even when no section lists them.
  for (const ConnectorID& connector : system.getBaseConnectors()) add(connector);
  entry.keys.assign(keys.begin(), keys.end());
  entry.elements.assign(elements.begin(), elements.end());
  for (long long key : entry.keys) systemsByKey[key].insert(id);
  for (long long key : entry.elements) systemsByElement[key].insert(id);
  indexed[id] = std::move(entry);
}

void SystemManager::refreshIndex() const {
  const std::uint64_t epoch = System::changeEpoch();
  // indexedEpoch starts at all ones, so the first call always builds the index.
  if (!mapChanged && epoch == indexedEpoch) return;
  for (auto it = indexed.begin(); it != indexed.end();) {
    // The iterator is advanced before unindex, because unindex erases the current entry.
    const ORBGUID id = (it++)->first;
    if (systems.count(id) == 0) unindex(id);
  }
  for (const auto& [id, system] : systems) {
    const auto found = indexed.find(id);
    // A rebuild is forced when the object under an identifier was replaced or when its revision
    // changed in place.
    if (found != indexed.end() && found->second.system == system.get() &&
        found->second.revision == system->getRevision()) {
      continue;
    }
    unindex(id);
    index(id, *system);
  }
  indexedEpoch = epoch;
  mapChanged = false;
}

bool SystemManager::findSystemByConnector(const ConnectorID& id, std::shared_ptr<System>& system) const {
  refreshIndex();
  const auto found = systemsByKey.find(id.key);
  if (found == systemsByKey.end() || found->second.empty()) return false;
  // The set is ordered by identifier, so among several owners the smallest identifier wins. The
  // at() call finds the system because refreshIndex has removed entries of erased systems.
  system = systems.at(*found->second.begin());
  return true;
}

bool SystemManager::isMemberOfAnySystemByConnector(const ConnectorID& id) const {
  std::shared_ptr<System> system;
  return findSystemByConnector(id, system);
}

bool SystemManager::findSystemsByID(const ConnectorID& id, std::set<ORBGUID>& found) const {
  // `found` is cleared first, so a miss always leaves it empty. The match ignores the connector
  // number and covers every connector of the element on its model.
  found.clear();
  refreshIndex();
  const auto hit = systemsByElement.find(elementKey(id));
  if (hit != systemsByElement.end()) found = hit->second;
  return !found.empty();
}

bool SystemManager::hasParentSystem(const ORBGUID& id, ORBGUID& parent) const {
  // The output is reset even when no parent is found.
  parent = ORBGUID();
  const auto found = systems.find(id);
  if (found == systems.end()) return false;
  const ConnectorID root = found->second->getRootConnector();
  if (!root.isValid()) return false;
  for (const auto& [otherId, other] : systems) {
    if (otherId == id) continue;
    for (const ConnectorID& end : other->getEndMemberItems()) {
      // Only model and element are compared, so an end member with any connector number on the
      // root's element counts.
      if (end.model == root.model && end.element == root.element) {
        parent = otherId;
        return true;
      }
    }
  }
  return false;
}

bool SystemManager::isParentOfASystem(const ConnectorID& id, ORBGUID& system) const {
  if (!id.isValid()) return false;
  for (const auto& [systemId, candidate] : systems) {
    const ConnectorID root = candidate->getRootConnector();
    // Compares the whole ConnectorID with ==, unlike the model and element test in hasParentSystem
    // and isParentElementOfAnySystems.
    if (root.isValid() && root == id) {
      system = systemId;
      return true;
    }
  }
  return false;
}

bool SystemManager::isParentElementOfAnySystems(const ConnectorID& id, const ORBGUID* systemType,
                                                std::set<ORBGUID>& found) const {
  found.clear();
  if (!id.isValid()) return false;
  for (const auto& [systemId, candidate] : systems) {
    const ConnectorID root = candidate->getRootConnector();
    if (!root.isValid() || root.model != id.model || root.element != id.element) continue;
    // A null systemType accepts any type; otherwise only systems with that exact type identifier
    // are collected.
    if (systemType && candidate->systemTypeID != *systemType) continue;
    found.insert(systemId);
  }
  return !found.empty();
}

// --- Connector lists ----------------------------------------------------------------------------

std::shared_ptr<ConnectorElementList> SystemManager::getConnectorList(int element, bool flag) const {
  // Without the key hook nothing is loaded or cached, even when the list hook is set.
  if (!StaticFunctions::_fnLoadConnectorElementListKey) return nullptr;
  ConnectorElementListKey key;
  // An empty key counts as failure, so an element without a key is never cached.
  if (!StaticFunctions::_fnLoadConnectorElementListKey(element, key, flag) || key.empty()) return nullptr;
  const auto cached = connectorLists.find(element);
  // When the keys differ, the list is reloaded and the cache entry overwritten.
  if (cached != connectorLists.end() && cached->second && cached->second->getKey() == key) return cached->second;
  std::shared_ptr<ConnectorElementList> list;
  if (StaticFunctions::_fnLoadConnectorElementList &&
      StaticFunctions::_fnLoadConnectorElementList(ConnectorID(model, element, 0), list) && list) {
    connectorLists[element] = list;
    return list;
  }
  // A failed reload leaves the earlier entry in the cache but does not return it.
  return nullptr;
}

std::shared_ptr<ConnectorElementList> SystemManager::getConnectorList(const ConnectorID& id) const {
  if (id.model != model) return nullptr;
  return getConnectorList(id.element, false);
}

void SystemManager::setConnectorList(int element, std::shared_ptr<ConnectorElementList> list) {
  // Stores the list without a key check; the next getConnectorList compares its key with the
  // host's and replaces it when they differ.
  connectorLists[element] = std::move(list);
}

const ConnectorElement* SystemManager::getConnectorElement(const ConnectorID& id) const {
  const auto list = getConnectorList(id);
  // The pointer refers into a list held by connectorLists, and it stays usable until that
  // element's cache entry is replaced.
  return list ? list->findConnectorBy(id.connector) : nullptr;
}

bool SystemManager::getConnectorElement(const ConnectorID& id, ConnectorElement& connector) const {
  const ConnectorElement* found = getConnectorElement(id);
  if (!found) return false;
  // The public overload copies the connector out, so callers keep no pointer into the cache.
  connector = *found;
  return true;
}

bool SystemManager::getConnectorElement(int element, const ORBGUID& connectorID, ConnectorElement& connector) const {
  // An empty GUID is rejected before any list is loaded.
  if (connectorID.empty()) return false;
  const auto list = getConnectorList(element, false);
  if (!list) return false;
  const ConnectorElement* found = nullptr;
  // Returning false stops the walk at the first connector with this GUID.
  list->for_each_const_breakable([&](const ConnectorElement& candidate) {
    if (candidate.getGUID() == connectorID) found = &candidate;
    return found == nullptr;
  });
  if (!found) return false;
  connector = *found;
  return true;
}

bool SystemManager::getConnectorElement(int element, const std::string& connectorID,
                                        ConnectorElement& connector) const {
  return getConnectorElement(element, ORBGUID(Convert::GUID::StringToGUID(connectorID)), connector);
}

bool SystemManager::getConnectorID(int element, const ORBGUID& connectorID, ConnectorID& id) const {
  ConnectorElement connector;
  if (!getConnectorElement(element, connectorID, connector)) return false;
  // The identifier uses this manager's model and the connector's number.
  id = ConnectorID(model, element, connector.number);
  return true;
}

bool SystemManager::getConnectorID(int element, const std::string& connectorID, ConnectorID& id) const {
  return getConnectorID(element, ORBGUID(Convert::GUID::StringToGUID(connectorID)), id);
}

ConnectorFilter SystemManager::generateConnectorFilter(const ConnectorID& id) {
  ConnectorFilter filter;
  std::shared_ptr<System> system;
  // System membership takes priority. A connector that is in no system and has no loadable element
  // leaves the filter at its defaults.
  if (findSystemByConnector(id, system)) {
    filter.domain = system->domain;
    filter.systemType = system->type;
  } else if (const ConnectorElement* connector = getConnectorElement(id)) {
    filter.domain = connector->params.domain;
    filter.systemType = connector->params.systemType;
  }
  return filter;
}

// --- Connectability -----------------------------------------------------------------------------

bool SystemManager::isConnectable(const ConnectorID& a, const ConnectorID& b, Errors& errors) const {
  const auto side = [&](const ConnectorID& id) {
    // When the fitting hook is unset or the connector is not on a fitting, the connector stands
    // for itself.
    if (!SystemTypes::_fnIsFitting || !System::isFitting(id, nullptr)) return id;
    std::shared_ptr<System> system;
    // A fitting outside any system, or in a system with no valid base connector, yields an invalid
    // side.
    return findSystemByConnector(id, system) ? firstValid(system->getBaseConnectors()) : ConnectorID();
  };
  const ConnectorID sideA = side(a);
  const ConnectorID sideB = side(b);
  // When either side is unresolved, no rule is checked and the pair counts as connectable.
  if (!sideA.isValid() || !sideB.isValid()) return true;
  // From here on, a missing hook, failed load or missing connector answers false without adding an
  // error.
  if (!StaticFunctions::_fnLoadConnectorElementList) return false;
  std::shared_ptr<ConnectorElementList> listA;
  std::shared_ptr<ConnectorElementList> listB;
  if (!StaticFunctions::_fnLoadConnectorElementList(sideA, listA) || !listA) return false;
  const ConnectorElement* connectorA = listA->findConnectorBy(sideA.connector);
  if (!connectorA) return false;
  if (!StaticFunctions::_fnLoadConnectorElementList(sideB, listB) || !listB) return false;
  const ConnectorElement* connectorB = listB->findConnectorBy(sideB.connector);
  if (!connectorB) return false;
  return System::isConnectable(*connectorA, *connectorB, &errors);
}

}  // namespace TypesDll::MEP
