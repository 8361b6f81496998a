// Telling Wine from Windows; only Windows code belongs in this file.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "support/wine.h"

namespace typesdll_test {

bool runningUnderWine() {
  // Wine's system library exports its version; Windows' does not.
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace typesdll_test
