#ifndef TOOLS_TYPESDLL_TEXT_OUTPUT_H
#define TOOLS_TYPESDLL_TEXT_OUTPUT_H

// Small helpers for what the tool prints.

#include <string>

namespace typesdll_tool {

// The bytes as upper-case hexadecimal pairs: "47 72 FC" with the default separator.
inline std::string hexBytes(const std::string& bytes, const std::string& separator = " ") {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    if (!out.empty()) out += separator;
    out += digits[static_cast<unsigned char>(c) >> 4];
    out += digits[static_cast<unsigned char>(c) & 0xF];
  }
  return out;
}

}  // namespace typesdll_tool

#endif
