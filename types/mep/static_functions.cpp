/*
 * Defines the storage for every hook pointer that StaticFunctions declares, each starting as null
 * so that callers see no answer until the host assigns it.
 */
#include "types/mep/static_functions.h"

namespace TypesDll::MEP {

// This loader takes a full connector identifier; the second loader takes only an element number.
bool (*StaticFunctions::_fnLoadConnectorElementList)(const ConnectorID&,
                                                     std::shared_ptr<ConnectorElementList>&) = nullptr;
bool (*StaticFunctions::_fnLoadConnectorElementList2)(int, std::shared_ptr<ConnectorElementList>&) = nullptr;
// The key bytes this hook fills let callers skip reloading a list whose bytes have not changed.
bool (*StaticFunctions::_fnLoadConnectorElementListKey)(int, ConnectorElementListKey&, bool) = nullptr;
bool (*StaticFunctions::_fnSetMEPSystemID)(int, int, const ORBGUID&) = nullptr;
bool (*StaticFunctions::_fnIsEquipment)(const ConnectorID&, Domain) = nullptr;
bool (*StaticFunctions::_fnIsMEPLink)(const ConnectorID&) = nullptr;
bool (*StaticFunctions::_fnGetNextConnectorOnMEP_Link)(const ConnectorID&, ConnectorID&,
                                                       const ConnectorElementList*) = nullptr;
bool (*StaticFunctions::_fnIsValidID2D)(int, bool) = nullptr;
bool (*StaticFunctions::_fnId2DToIndex2D)(int, int&) = nullptr;
void (*StaticFunctions::_fnShowMessage)(const std::wstring&, const Error::FilterParameters&,
                                        const Errors&) = nullptr;
// Takes no arguments, so the host learns only that a change to the system manager is coming.
void (*StaticFunctions::_fnReportSystemManagerUndo)() = nullptr;

}  // namespace TypesDll::MEP
