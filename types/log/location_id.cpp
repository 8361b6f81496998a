/*
 * Builds location texts: "No ID" for missing text, or a file-and-line form such as "a.cpp in line:
 * 12: f".
 */
#include "types/log/location_id.h"

namespace TypesDll::Log {

LocationID::LocationID(const char* text)
    : text_(text && *text ? std::string(text) : std::string("No ID")) {}

LocationID::LocationID(const std::string& file, int line, const char* function)
    : text_(file + " in line: " + std::to_string(line)) {
  if (function) text_ += std::string(": ") + function;
}

}  // namespace TypesDll::Log
