#ifndef TYPES_RECORDS_LIGHTING_CONNECTOR_LIST_H
#define TYPES_RECORDS_LIGHTING_CONNECTOR_LIST_H

// The connectors of one lighting-plan element. The list creates and numbers its connectors, finds
// free ones, and unlinks them from their partners in other lists; the host reads and writes the
// list through its hooks. Elements are visited in the byte order of their identifiers.

#include <functional>

#include "types/export.h"
#include "types/records/aml_element_list.h"
#include "types/records/lighting_connector_element.h"

namespace TypesDll::LightingPlan {

class TYPESDLL_API ConnectorElementList : public AMLElementList {
public:
  // The host's reader and writer of the list and of the connectors' parameters; empty until the
  // host assigns them.
  static bool (*_fnLoadConnectorElementList)(int fileId, ConnectorElementList& list);
  static bool (*_fnLoadConnectorElementPars)(int fileId, ConnectorElementList& list);
  static bool (*_fnSaveConnectorElementList)(int fileId, const ConnectorElementList& list);
  static void (*_fnSaveConnectorElementPars)(int fileId, const ConnectorElementList& list);

  // Creates a connector through the host's factory (std::exception when there is none or it
  // gives none), with a new identifier, the current time and the next connector number, and adds
  // it. The number is the count of connectors before the insertion unless a connector already
  // carries that number; then it is the next number above it that none carries.
  ConnectorElement* add();
  // Adds an element as it is, under its own identifier and number (as the host's reader does).
  using AMLElementList::add;

  // The first free connector; when none is free, a new one if `create` is true, else null.
  ConnectorElement* getFreeConnector(bool create);
  // Unlinks the first connector whose positive link id is `linkId` and its partner in `other`,
  // the connector there whose number is this one's partner number. False, with nothing changed,
  // when either is missing. The first argument is not used.
  bool disconnect(int unused, int linkId, ConnectorElementList& other);
  // Unlinks every linked connector of this list; partners in other lists keep their links.
  void disconnectAll();
  // The first connector with the number, or null.
  ConnectorElement* findConnectorBy(int number) const;

  void for_each(std::function<void(ConnectorElement&)> fn);
  void for_each_const(std::function<void(const ConnectorElement&)> fn) const;

  // True when the host's list reader answers true and a parameter reader is assigned (whose own
  // answer is not consulted). The text, flag and transformation are not passed on.
  bool load(int fileId, const char* text, bool flag, Transf_base* transformation) override;
  // The same with the host's list writer and parameter writer.
  bool save(int fileId) const override;

private:
  // The first connector, in identifier order, that matches; null when none does.
  ConnectorElement* firstWhere(const std::function<bool(const ConnectorElement&)>& matches) const;
};

}  // namespace TypesDll::LightingPlan

#endif
