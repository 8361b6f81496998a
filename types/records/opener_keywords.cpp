/*
 * Lists the ten opener keywords in index order and hands them to the base class's fill.
 */
#include "types/records/opener_keywords.h"

#include <iterator>

namespace TypesDll::Openers {

void Keywords::Init() const {
  static const char* const table[] = {"RAS", "RAE", "L", "AO", "D", "TS", "I", "T", "HL", "WCA"};
  static_assert(std::size(table) == 10);
  fill(table);
}

const Keywords& Keywords::instance() { return filledOnce<Keywords>(); }

}  // namespace TypesDll::Openers
