/*
 * Returns the record to its defaults field by field; each per-domain record clears itself by
 * assigning a fresh default.
 */
#include "types/mep/connector_element_params.h"

namespace TypesDll::MEP {

void ConnectorElementParams::reset() {
  domain = Domain::Undefined;
  systemType = SystemTypes::Type::Undefined;
  value64 = 0;
  connectionState = 0;
  connectedCounterpart = -1;
  text = boost::none;
  piping.clear();
  hvac.clear();
  electrical.clear();
  cableTrayConduit.clear();
}

}  // namespace TypesDll::MEP
