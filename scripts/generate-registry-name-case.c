/* Prints the rows of kRegistryNameCase (types/platform/registry_name_case.h): the upper-case
   mapping with which Windows compares registry key and value names, one UTF-16 unit at a time, as
   the system itself reports it for every unit of the Basic Multilingual Plane.

   Build and run with MinGW and Wine (or on Windows):
     x86_64-w64-mingw32-gcc -O1 -o generate.exe scripts/generate-registry-name-case.c
     wine generate.exe > rows.txt

   A row covers the units first, first + step, ... up to last, which all map to unit + delta; every
   unit outside the rows maps to itself. */
#include <stdio.h>
#include <windows.h>

typedef WCHAR(WINAPI* Upcase)(WCHAR);

static Upcase upcase;

static long delta(unsigned unit) { return unit > 0xFFFF ? 0 : (long)upcase((WCHAR)unit) - (long)unit; }

int main(void) {
  upcase = (Upcase)GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlUpcaseUnicodeChar");
  if (upcase == NULL) return 1;
  int column = 0;
  for (unsigned first = 0; first <= 0xFFFF;) {
    const long d = delta(first);
    if (d == 0) {
      ++first;
      continue;
    }
    /* A run of neighbours with the same delta, else capitals and small letters that alternate. */
    unsigned last = first, step = 1;
    while (delta(last + 1) == d) ++last;
    if (last == first) {
      while (delta(last + 1) == 0 && delta(last + 2) == d) last += 2;
      if (last > first) step = 2;
    }
    printf("%s{0x%04X, 0x%04X, %ld, %u},", column == 0 ? "    " : " ", first, last, d, step);
    if (++column == 3) {
      printf("\n");
      column = 0;
    }
    first = last + 1;
  }
  if (column != 0) printf("\n");
  return 0;
}
