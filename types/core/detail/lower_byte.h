#ifndef TYPES_CORE_DETAIL_LOWER_BYTE_H
#define TYPES_CORE_DETAIL_LOWER_BYTE_H

// The lower-case mapping of String::to_lower for one character, for code that compares texts as
// to_lower would see them without copying them.

#include <cctype>
#include <type_traits>

namespace TypesDll::String::detail {

// The C library's single-byte lower-case mapping; wide characters beyond it stay unchanged.
template <typename Char>
Char lowerByte(Char c) {
  const auto code = static_cast<std::make_unsigned_t<Char>>(c);
  return code <= 0xFF ? static_cast<Char>(std::tolower(static_cast<unsigned char>(code))) : c;
}

}  // namespace TypesDll::String::detail

#endif
