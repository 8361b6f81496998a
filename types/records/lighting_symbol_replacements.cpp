/*
 * Keeps one symbol name and number for each of the five lamp types, and maps a lamp type to its
 * slot.
 */
#include "types/records/lighting_symbol_replacements.h"

namespace TypesDll::LightingPlan {

SymbolReplacements::SymbolReplacements() { clear(); }

void SymbolReplacements::clear() {
  flag = false;
  symbols = {{{"Ceiling_lamp", 0}, {"Wall_lamp", 0}, {"Floor_lamp", 0}, {"Floor_lamp", 0},
              {"Spot_lamp", 0}}};
  values.fill(0);
  last = 2;
}

std::string SymbolReplacements::getSymbolByType(int type, int& number) {
  // Types 1 to 5 map to slots 0 to 4, and any other type uses slot 0. For example, type 3 gives
  // "Floor_lamp" and type 9 gives "Ceiling_lamp".
  const Symbol& symbol = symbols[type >= 1 && type <= 5 ? static_cast<std::size_t>(type - 1) : 0];
  number = symbol.number;
  return symbol.name;
}

}  // namespace TypesDll::LightingPlan
