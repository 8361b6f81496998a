/*
 * Forwards each System question about user-defined system types, items, system updates and
 * fittings to the matching SystemTypes host hook. When that hook is null it gives a neutral answer
 * instead: empty text, Undefined, a default ORBGUID, an empty set or false. The hooks are plain
 * static function pointers, so each call uses whatever the host has stored there at that moment.
 */
#include "types/mep/system.h"

namespace TypesDll::MEP {

std::string System::getSystemTypeNameBySystemTypeID(const ORBGUID& systemType) {
  return SystemTypes::_fnGetGetNameBySystemTypeID ? SystemTypes::_fnGetGetNameBySystemTypeID(systemType)
                                                  : std::string();
}

SystemTypes::Type System::getSystemTypeBySystemTypeID(const ORBGUID& systemType) {
  return SystemTypes::_fnGetSystemTypeBySystemTypeID ? SystemTypes::_fnGetSystemTypeBySystemTypeID(systemType)
                                                     : SystemTypes::Type::Undefined;
}

ORBGUID System::getFirstSystemTypeIDByType(SystemTypes::Type type) {
  return SystemTypes::_fnGetFirstSystemTypeIDByType ? SystemTypes::_fnGetFirstSystemTypeIDByType(type)
                                                    : ORBGUID();
}

bool System::isSystemTypeExists(const ORBGUID& systemType) {
  // The && short-circuits, so a null hook is never called; a hook that answers false and a missing
  // hook look the same to the caller.
  return SystemTypes::_fnIsSystemTypeExists && SystemTypes::_fnIsSystemTypeExists(systemType);
}

std::set<std::pair<std::string, ORBGUID>> System::getSystemTypeWithNamesAndGUIDsByType(
    Domain domain, SystemTypes::Type type) {
  if (!SystemTypes::_fnGetSystemTypeWithNamesAndGUIDsByType) return {};
  return SystemTypes::_fnGetSystemTypeWithNamesAndGUIDsByType(domain, type);
}

bool System::isItemExists(int element) {
  return SystemTypes::_fnIsItemExists && SystemTypes::_fnIsItemExists(element);
}

// False both when the host refuses the update and when no hook is set, so a caller cannot tell the
// two apart.
bool System::updateSystem(const ConnectorID& connector, bool flag) {
  return SystemTypes::_fnUpdateSystem && SystemTypes::_fnUpdateSystem(connector, flag);
}

bool System::isFitting(const ConnectorID& connector, const ConnectorElementList* list) {
  return SystemTypes::_fnIsFitting && SystemTypes::_fnIsFitting(connector, list);
}

}  // namespace TypesDll::MEP
