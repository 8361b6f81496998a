#ifndef TYPES_MEP_CONNECTOR_FILTER_H
#define TYPES_MEP_CONNECTOR_FILTER_H

// Selects connectors by domain, classification, profile and connected state, with the connection
// rules of systems: a filter for an Electrical domain also accepts Conduit connectors, a Fitting
// classification accepts every classification, and so on.

#include <boost/optional.hpp>

#include "types/export.h"
#include "types/mep/connector_element.h"
#include "types/mep/connector_kinds.h"
#include "types/mep/domain.h"
#include "types/mep/system_types.h"

namespace TypesDll::MEP {

struct TYPESDLL_API ConnectorFilter {
  Domain domain = Domain::Undefined;                            // Undefined: any
  SystemTypes::Type systemType = SystemTypes::Type::Undefined;  // Undefined: any
  ProfileType profileType = ProfileType::None;                  // None: any
  int reserved = 0;                                             // not used in matching
  boost::optional<bool> connected;                              // none: any

  // Whether the connector meets every criterion that is set.
  bool operator==(const ConnectorElement& connector) const;
};

}  // namespace TypesDll::MEP

#endif
