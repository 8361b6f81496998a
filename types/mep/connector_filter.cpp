/*
 * Matches a connector against a filter. It checks connected state first, then domain,
 * classification and profile through System::isConnectable, so matching follows the system
 * connection rules rather than plain equality.
 */
#include "types/mep/connector_filter.h"

#include "types/mep/system.h"

namespace TypesDll::MEP {

bool ConnectorFilter::operator==(const ConnectorElement& connector) const {
  // Connected means state above 0, so a negative state counts as unconnected.
  if (connected && *connected != (connector.params.connectionState > 0)) return false;
  if (domain != Domain::Undefined && !System::isConnectable(&domain, &connector.params.domain, nullptr)) {
    return false;
  }
  if (systemType != SystemTypes::Type::Undefined &&
      !System::isConnectable(&systemType, &connector.params.systemType, nullptr)) {
    return false;
  }
  if (profileType != ProfileType::None &&
      !System::isConnectable(&profileType, &connector.profileType, nullptr)) {
    return false;
  }
  return true;
}

}  // namespace TypesDll::MEP
