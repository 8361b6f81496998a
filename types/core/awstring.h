#ifndef TYPES_CORE_AWSTRING_H
#define TYPES_CORE_AWSTRING_H

#include <string>

// The library's own wide string: the representation and contents of std::wstring under a distinct
// name. The host's interface names it std::awstring, so it is declared in that namespace.
namespace std {

class awstring : public wstring {
public:
  using wstring::wstring;
  awstring() = default;
  awstring(const wstring& text) : wstring(text) {}
  awstring(wstring&& text) noexcept : wstring(std::move(text)) {}
};

}  // namespace std

#endif
