#ifndef TYPES_CORE_DETAIL_FLOAT_ZEROS_H
#define TYPES_CORE_DETAIL_FLOAT_ZEROS_H

// The rule of String::RemoveZerosFromFloatString as a length, for code that holds the length of
// a number text already and need not terminate it or measure it again.

#include <cstddef>

namespace TypesDll::String::detail {

// Length of the text after removing trailing zeros, or the length unchanged when the rule does
// not apply.
template <typename Char>
std::size_t lengthWithoutZeros(const Char* text, std::size_t length) {
  if (length == 0 || text[length - 1] != Char('0')) return length;
  std::size_t lastPoint = length;
  for (std::size_t i = length; i-- > 0;) {
    if (text[i] == Char('.')) {
      lastPoint = i;
      break;
    }
  }
  if (lastPoint == length) return length;
  for (std::size_t i = lastPoint + 1; i < length; ++i) {
    if (text[i] == Char('e') || text[i] == Char('E')) return length;
  }
  while (length > 0 && text[length - 1] == Char('0')) --length;
  if (length > 0 && (text[length - 1] == Char('.') || text[length - 1] == Char(','))) --length;
  return length;
}

}  // namespace TypesDll::String::detail

#endif
