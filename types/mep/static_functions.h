#ifndef TYPES_MEP_STATIC_FUNCTIONS_H
#define TYPES_MEP_STATIC_FUNCTIONS_H

// The host hooks of the MEP network model: the host stores the connector lists of its elements
// and knows which elements are equipment, fittings or MEP links. It sets these pointers at
// start-up; each is null until then, and every caller treats a null hook as giving no answer
// (false, an empty result, nothing done).

#include <memory>
#include <string>
#include <vector>

#include "types/core/guid.h"
#include "types/export.h"
#include "types/mep/connector_id.h"
#include "types/mep/domain.h"
#include "types/mep/errors.h"

namespace TypesDll::MEP {

class ConnectorElementList;

// The bytes with which the host tags the stored state of an element's connector list; a list
// whose key bytes are unchanged need not be loaded again.
using ConnectorElementListKey = std::vector<unsigned char>;

struct TYPESDLL_API StaticFunctions {
  // Loads the connector list of the element the identifier names.
  static bool (*_fnLoadConnectorElementList)(const ConnectorID& connector,
                                             std::shared_ptr<ConnectorElementList>& list);
  // Set by the host for its other modules; the library never calls it.
  static bool (*_fnLoadConnectorElementList2)(int element, std::shared_ptr<ConnectorElementList>& list);
  // The current key bytes of the element's list; the flag is passed through to the host.
  static bool (*_fnLoadConnectorElementListKey)(int element, ConnectorElementListKey& key, bool flag);
  // Tells the host which system (model, element, system identifier) an element now belongs to;
  // the empty identifier means none.
  static bool (*_fnSetMEPSystemID)(int model, int element, const ORBGUID& system);
  static bool (*_fnIsEquipment)(const ConnectorID& connector, Domain domain);
  static bool (*_fnIsMEPLink)(const ConnectorID& connector);
  // The connector at the other end of the MEP link that `connector` is on.
  static bool (*_fnGetNextConnectorOnMEP_Link)(const ConnectorID& connector, ConnectorID& next,
                                               const ConnectorElementList* list);
  static bool (*_fnIsValidID2D)(int element, bool flag);
  // Set by the host for its other modules; the library never calls it.
  static bool (*_fnId2DToIndex2D)(int id2D, int& index2D);
  // Displays the errors of the record that pass the filter, under the title.
  static void (*_fnShowMessage)(const std::wstring& title, const Error::FilterParameters& filter,
                                const Errors& errors);
  // Called before the system manager changes, so that the host can record an undo step.
  static void (*_fnReportSystemManagerUndo)();
};

}  // namespace TypesDll::MEP

#endif
