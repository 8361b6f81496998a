#include "types/mep/system.h"

#include <algorithm>
#include <initializer_list>

#include "types/mep/connector_element_list.h"

namespace TypesDll::MEP {

namespace {

void report(Errors* errors, int kind, const std::wstring& a, const std::wstring& b) {
  if (errors) errors->add(Error(a + L" <-> " + b, Error::IsError, kind));
}

bool isGlobalPartner(SystemTypes::Type type) {
  using T = SystemTypes::Type;
  for (const T partner : {T::SupplyAir, T::ReturnAir, T::ExhaustAir, T::SupplyHydronic,
                          T::ReturnHydronic, T::DomesticHotWater, T::DomesticColdWater}) {
    if (type == partner) return true;
  }
  return false;
}

}  // namespace

bool System::isConnectable(const Domain* a, const Domain* b, Errors* errors) {
  if (!a || !b || *a == *b) return true;
  if ((*a == Domain::Electrical && *b == Domain::Conduit) ||
      (*a == Domain::Conduit && *b == Domain::Electrical)) {
    return true;
  }
  report(errors, Error::DomainMismatch, SystemTypes::getDomainName(*a), SystemTypes::getDomainName(*b));
  return false;
}

bool System::isConnectable(const SystemTypes::Type* a, const SystemTypes::Type* b, Errors* errors) {
  using T = SystemTypes::Type;
  if (!a || !b || *a == *b || *a == T::Fitting || *b == T::Fitting) return true;
  if ((*a == T::Global && isGlobalPartner(*b)) || (*b == T::Global && isGlobalPartner(*a))) return true;
  report(errors, Error::SystemTypeMismatch, SystemTypes::getClassificationName(*a),
         SystemTypes::getClassificationName(*b));
  return false;
}

bool System::isConnectable(const ProfileType* a, const ProfileType* b, Errors* errors) {
  if (!a || !b || *a == *b) return true;
  report(errors, Error::ProfileMismatch, SystemTypes::getProfileTypeName(*a),
         SystemTypes::getProfileTypeName(*b));
  return false;
}

bool System::isConnectable(const ConnectorElement& a, const ConnectorElement& b, Errors* errors) {
  return isConnectable(&a.params.domain, &b.params.domain, errors) &&
         isConnectable(&a.params.systemType, &b.params.systemType, errors);
}

bool System::isConnectable(const Domain* domainA, const Domain* domainB, const SystemTypes::Type* typeA,
                           const SystemTypes::Type* typeB, const Direction*, const Direction*, Errors* errors,
                           const ProfileType* profileA, const ProfileType* profileB) {
  return isConnectable(domainA, domainB, errors) && isConnectable(typeA, typeB, errors) &&
         isConnectable(profileA, profileB, errors);
}

bool System::fillConnInfo(const ConnectorID& id, Domain& domain, SystemTypes::Type& type, Direction& direction) {
  std::shared_ptr<ConnectorElementList> list;
  if (!StaticFunctions::_fnLoadConnectorElementList || !StaticFunctions::_fnLoadConnectorElementList(id, list) ||
      !list) {
    return false;
  }
  const ConnectorElement* connector = list->findConnectorBy(id.connector);
  if (!connector) return false;
  domain = connector->params.domain;
  type = connector->params.systemType;
  direction = connector->direction;
  return true;
}

}  // namespace TypesDll::MEP
