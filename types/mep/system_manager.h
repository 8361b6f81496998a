#ifndef TYPES_MEP_SYSTEM_MANAGER_H
#define TYPES_MEP_SYSTEM_MANAGER_H

// The systems of one model (one document or drawing of the host) and a cache of the connector
// lists of its elements. The host walks the connection graph itself and hands the runs it found
// to updateSystem, which merges the systems they touch, chooses a base connector, creates a
// system when none exists and rebuilds the sections; the host learns each element's new system
// through _fnSetMEPSystemID. The manager also answers which system a connector or element belongs
// to and whether two connectors may be joined.
//
//   SystemManager manager(model);
//   Errors errors;
//   if (manager.isConnectable(a, b, errors)) {
//     std::shared_ptr<System> system;
//     manager.updateSystem(model, domain, a, chains, system, nullptr);
//   }

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "types/core/guid.h"
#include "types/export.h"
#include "types/mep/connector_element_list.h"
#include "types/mep/connector_filter.h"
#include "types/mep/connector_id_chain.h"
#include "types/mep/system.h"
#include "types/mep/system_build_helper.h"

namespace TypesDll::MEP {

class TYPESDLL_API SystemManager {
public:
  explicit SystemManager(int model = 0) : model(model) {}
  // A deep copy of the systems under the same identifiers; the list cache is not copied.
  SystemManager(const SystemManager& other) { *this = other; }
  SystemManager& operator=(const SystemManager& other);

  // Systems. createSystem generates the name when `name` is empty and attaches the
  // "MEPCalculation_Internal" property set; it always answers true.
  bool createSystem(int model, Domain domain, const SystemTypes::Type& type, const ORBGUID& systemType,
                    std::wstring name, std::shared_ptr<System>& system);
  bool getSystem(const ORBGUID& id, std::shared_ptr<System>& system);
  bool getSystem(const ORBGUID& id, const System*& system) const;
  bool findSystem(const ORBGUID& id) const;
  bool deleteSystem(const ORBGUID& id);
  // Every system in identifier order.
  void foreach(std::function<void(std::shared_ptr<System>)> fn) const;
  bool isSystemNameExists(const std::wstring& name) const;
  // "<domain> <classification> <n>" with the first free n: Mechanical Supply Air 1.
  std::wstring autoGenerateName(Domain domain, const SystemTypes::Type& type) const;
  int getModel() const { return model; }
  std::size_t size() const { return systems.size(); }

  // Membership; systems in identifier order, the first hit wins. A connector belongs to a
  // system that holds its key in a section or among its base connectors; findSystemsByID
  // matches any connector of the same element.
  bool findSystemByConnector(const ConnectorID& id, std::shared_ptr<System>& system) const;
  bool isMemberOfAnySystemByConnector(const ConnectorID& id) const;
  bool findSystemsByID(const ConnectorID& id, std::set<ORBGUID>& found) const;
  // The first other system with an end member on the element of this system's root connector.
  bool hasParentSystem(const ORBGUID& id, ORBGUID& parent) const;
  bool isParentOfASystem(const ConnectorID& id, ORBGUID& system) const;
  bool isParentElementOfAnySystems(const ConnectorID& id, const ORBGUID* systemType,
                                   std::set<ORBGUID>& found) const;

  // The element's list, cached while the host reports the same key bytes for it.
  std::shared_ptr<ConnectorElementList> getConnectorList(int element, bool flag) const;
  std::shared_ptr<ConnectorElementList> getConnectorList(const ConnectorID& id) const;
  void setConnectorList(int element, std::shared_ptr<ConnectorElementList> list);
  bool getConnectorElement(const ConnectorID& id, ConnectorElement& connector) const;
  bool getConnectorElement(int element, const ORBGUID& connectorID, ConnectorElement& connector) const;
  bool getConnectorElement(int element, const std::string& connectorID, ConnectorElement& connector) const;
  bool getConnectorID(int element, const ORBGUID& connectorID, ConnectorID& id) const;
  bool getConnectorID(int element, const std::string& connectorID, ConnectorID& id) const;
  // The domain and classification of the connector's system, else of the connector itself.
  ConnectorFilter generateConnectorFilter(const ConnectorID& id);

  // Whether the two connectors may be joined by domain and classification; a connector on a
  // fitting stands for the first valid base connector of its system. Violations go to `errors`.
  bool isConnectable(const ConnectorID& a, const ConnectorID& b, Errors& errors) const;

  // Rebuilds the system that the chains (the runs the host found from `start`) touch; see the
  // class comment. `system` receives the kept or created system; the errors stay in `helper`.
  bool updateSystem(int model, Domain domain, ConnectorID start, ConnectorIDChains chains,
                    std::shared_ptr<System>& system, std::shared_ptr<SystemBuildHelper> helper);
  // Asks the host to update the system through its first base connector or member element that
  // still exists; a system with no existing element is deleted.
  bool updateSystem(const ORBGUID& id);

private:
  const ConnectorElement* getConnectorElement(const ConnectorID& id) const;
  void insertSystem(const ORBGUID& id, std::shared_ptr<System> system);
  void eraseSystem(const ORBGUID& id);

  // Which systems hold which connector keys and elements. Systems change through their own
  // operations too, so the index compares each system's change counter before it answers.
  struct Indexed {
    const System* system = nullptr;
    std::uint64_t revision = 0;
    std::vector<long long> keys;
    std::vector<long long> elements;
  };
  void refreshIndex() const;
  void unindex(const ORBGUID& id) const;
  void index(const ORBGUID& id, const System& system) const;

  std::map<ORBGUID, std::shared_ptr<System>> systems;
  int model = 0;
  mutable std::map<int, std::shared_ptr<ConnectorElementList>> connectorLists;

  mutable std::map<ORBGUID, Indexed> indexed;
  mutable std::unordered_map<long long, std::set<ORBGUID>> systemsByKey;
  mutable std::unordered_map<long long, std::set<ORBGUID>> systemsByElement;
  mutable std::uint64_t indexedEpoch = ~std::uint64_t(0);
  mutable bool mapChanged = true;
};

}  // namespace TypesDll::MEP

#endif
