#ifndef TYPES_CORE_HOST_HOOKS_H
#define TYPES_CORE_HOST_HOOKS_H

// Hooks of the host's building export and import. The library only holds them for the host's
// other modules and never calls them. Like every hook they are empty until the host assigns them.

#include <functional>

#include "types/export.h"

namespace TypesDll::ExportImport {

TYPESDLL_API extern std::function<void()> s_Call_Building_clearAll;
TYPESDLL_API extern std::function<bool()> s_Call_Building_create;
TYPESDLL_API extern std::function<void()> s_Call_Building_postCreateBuildings;

}  // namespace TypesDll::ExportImport

#endif
