/*
 * Brings a macro parameter back to the values of a new one.
 */
#include "types/property/macro_parameter.h"

namespace TypesDll::Parameters {

void MacroParameter::clear() {
  Entity::clear();
  value1 = 0;
  value2 = 0;
  value3 = 0;
  text.clear();
}

}  // namespace TypesDll::Parameters
