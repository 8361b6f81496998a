#ifndef TYPES_RECORDS_OPENER_ELEMENT_LIST_H
#define TYPES_RECORDS_OPENER_ELEMENT_LIST_H

// The openers of one door or window. The host reads and writes them through its hooks.

#include <string>

#include "types/export.h"
#include "types/records/aml_element_list.h"
#include "types/records/opener_element.h"

namespace TypesDll::Openers {

class TYPESDLL_API OpenerElementList : public AMLElementList {
public:
  // The host's reader and writer of the openers; empty until the host assigns them.
  static bool (*_fnLoadOpenerElementPars)(int fileId, OpenerElementList& list);
  static bool (*_fnSaveOpenerElementPars)(int fileId, const OpenerElementList& list);
  // Held for the host's other modules; the library never calls it.
  static bool (*_fnHasAssignedOpenerElementPars)(int, std::string&);

  // The host reader's answer, false when none is assigned. The text, flag and transformation are
  // not passed on.
  bool load(int fileId, const char* text, bool flag, Transf_base* transformation) override;
  // The host writer's answer, false when none is assigned.
  bool save(int fileId) const override;
};

}  // namespace TypesDll::Openers

#endif
