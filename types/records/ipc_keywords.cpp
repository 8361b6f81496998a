/*
 * Lists the nine IPC command keywords in index order and hands them to the base class's fill; the
 * static_assert keeps the count at nine.
 */
#include "types/records/ipc_keywords.h"

#include <iterator>

namespace TypesDll::Ipc {

void Keywords::Init() const {
  static const char* const table[] = {"I", "D", "T", "S", "C", "CP", "R", "RT", "RP"};
  static_assert(std::size(table) == 9);
  fill(table);
}

const Keywords& Keywords::instance() { return filledOnce<Keywords>(); }

}  // namespace TypesDll::Ipc
