#ifndef TYPES_MEP_SYSTEM_BUILD_HELPER_H
#define TYPES_MEP_SYSTEM_BUILD_HELPER_H

// The record of one system build, shared between the manager and the system: the start
// connectors, the connector lists loaded so far by element number, and the errors found.

#include <map>
#include <memory>
#include <set>

#include "types/export.h"
#include "types/mep/connector_element_list.h"
#include "types/mep/connector_id.h"
#include "types/mep/errors.h"

namespace TypesDll::MEP {

class TYPESDLL_API SystemBuildHelper {
public:
  // Loads and stores the element's list unless it is held already; nothing without the hook or
  // when the load fails.
  void add(int model, int element);
  // The held list, or an empty pointer.
  std::shared_ptr<ConnectorElementList> getConnectorElementList(int element) const;

  std::set<ConnectorID> startConnectors;
  std::map<int, std::shared_ptr<ConnectorElementList>> lists;
  Errors errors;
};

// Compares connectors with one reference cross-section.
class TYPESDLL_API ORBMEPNetworkAnalyser {
public:
  void setSectionShape(const ConnectorElement& connector);
  // Same profile and the same radius (round with explicit radius) or the same sizes, also
  // crosswise (200 x 100 against 100 x 200); false until a shape was set.
  bool isSameSectionShape(const ConnectorElement& connector) const;

  bool explicitRadius = false;
  double radius = 0.0;
  double size1 = 0.0;
  double size2 = 0.0;
  bool valid = false;
  ProfileType profileType = ProfileType::None;
};

}  // namespace TypesDll::MEP

#endif
