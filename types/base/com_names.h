#ifndef TYPES_BASE_COM_NAMES_H
#define TYPES_BASE_COM_NAMES_H

// The few COM names that the library's interface and its components share: the character and
// string types of COM text and the result code of COM calls. On Windows they are the system's own
// (this header repeats their definitions, which agree with the system headers). Elsewhere the
// library carries a small component runtime of its own, and this header declares the string
// functions that its callers and its components use.
//
// A BSTR points at UTF-16 units that follow a 32-bit count of their bytes and end with a zero
// unit, the layout Windows gives it; it is made and freed only by the functions below.

#include <cstdint>

#include "types/export.h"

#if defined(_WIN32)
typedef wchar_t OLECHAR;
typedef long HRESULT;
#else
typedef char16_t OLECHAR;
typedef std::int32_t HRESULT;
#endif
typedef OLECHAR* BSTR;

#if !defined(_WIN32)
extern "C" {
// A copy of the zero-terminated text; null for null text or when memory runs out.
TYPESDLL_API BSTR SysAllocString(const OLECHAR* text);
// `length` units copied from `text` (zeros when `text` is null); null when memory runs out.
TYPESDLL_API BSTR SysAllocStringLen(const OLECHAR* text, unsigned int length);
// Frees a string made by the functions above; null is allowed.
TYPESDLL_API void SysFreeString(BSTR text);
// The number of units, embedded zeros included; 0 for null.
TYPESDLL_API unsigned int SysStringLen(BSTR text);
}
#endif

#endif
