/*
 * Rebuilds one system from the runs the host found. It collects the systems that the runs and the
 * start connector touch, keeps one of them and erases the rest, and settles the base connector.
 * When no system was touched, it creates one. It then inserts the runs as sections and reports
 * each member element's system through _fnSetMEPSystemID. The second updateSystem hands the work
 * back to the host through System::updateSystem, starting from an existing base connector or
 * member element.
 */
#include "types/mep/system_manager.h"

namespace TypesDll::MEP {

namespace {

void reportSystem(int model, int element, const ORBGUID& system) {
  // Reporting is skipped when the host set no hook. An empty ORBGUID is sent for elements that
  // left the system.
  if (StaticFunctions::_fnSetMEPSystemID) StaticFunctions::_fnSetMEPSystemID(model, element, system);
}

bool isValidID2D(int element) {
  // Without the hook no element passes this check, so an equipment base is never kept on its
  // strength.
  return StaticFunctions::_fnIsValidID2D && StaticFunctions::_fnIsValidID2D(element, false);
}

}  // namespace

bool SystemManager::updateSystem(int systemModel, Domain domain, ConnectorID start, ConnectorIDChains chains,
                                 std::shared_ptr<System>& system, std::shared_ptr<SystemBuildHelper> helper) {
  // 1. The systems the runs touch.
  std::map<ORBGUID, std::shared_ptr<System>> touched;
  for (const ConnectorIDChain& chain : chains) {
    for (const ConnectorID& id : chain) {
      std::shared_ptr<System> owner;
      // A connector owned by several systems counts only for the one with the smallest identifier.
      if (findSystemByConnector(id, owner)) touched.emplace(owner->guid, owner);
    }
  }
  std::shared_ptr<System> startSystem;
  if (start.isValid() && findSystemByConnector(start, startSystem)) touched.emplace(startSystem->guid, startSystem);

  // 2. Runs oriented from the equipment.
  int index = -1;
  // Chains are reversed only when equipment is found with the false flag but not with true;
  // `index` is not read afterwards.
  if (!chains.findEquipment(index, domain, true) && chains.findEquipment(index, domain, false)) chains.reverse();

  // 3. The system to keep; the others are merged into it.
  std::shared_ptr<System> chosen;
  if (touched.size() == 1) {
    chosen = touched.begin()->second;
  } else if (touched.size() > 1) {
    std::shared_ptr<System> qualified;
    int qualifying = 0;
    for (const auto& [id, candidate] : touched) {
      const auto& bases = candidate->getBaseConnectors();
      // A system qualifies only when its first base connector is equipment of its own domain.
      if (!bases.empty() && bases.front().isEquipment(candidate->domain)) {
        ++qualifying;
        qualified = candidate;
      }
    }
    // Exactly one qualifier is kept. With none or several, the start connector's system wins, and
    // without one, the smallest identifier.
    if (qualifying == 1) {
      chosen = qualified;
    } else if (startSystem) {
      chosen = startSystem;
    } else {
      chosen = touched.begin()->second;
    }
    for (const auto& [id, other] : touched) {
      if (other == chosen) continue;
      other->init(ORBGUID::generate(), nullptr);
      // The exclusive elements of each dropped system are reported with an empty identifier before
      // the system is erased.
      for (int element : other->getExclusiveMemberItems()) reportSystem(systemModel, element, ORBGUID());
      eraseSystem(id);
    }
  }

  // 4. The base connector.
  ConnectorID base = start;
  if (chosen) {
    const auto& bases = chosen->getBaseConnectors();
    base = bases.empty() ? ConnectorID() : bases.front();
    const bool equipment = base.isValid() && base.isEquipment(chosen->domain);
    // The first base stays when it equals the start, or when it is equipment whose element passes
    // isValidID2D.
    const bool stays = base == start || (equipment && isValidID2D(base.element));
    if (!stays && equipment) {
      // Equipment that no longer has a plan view: the first end member that has one takes over.
      const ConnectorID* replacement = nullptr;
      for (const ConnectorID& end : chosen->getEndMemberItems()) {
        if (isValidID2D(end.element) && end.isEquipment(chosen->domain)) {
          replacement = &end;
          break;
        }
      }
      // When no end member qualifies, the system keeps no base connectors and the call succeeds
      // without rebuilding sections or reporting to the host.
      if (!replacement) {
        chosen->setBaseConnectors({});
        system = chosen;
        return true;
      }
      base = *replacement;
      chosen->setBaseConnectors({base});
    } else if (!stays && (!base.isValid() || start.isEquipment(chosen->domain))) {
      base = start;
    }
  }

  // 5. The base connector's element.
  if (!StaticFunctions::_fnLoadConnectorElementList) return false;
  std::shared_ptr<ConnectorElementList> baseList;
  const ConnectorElement* baseConnector = nullptr;
  if (base.isValid()) {
    // An invalid base skips the load and leads to failure at step 7 only when no system was
    // touched.
    if (!StaticFunctions::_fnLoadConnectorElementList(base, baseList) || !baseList) return false;
    baseConnector = baseList->findConnectorBy(base.connector);
    if (!baseConnector) return false;
  }

  // 6. The build record.
  if (!helper) helper = std::make_shared<SystemBuildHelper>();
  if (base.isValid()) {
    helper->startConnectors.insert(base);
    // The base list goes straight into the helper's lists, replacing any list already held for
    // that element.
    helper->lists[base.element] = baseList;
  }

  // 7. A new system when the runs touch none.
  bool created = false;
  if (!chosen) {
    if (!base.isValid()) return false;
    // The undo hook runs only when a system is about to be created.
    if (StaticFunctions::_fnReportSystemManagerUndo) StaticFunctions::_fnReportSystemManagerUndo();
    const Domain baseDomain = baseConnector->params.domain;
    const SystemTypes::Type baseType = baseConnector->params.systemType;
    // The domain and classification come from the base connector, not from the `domain` argument.
    // The base is added as a base connector only when it is equipment of that domain.
    createSystem(systemModel, baseDomain, baseType, System::getFirstSystemTypeIDByType(baseType), L"", chosen);
    if (base.isEquipment(baseDomain)) chosen->addBaseConnector(base);
    created = true;
  }

  // 8. The sections.
  const std::set<int> before = chosen->getExclusiveMemberItems();
  if (!chosen->insertChains(chains, *helper)) {
    // A failed insert deletes only a system created in this call; systems erased in step 3 are not
    // restored.
    if (created) deleteSystem(chosen->guid);
    return false;
  }

  // 9. The host learns the new membership.
  const std::set<int> after = chosen->getExclusiveMemberItems();
  // Every member is reported again, even when unchanged.
  for (int element : after) reportSystem(chosen->model, element, chosen->guid);
  for (int element : before) {
    if (after.count(element) == 0) reportSystem(chosen->model, element, ORBGUID());
  }
  system = chosen;
  return true;
}

bool SystemManager::updateSystem(const ORBGUID& id) {
  const auto found = systems.find(id);
  if (found == systems.end()) return false;
  const std::shared_ptr<System> system = found->second;
  // Base connectors are tried first with flag true, and the first existing one decides the result.
  for (const ConnectorID& base : system->getBaseConnectors()) {
    if (System::isItemExists(base.element)) return System::updateSystem(base, true);
  }
  for (int element : system->getAllMemberItems()) {
    // A member element is passed with connector number -1 and flag false.
    if (System::isItemExists(element)) return System::updateSystem(ConnectorID(system->model, element, -1), false);
  }
  // With no existing element, the system is deleted and the call still answers true.
  deleteSystem(id);
  return true;
}

}  // namespace TypesDll::MEP
