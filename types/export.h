#ifndef TYPES_EXPORT_H
#define TYPES_EXPORT_H

// TYPESDLL_API marks what the library exports; everything else stays hidden, on Linux through the
// default visibility and on Windows because only marked names enter the DLL's export table.
#if defined(_WIN32)
#  if defined(TYPESDLL_BUILDING)
#    define TYPESDLL_API __declspec(dllexport)
#  else
#    define TYPESDLL_API __declspec(dllimport)
#  endif
#else
#  define TYPESDLL_API __attribute__((visibility("default")))
#endif

#endif
