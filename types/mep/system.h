#ifndef TYPES_MEP_SYSTEM_H
#define TYPES_MEP_SYSTEM_H

// A system: one named MEP network of one domain and one system classification (a supply air
// network, a domestic cold water network, a power circuit), stored as sections, the straight runs
// of connector identifiers between branching points or ends, and the base connectors the network
// starts from (typically those of the source equipment). From the sections it derives its root,
// its leaves, its end members and open connectors and a branching walk over its connectors. The
// system manager creates systems and rebuilds their sections with insertChains.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "types/core/guid.h"
#include "types/export.h"
#include "types/mep/connector_id.h"
#include "types/mep/connector_kinds.h"
#include "types/mep/domain.h"
#include "types/mep/errors.h"
#include "types/mep/connector_id_chain.h"
#include "types/mep/system_types.h"
#include "types/property/property_sets.h"

namespace TypesDll::MEP {

class ConnectorElement;
class ConnectorElementList;
class SystemBuildHelper;

class TYPESDLL_API System : public UniqueObject {
public:
  // A position in the branching walk over the system's connectors; an iterator stands on several
  // branches at once, and the end iterator on none.
  class TYPESDLL_API const_iterator {
  public:
    struct TYPESDLL_API item {
      const System* system = nullptr;
      std::uint64_t section = 0;
      std::uint64_t position = 0;

      operator ConnectorID() const;
      bool operator==(const item& other) const {
        return section == other.section && position == other.position;
      }
    };

    explicit const_iterator(const System* system = nullptr) : system(system) {}
    bool operator==(const const_iterator& other) const { return items == other.items; }
    const std::vector<item>& getItems() const { return items; }

  protected:
    friend class System;
    void add(std::size_t section, std::size_t position);

    const System* system;
    std::vector<item> items;
  };

  // One straight run of the network, numbered from 1 within its system.
  class TYPESDLL_API Section {
  public:
    // equal: every identifier of the section stands in the compared chain at the same index;
    // overlap: at least one identifier was found in the chain before the comparison stopped.
    struct CompareResult {
      bool equal = true;
      bool overlap = false;
    };

    void clear();
    // The chain's run becomes the section's identifiers.
    void set(const ConnectorIDChain& chain, int number);

    // Position of the first identifier with the same key; false (position = length) if none.
    bool findConnector(const ConnectorID& id, int& position) const;
    // An identifier of the same model and element.
    bool isAMember(const ConnectorID& id) const;
    std::set<int> getAllMemberItems() const;
    CompareResult compare(const ConnectorIDChain& chain, SystemBuildHelper& helper) const;
    // The identifiers joined by ", ": 4:0, 4:1, 7:0.
    std::wstring toListCtrl() const;
    void foreach_items(std::function<void(const ConnectorID&, int)> fn) const;
    // Advances the item's position unless it stands at the section's last position.
    bool getNext(const_iterator::item& at) const;

    std::vector<ConnectorID> ids;
    std::vector<ConnectorID> ids2;
    long long value1 = 0;
    long long value2 = 0;
    double dimension1 = 0.0;
    double dimension2 = 0.0;
    int number = -1;
    ProfileType profileType = ProfileType::None;
    int flag1 = 0;
    int flag2 = 0;
    bool startsAtBase = false;
  };

  struct TYPESDLL_API RotatableResult {
    bool rotatable = false;
    double step = 0.0;  // degrees

    bool isQuarter() const;
    bool isHalfCircle() const;
    bool isAny() const;
  };

  explicit System(int model);
  // Names, domain, classification, system type, property sets, the 64-bit and 32-bit values,
  // sections, base connectors and caches are reset; identity, model and the two doubles stay.
  void clear();

  // Membership; sections in order, identifiers in run order.
  bool findConnector(const ConnectorID& id, int* sectionNumber) const;
  bool isAMember(const ConnectorID& id) const;
  bool findBaseConnector(const ConnectorID& id) const;
  bool isBaseMember(const ConnectorID& id) const;
  // Appends unless a base connector with the same key exists; the system counts as changed.
  void addBaseConnector(const ConnectorID& id);
  std::set<int> getAllMemberItems() const;
  // The member elements without the elements of the base connectors.
  std::set<int> getExclusiveMemberItems() const;
  // The leaves whose connector is connected and not on a fitting, and the leaves whose connector
  // is not connected. Cached until the system changes.
  const std::set<ConnectorID>& getEndMemberItems() const;
  const std::set<ConnectorID>& getOpenedConnectors() const;

  // Rebuilds the sections from the chains unless the chains break the domain or classification
  // rules against the first base connector (the errors go to the helper, sections stay). True
  // when every chain became a new section.
  bool insertChains(const std::vector<ConnectorIDChain>& chains, SystemBuildHelper& helper);
  void foreach_items(std::function<void(const ConnectorID&, int)> fn) const;

  // The first valid base connector that is equipment, else the first section end that is
  // equipment, else the first identifier; invalid without sections or without the list hook.
  ConnectorID getRootConnector() const;
  // The far ends of the network, walked from the root; each section is entered once.
  void foreach_leafs(std::function<void(const ConnectorID&)> fn) const;

  const_iterator begin() const;
  const_iterator end() const;

  // The name, then " Sections: (" with "(" + section + ")" for each section and ")".
  std::wstring toListCtrl() const;

  static RotatableResult isRotatable(const ConnectorElement& a, const ConnectorElement& b, bool compareSizes);

  // Marks the system as changed: the time stamp becomes now and the change counter moves on.
  void touch();
  // Increases with every change; caches compare it as well as the one-second time stamp.
  std::uint64_t getRevision() const { return revision; }
  // Moves on with every change of any system of the process.
  static std::uint64_t changeEpoch();

  int model = 0;
  std::wstring name;
  std::wstring name2;
  Domain domain = Domain::Undefined;
  SystemTypes::Type type = SystemTypes::Type::Undefined;
  ORBGUID systemTypeID;
  Property::Sets propertySets;
  double double1 = 25.0;
  double double2 = 25.0;
  long long value64 = 0;
  int value32 = 0;

  // Sections and base connectors change only through the operations above, so that every change
  // is counted.
  const std::vector<Section>& getSections() const { return sections; }
  const std::vector<ConnectorID>& getBaseConnectors() const { return baseConnectors; }
  int getNextSectionNumber() const { return nextSectionNumber; }

  // Connection rules. A null value is not given and passes. A failure appends an error (severity
  // 0, no connectors) to `errors` when it is given, with the two names joined by " <-> ".
  // Domains pass when equal, or when one is Electrical and the other Conduit (kind 1, the host's
  // domain names).
  static bool isConnectable(const Domain* a, const Domain* b, Errors* errors);
  // Classifications pass when equal, when either is Fitting, or when one is Global and the other a
  // supply, return or exhaust air, supply or return hydronic, or domestic hot or cold water
  // classification (kind 2, the classification names).
  static bool isConnectable(const SystemTypes::Type* a, const SystemTypes::Type* b, Errors* errors);
  // Profiles pass when equal (kind 4, the host's profile names).
  static bool isConnectable(const ProfileType* a, const ProfileType* b, Errors* errors);

  // The host's user-defined system types; each answers the neutral value (empty, Undefined,
  // false) when its hook in SystemTypes is not set.
  static std::string getSystemTypeNameBySystemTypeID(const ORBGUID& systemType);
  static SystemTypes::Type getSystemTypeBySystemTypeID(const ORBGUID& systemType);
  static ORBGUID getFirstSystemTypeIDByType(SystemTypes::Type type);
  static bool isSystemTypeExists(const ORBGUID& systemType);
  static std::set<std::pair<std::string, ORBGUID>> getSystemTypeWithNamesAndGUIDsByType(
      Domain domain, SystemTypes::Type type);
  // Whether the element still exists in the host's document.
  static bool isItemExists(int element);
  // Asks the host to bring the system of the connector up to date.
  static bool updateSystem(const ConnectorID& connector, bool flag);
  static bool isFitting(const ConnectorID& connector, const ConnectorElementList* list);

  // The manager's rules on whole connectors: domain, then classification; and the full form:
  // domain, classification, profile, stopping at the first failure (directions are not examined).
  static bool isConnectable(const ConnectorElement& a, const ConnectorElement& b, Errors* errors);
  static bool isConnectable(const Domain* domainA, const Domain* domainB, const SystemTypes::Type* typeA,
                            const SystemTypes::Type* typeB, const Direction* directionA,
                            const Direction* directionB, Errors* errors, const ProfileType* profileA,
                            const ProfileType* profileB);
  // Domain, classification and direction of the connector, loaded through the host; false
  // without hook, list or connector.
  static bool fillConnInfo(const ConnectorID& id, Domain& domain, SystemTypes::Type& type,
                           Direction& direction);

protected:
  const_iterator getNext(const const_iterator::item& at) const;

private:
  struct Cache {
    std::int32_t time = 0;
    std::uint64_t revision = 0;
    std::set<ConnectorID> ids;
  };

  // Section indices (ascending) by the key of their first identifier.
  using SectionsByFirst = std::unordered_map<long long, std::vector<int>>;
  // The first section that compares equal or overlapping with the chain, or -1.
  int findSection(const ConnectorIDChain& chain, const SectionsByFirst& sectionsByFirst) const;
  void updateSection(int index, const ConnectorIDChain& chain);
  bool appendNewSection(const ConnectorIDChain& chain, SystemBuildHelper& helper);
  void fillLeafCaches() const;

  friend class SystemManager;
  // Replaces the base connectors (the manager's choice of a new base); counts as a change.
  void setBaseConnectors(std::vector<ConnectorID> ids);

  int nextSectionNumber = 1;
  std::vector<Section> sections;
  std::vector<ConnectorID> baseConnectors;
  std::uint64_t revision = 0;
  mutable Cache endMembers;
  mutable Cache openedConnectors;
};

}  // namespace TypesDll::MEP

#endif
