#ifndef TYPES_PROPERTY_MACRO_PARAMETER_H
#define TYPES_PROPERTY_MACRO_PARAMETER_H

// A macro parameter with the numbers and text the host keeps beside it; the library only resets
// the extra fields.

#include <string>

#include "types/export.h"
#include "types/property/parameter_entity.h"

namespace TypesDll::Parameters {

class TYPESDLL_API MacroParameter : public Entity {
public:
  // Entity::clear, the three numbers to 0 and the text emptied.
  void clear();

  long long value1 = 0;
  long long value2 = 0;
  long long value3 = 0;
  std::string text;
};

}  // namespace TypesDll::Parameters

#endif
