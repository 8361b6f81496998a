/*
 * Holds the host's connector factory hook, and the unlink step that returns a connector to the
 * state that isFree reports as free.
 */
#include "types/records/lighting_connector_element.h"

#include <exception>

namespace TypesDll::LightingPlan {

ConnectorElement* (*ConnectorElement::_fnCreateConnectorElement)() = nullptr;

ConnectorElement* ConnectorElement::create() {
  if (_fnCreateConnectorElement == nullptr) throw std::exception();
  return _fnCreateConnectorElement();
}

void ConnectorElement::unlink() {
  linkId = 0;
  partnerNumber = -1;
}

}  // namespace TypesDll::LightingPlan
