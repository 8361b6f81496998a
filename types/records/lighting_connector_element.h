#ifndef TYPES_RECORDS_LIGHTING_CONNECTOR_ELEMENT_H
#define TYPES_RECORDS_LIGHTING_CONNECTOR_ELEMENT_H

// The electrical connector of a lighting-plan element (a lamp, a switch). The concrete connector
// class belongs to the host, which creates it through its factory hook; the library numbers the
// connectors of a list and links and unlinks them through the three integers kept here.

#include "types/core/guid.h"
#include "types/export.h"
#include "types/records/aml_element_list.h"

namespace TypesDll::LightingPlan {

class TYPESDLL_API ConnectorElement : public IAMLElement, public UniqueObject {
public:
  // The host's factory of its concrete connector class; empty until the host assigns it.
  static ConnectorElement* (*_fnCreateConnectorElement)();

  // What the factory returns; throws std::exception when the host has assigned no factory.
  static ConnectorElement* create();

  const ORBGUID& getGUID() const override { return guid; }

  // A connector whose link id is below 1 is free.
  bool isFree() const { return linkId < 1; }
  // Makes the connector free: link id 0, partner number -1.
  void unlink();

  // Positive while the connector is connected; linked connectors are matched by it.
  int linkId = 0;
  // The connector number of the connector at the other end of the link, -1 when free.
  int partnerNumber = -1;
  // The number of this connector inside its list, given when the list adds it.
  int connectorNumber = 0;
};

}  // namespace TypesDll::LightingPlan

#endif
