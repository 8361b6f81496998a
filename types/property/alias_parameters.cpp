/*
 * Resetting is the only behaviour AliasParameters has; every member is a public field.
 */
#include "types/property/alias_parameters.h"

namespace TypesDll::Parameters {

void AliasParameters::clear() {
  text1.clear();
  value = 0;
  text2.clear();
  parameters.clear();
}

}  // namespace TypesDll::Parameters
