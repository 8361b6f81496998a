#ifndef TYPES_CORE_DEVELOPER_STRING_H
#define TYPES_CORE_DEVELOPER_STRING_H

// A string that keeps text only while the developer-program switch is on, so diagnostic texts cost
// nothing in a customer's program.

#include <string>

#include "types/core/context.h"

namespace TypesDll::String {

class DeveloperString : public std::string {
public:
  DeveloperString() = default;
  DeveloperString(const std::string& text) {
    if (isDeveloperProgram()) std::string::operator=(text);
  }
  DeveloperString& operator=(const std::string& text) {
    if (isDeveloperProgram()) std::string::operator=(text);
    return *this;
  }
  DeveloperString& operator+=(const std::string& text) {
    if (isDeveloperProgram()) std::string::operator+=(text);
    return *this;
  }
};

}  // namespace TypesDll::String

#endif
