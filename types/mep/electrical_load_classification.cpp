/*
 * Resets the load-classification records member by member: texts are emptied, entities cleared,
 * numbers zeroed and flags set false.
 */
#include "types/mep/electrical_load_classification.h"

namespace TypesDll::MEP {

void ParamElem::clear() {
  name.clear();
  entity.clear();
  value64 = 0;
}

void ParamElemElectricalLoadClassification::clear() {
  param.clear();
  flag1 = flag2 = flag3 = flag4 = flag5 = false;
}

void ElectricalLoadClassification::clear() {
  for (std::string* text : {&name, &text2, &text3, &text4, &text5, &text6, &text7, &text8, &text9}) {
    text->clear();
  }
  entity.clear();
  value64 = value64b = value64c = 0;
  value32a = value32b = 0;
  demandFactor.clear();
  // Each parameter slot clears its own entity and name and sets its five flags false.
  for (auto* param : {&param1, &param2, &param3, &param4, &param5}) param->clear();
}

}  // namespace TypesDll::MEP
