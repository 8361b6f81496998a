#ifndef TYPES_RECORDS_LIGHTING_SYMBOL_REPLACEMENTS_H
#define TYPES_RECORDS_LIGHTING_SYMBOL_REPLACEMENTS_H

// The symbols that stand for the lamps of each type on a lighting plan: a symbol name and a number
// for each of the five lamp types (1 ceiling, 2 wall, 3 and 4 floor, 5 spot), with further values
// that the host keeps beside them.

#include <array>
#include <cstdint>
#include <string>

#include "types/export.h"

namespace TypesDll::LightingPlan {

class TYPESDLL_API SymbolReplacements {
public:
  struct Symbol {
    std::string name;
    std::int32_t number = 0;
  };

  // Starts with the defaults of clear().
  SymbolReplacements();

  // The default symbols ("Ceiling_lamp", "Wall_lamp", "Floor_lamp" twice, "Spot_lamp", numbers
  // 0), the flag false, the further values 0 and the last value 2.
  void clear();
  // The symbol name of lamp type 1 to 5, with its number stored in `number`; any other type is
  // taken as type 1.
  std::string getSymbolByType(int type, int& number);

  bool flag = false;
  std::array<Symbol, 5> symbols;
  std::array<std::int32_t, 12> values{};
  std::int32_t last = 2;
};

}  // namespace TypesDll::LightingPlan

#endif
