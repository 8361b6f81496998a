#include "types/storage/classification_keywords.h"

#include <mutex>

namespace TypesDll::ItemClassification {

void Keywords::Init() const {
  static const char* const table[] = {"cr", "L", "R", "N", "S", "E", "y", "m", "d", "CN"};
  fill(table);
}

const Keywords& Keywords::instance() {
  static const Keywords table;
  static std::once_flag filled;
  std::call_once(filled, [] { table.Init(); });
  return table;
}

}  // namespace TypesDll::ItemClassification
