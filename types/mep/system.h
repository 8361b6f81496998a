#ifndef TYPES_MEP_SYSTEM_H
#define TYPES_MEP_SYSTEM_H

// A system: one named MEP network of one domain and one system classification. This part holds
// what the connector model needs from systems: the connection rules between domains,
// classifications and profiles, and the wrappers over the host's user-defined system types.

#include <set>
#include <string>
#include <utility>

#include "types/core/guid.h"
#include "types/export.h"
#include "types/mep/connector_id.h"
#include "types/mep/connector_kinds.h"
#include "types/mep/domain.h"
#include "types/mep/errors.h"
#include "types/mep/system_types.h"

namespace TypesDll::MEP {

class ConnectorElementList;

class TYPESDLL_API System : public UniqueObject {
public:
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
};

}  // namespace TypesDll::MEP

#endif
