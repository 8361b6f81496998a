#ifndef TYPES_CORE_STRING_FORMAT_H
#define TYPES_CORE_STRING_FORMAT_H

// Message formatting with numbered placeholders: format("{0} of {1}", 3, 10) gives "3 of 10".
// Placeholders without a matching argument vanish from the result.

#include <cstddef>
#include <string>

#include "types/export.h"

namespace TypesDll::String {

// Always-empty texts, the substitute for a null source.
TYPESDLL_API extern const char Empty[1];
TYPESDLL_API extern const wchar_t EmptyW[1];

// One argument of format: a tagged value.
class TYPESDLL_API any {
public:
  enum Tag : int {
    Int = 0,
    Float = 1,
    WideString = 2,
    Double = 3,
    NarrowString = 4,
    Int64 = 5,
    UInt64 = 6,
  };

  any(int value) : type(Int), number(static_cast<long long>(static_cast<unsigned int>(value))) {}
  any(float value);
  any(double value);
  any(long value) : type(Int64), number(value) {}
  any(long long value) : type(Int64), number(value) {}
  any(unsigned int value) : type(UInt64), number(static_cast<long long>(value)) {}
  any(unsigned long value) : type(UInt64), number(static_cast<long long>(value)) {}
  any(unsigned long long value) : type(UInt64), number(static_cast<long long>(value)) {}
  any(const char* value) : type(NarrowString), narrow(value ? value : "") {}
  any(const std::string& value) : type(NarrowString), narrow(value) {}
  any(const wchar_t* value) : type(WideString), wide(value ? value : L"") {}
  any(const std::wstring& value) : type(WideString), wide(value) {}

  // The argument as format writes it; a tag outside 0 to 6 gives empty text.
  std::string toString() const;
  std::wstring toWString() const;

  int type;
  long long number;  // Ints and floats use the low 32 bits, doubles all 64 as their bit pattern.
  std::string narrow;
  std::wstring wide;
};

// The formatting steps behind format, over an array of arguments.
TYPESDLL_API std::string formatArguments(const std::string& pattern, const any* arguments,
                                         std::size_t count);
TYPESDLL_API std::wstring formatArguments(const std::wstring& pattern, const any* arguments,
                                          std::size_t count);

// A pattern and 1 to 5 arguments (8-bit) or 1 to 12 (wide).
TYPESDLL_API std::string format(const std::string& pattern, const any& a0);
TYPESDLL_API std::string format(const std::string& pattern, const any& a0, const any& a1);
TYPESDLL_API std::string format(const std::string& pattern, const any& a0, const any& a1,
                                const any& a2);
TYPESDLL_API std::string format(const std::string& pattern, const any& a0, const any& a1,
                                const any& a2, const any& a3);
TYPESDLL_API std::string format(const std::string& pattern, const any& a0, const any& a1,
                                const any& a2, const any& a3, const any& a4);
TYPESDLL_API std::wstring format(const std::wstring& pattern, const any& a0);
TYPESDLL_API std::wstring format(const std::wstring& pattern, const any& a0, const any& a1);
TYPESDLL_API std::wstring format(const std::wstring& pattern, const any& a0, const any& a1,
                                 const any& a2);
TYPESDLL_API std::wstring format(const std::wstring& pattern, const any& a0, const any& a1,
                                 const any& a2, const any& a3);
TYPESDLL_API std::wstring format(const std::wstring& pattern, const any& a0, const any& a1,
                                 const any& a2, const any& a3, const any& a4);
TYPESDLL_API std::wstring format(const std::wstring& pattern, const any& a0, const any& a1,
                                 const any& a2, const any& a3, const any& a4, const any& a5);
TYPESDLL_API std::wstring format(const std::wstring& pattern, const any& a0, const any& a1,
                                 const any& a2, const any& a3, const any& a4, const any& a5,
                                 const any& a6);
TYPESDLL_API std::wstring format(const std::wstring& pattern, const any& a0, const any& a1,
                                 const any& a2, const any& a3, const any& a4, const any& a5,
                                 const any& a6, const any& a7);
TYPESDLL_API std::wstring format(const std::wstring& pattern, const any& a0, const any& a1,
                                 const any& a2, const any& a3, const any& a4, const any& a5,
                                 const any& a6, const any& a7, const any& a8);
TYPESDLL_API std::wstring format(const std::wstring& pattern, const any& a0, const any& a1,
                                 const any& a2, const any& a3, const any& a4, const any& a5,
                                 const any& a6, const any& a7, const any& a8, const any& a9);
TYPESDLL_API std::wstring format(const std::wstring& pattern, const any& a0, const any& a1,
                                 const any& a2, const any& a3, const any& a4, const any& a5,
                                 const any& a6, const any& a7, const any& a8, const any& a9,
                                 const any& a10);
TYPESDLL_API std::wstring format(const std::wstring& pattern, const any& a0, const any& a1,
                                 const any& a2, const any& a3, const any& a4, const any& a5,
                                 const any& a6, const any& a7, const any& a8, const any& a9,
                                 const any& a10, const any& a11);

}  // namespace TypesDll::String

#endif
