/*
 * Implements the pairwise connection rules on domains, classifications and profiles. Each rule
 * passes unless both values are given and they differ outside its allowed pairs. Each failure is
 * reported with its mismatch kind.
 */
#include "types/mep/system.h"

#include <algorithm>
#include <initializer_list>

namespace TypesDll::MEP {

namespace {

void report(Errors* errors, int kind, const std::wstring& a, const std::wstring& b) {
  // A null `errors` only suppresses the message; the rule's answer is unchanged.
  if (errors) errors->add(Error(a + L" <-> " + b, Error::IsError, kind));
}

bool isGlobalPartner(SystemTypes::Type type) {
  using T = SystemTypes::Type;
  // Only these seven classifications pair with Global, while Global against Global passes through
  // the equality test.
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
  // Fitting passes against any classification, Global included.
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

}  // namespace TypesDll::MEP
