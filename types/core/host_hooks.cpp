/*
 * Defines storage for the three building hooks; a default-constructed std::function holds no
 * target.
 */
#include "types/core/host_hooks.h"

namespace TypesDll::ExportImport {

std::function<void()> s_Call_Building_clearAll;
std::function<bool()> s_Call_Building_create;
std::function<void()> s_Call_Building_postCreateBuildings;

}  // namespace TypesDll::ExportImport
