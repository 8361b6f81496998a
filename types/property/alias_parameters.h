#ifndef TYPES_PROPERTY_ALIAS_PARAMETERS_H
#define TYPES_PROPERTY_ALIAS_PARAMETERS_H

// A holder of macro parameters that the host fills and reads; the library only resets it.

#include <array>
#include <string>
#include <vector>

#include "types/export.h"
#include "types/property/macro_parameter.h"

namespace TypesDll::Parameters {

class TYPESDLL_API AliasParameters {
public:
  // Empties both texts and the list and sets the number to 0; the leading block stays as it is.
  void clear();

  std::array<unsigned char, 32> leadingBlock{};
  std::string text1;
  long long value = 0;
  std::string text2;
  std::vector<MacroParameter> parameters;
};

}  // namespace TypesDll::Parameters

#endif
