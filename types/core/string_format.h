#ifndef TYPES_CORE_STRING_FORMAT_H
#define TYPES_CORE_STRING_FORMAT_H

// Message formatting with numbered placeholders: format("{0} of {1}", 3, 10) gives "3 of 10".
// Placeholders without a matching argument vanish from the result.

#include <bit>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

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
  any(const char* value) : type(NarrowString), number(0), narrow(value ? value : "") {}
  any(const std::string& value) : type(NarrowString), number(0), narrow(value) {}
  any(const wchar_t* value) : type(WideString), number(0), wide(value ? value : L"") {}
  any(const std::wstring& value) : type(WideString), number(0), wide(value) {}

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

namespace detail {

// One argument of format read where it lies: the tag and numeric slot an `any` of it would hold,
// and views of its text in place of copies. It borrows the text, so it serves one call only.
struct FormatArgument {
  FormatArgument(int value)
      : type(any::Int), number(static_cast<long long>(static_cast<unsigned int>(value))) {}
  FormatArgument(float value)
      : type(any::Float), number(static_cast<long long>(std::bit_cast<unsigned int>(value))) {}
  FormatArgument(double value) : type(any::Double), number(std::bit_cast<long long>(value)) {}
  FormatArgument(long value) : type(any::Int64), number(value) {}
  FormatArgument(long long value) : type(any::Int64), number(value) {}
  FormatArgument(unsigned int value) : type(any::UInt64), number(static_cast<long long>(value)) {}
  FormatArgument(unsigned long value) : type(any::UInt64), number(static_cast<long long>(value)) {}
  FormatArgument(unsigned long long value)
      : type(any::UInt64), number(static_cast<long long>(value)) {}
  FormatArgument(const char* value)
      : type(any::NarrowString), number(0), narrow(value ? value : "") {}
  FormatArgument(const std::string& value) : type(any::NarrowString), number(0), narrow(value) {}
  FormatArgument(const wchar_t* value)
      : type(any::WideString), number(0), wide(value ? value : L"") {}
  FormatArgument(const std::wstring& value) : type(any::WideString), number(0), wide(value) {}
  FormatArgument(const any& value)
      : type(value.type), number(value.number), narrow(value.narrow), wide(value.wide) {}

  int type;
  long long number;
  std::string_view narrow;
  std::wstring_view wide;
};

TYPESDLL_API std::string formatArguments(const std::string& pattern,
                                         const FormatArgument* arguments, std::size_t count);
TYPESDLL_API std::wstring formatArguments(const std::wstring& pattern,
                                          const FormatArgument* arguments, std::size_t count);

template <typename... Arguments>
constexpr bool formatTakes(std::size_t most) {
  return sizeof...(Arguments) >= 1 && sizeof...(Arguments) <= most &&
         (std::is_convertible_v<const Arguments&, any> && ...);
}

}  // namespace detail

// Calls with plain texts and numbers come here: the arguments are read where they lie instead of
// being copied into an `any` each, so no argument costs an allocation. Same result as above.
template <typename... Arguments>
  requires(detail::formatTakes<Arguments...>(5))
std::string format(const std::string& pattern, const Arguments&... arguments) {
  const detail::FormatArgument views[] = {arguments...};
  return detail::formatArguments(pattern, views, sizeof...(Arguments));
}

template <typename... Arguments>
  requires(detail::formatTakes<Arguments...>(12))
std::wstring format(const std::wstring& pattern, const Arguments&... arguments) {
  const detail::FormatArgument views[] = {arguments...};
  return detail::formatArguments(pattern, views, sizeof...(Arguments));
}

}  // namespace TypesDll::String

#endif
