/*
 * Hands the reading and writing of an opener list to the host's hooks; each operation fails when
 * its hook is unassigned.
 */
#include "types/records/opener_element_list.h"

namespace TypesDll::Openers {

bool (*OpenerElementList::_fnLoadOpenerElementPars)(int, OpenerElementList&) = nullptr;
bool (*OpenerElementList::_fnSaveOpenerElementPars)(int, const OpenerElementList&) = nullptr;
bool (*OpenerElementList::_fnHasAssignedOpenerElementPars)(int, std::string&) = nullptr;

bool OpenerElementList::load(int fileId, const char*, bool, Transf_base*) {
  // The && short-circuits, so an unassigned hook is never called.
  return _fnLoadOpenerElementPars != nullptr && _fnLoadOpenerElementPars(fileId, *this);
}

bool OpenerElementList::save(int fileId) const {
  return _fnSaveOpenerElementPars != nullptr && _fnSaveOpenerElementPars(fileId, *this);
}

}  // namespace TypesDll::Openers
