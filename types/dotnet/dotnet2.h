#ifndef TYPES_DOTNET_DOTNET2_H
#define TYPES_DOTNET_DOTNET2_H

// The application's second .NET component ("RODORUve2Doz").

#include "types/export.h"

namespace TypesDll::DotNet2 {

// Compares the component's build tag with the library's ("SE2025"); on a mismatch logs
// "Missmatch RODORUve2Doz: <component's> vs <library's>!" and answers false. A component that
// cannot be reached also gives false.
TYPESDLL_API bool SelfTest();

}  // namespace TypesDll::DotNet2

#endif
