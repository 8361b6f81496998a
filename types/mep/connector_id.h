#ifndef TYPES_MEP_CONNECTOR_ID_H
#define TYPES_MEP_CONNECTOR_ID_H

// A light identifier of one connector: the model, the element within the model and the
// connector's number within the element's connector list. The network model holds these, not the
// connector elements; identifiers are ordered and compared by their 64-bit key alone.

#include <compare>
#include <cstddef>
#include <functional>
#include <string>

#include "types/export.h"
#include "types/mep/domain.h"

namespace TypesDll::MEP {

class ConnectorElementList;

class TYPESDLL_API ConnectorID {
public:
  // The invalid identifier: model 0, element 0, connector -1.
  ConnectorID() : ConnectorID(0, 0, -1) {}
  ConnectorID(int model, int element, int connector);

  // Bits 48-63 the low 16 bits of the model, bits 32-47 the low 16 bits of the connector, bits
  // 0-31 the element. The element is sign-extended before it is combined, so a negative element
  // fills the upper bits and hides model and connector: element numbers are non-negative in
  // practice, and identifiers of negative elements compare equal across models and connectors.
  static long long makeKey(int model, int element, int connector);

  // Sets all three numbers and the key.
  void set(int model, int element, int connector);

  // A connector of a real element: element at least 1 and connector at least 0.
  bool isValid() const { return element >= 1 && connector >= 0; }

  // "<element>:<connector>", for example 12:3.
  std::wstring toString() const;

  // What the host's hooks answer for the connector; false without hook.
  bool isEquipment(Domain domain) const;
  bool isFitting() const;
  bool isMEPLink() const;
  // The connector at the other end of an MEP link (an element that joins two networks at a
  // distance). False unless the connector is on a link and the host knows the other end.
  bool getNextMEPLinkConnector(ConnectorID& next, const ConnectorElementList* list) const;

  friend bool operator==(const ConnectorID& a, const ConnectorID& b) { return a.key == b.key; }
  friend std::strong_ordering operator<=>(const ConnectorID& a, const ConnectorID& b) {
    return a.key <=> b.key;
  }

  int model = 0;
  int element = 0;
  int connector = -1;
  int reserved = 0;  // always 0; not part of the identity
  long long key = 0;
};

}  // namespace TypesDll::MEP

template <>
struct std::hash<TypesDll::MEP::ConnectorID> {
  std::size_t operator()(const TypesDll::MEP::ConnectorID& id) const noexcept {
    return std::hash<long long>{}(id.key);
  }
};

#endif
