/*
 * Fills the classification-reference keyword table from a fixed list and serves one shared
 * instance, filled on first use.
 */
#include "types/storage/classification_keywords.h"

namespace TypesDll::ItemClassification {

void Keywords::Init() const {
  static const char* const table[] = {"cr", "L", "R", "N", "S", "E", "y", "m", "d", "CN"};
  fill(table);
}

const Keywords& Keywords::instance() { return filledOnce<Keywords>(); }

}  // namespace TypesDll::ItemClassification
