/*
 * Lists the fifteen lighting-plan keywords in index order and hands them to the base class's fill.
 */
#include "types/records/lighting_plan_keywords.h"

#include <iterator>

namespace TypesDll::LightingPlan {

void Keywords::Init() const {
  static const char* const table[] = {"E",     "LCLS",  "LWLS",  "LTLS",   "LSLS",
                                      "LSPLS", "LLTSG", "LCLSi", "LWLSi",  "LTLSi",
                                      "LSLSi", "LSPLSi", "LATSG", "LTTSG", "LETS"};
  // Stops the build when a keyword is added or dropped here but the documented count of 15 is left
  // unchanged.
  static_assert(std::size(table) == 15);
  fill(table);
}

const Keywords& Keywords::instance() { return filledOnce<Keywords>(); }

}  // namespace TypesDll::LightingPlan
