/*
 * Builds and queries connector identifiers. The key computed in set drives equality, ordering and
 * hashing, while the equipment, fitting and link questions go to host hooks that may be absent.
 */
#include "types/mep/connector_id.h"

#include <cstdint>

#include "types/mep/static_functions.h"
#include "types/mep/system_types.h"

namespace TypesDll::MEP {

ConnectorID::ConnectorID(int model, int element, int connector) { set(model, element, connector); }

long long ConnectorID::makeKey(int model, int element, int connector) {
  // For model 1, element 5 and connector 2 the key is 0x0001000200000005; model 65537 keeps only
  // its low 16 bits, 1, and gives the same key.
  const auto high = (static_cast<std::uint64_t>(static_cast<std::uint16_t>(model)) << 48) |
                    (static_cast<std::uint64_t>(static_cast<std::uint16_t>(connector)) << 32);
  const auto low = static_cast<std::uint64_t>(static_cast<std::int64_t>(element));
  return static_cast<long long>(high | low);
}

void ConnectorID::set(int model, int element, int connector) {
  this->model = model;
  this->element = element;
  this->connector = connector;
  reserved = 0;
  key = makeKey(model, element, connector);
}

std::wstring ConnectorID::toString() const {
  // The model is not printed, so connectors of different models can give the same text.
  return std::to_wstring(element) + L":" + std::to_wstring(connector);
}

bool ConnectorID::isEquipment(Domain domain) const {
  return StaticFunctions::_fnIsEquipment && StaticFunctions::_fnIsEquipment(*this, domain);
}

bool ConnectorID::isFitting() const {
  return SystemTypes::_fnIsFitting && SystemTypes::_fnIsFitting(*this, nullptr);
}

bool ConnectorID::isMEPLink() const {
  return StaticFunctions::_fnIsMEPLink && StaticFunctions::_fnIsMEPLink(*this);
}

bool ConnectorID::getNextMEPLinkConnector(ConnectorID& next, const ConnectorElementList* list) const {
  // Both hooks are needed: the link check runs first, and only a connector on a link asks for the
  // next one.
  if (!StaticFunctions::_fnGetNextConnectorOnMEP_Link || !StaticFunctions::_fnIsMEPLink) return false;
  if (!StaticFunctions::_fnIsMEPLink(*this)) return false;
  return StaticFunctions::_fnGetNextConnectorOnMEP_Link(*this, next, list);
}

}  // namespace TypesDll::MEP
