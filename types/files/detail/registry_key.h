#ifndef TYPES_FILES_DETAIL_REGISTRY_KEY_H
#define TYPES_FILES_DETAIL_REGISTRY_KEY_H

// An open registry key that closes itself, and the text conversions the registry functions share.

#include <string>

#include "types/base/windows_names.h"

namespace TypesDll::Registry::detail {

class OpenedKey {
public:
  OpenedKey() = default;
  ~OpenedKey();
  OpenedKey(const OpenedKey&) = delete;
  OpenedKey& operator=(const OpenedKey&) = delete;

  // Registry status codes: 0 on success.
  long open(HKEY root, const std::wstring& path, unsigned long access);
  long create(HKEY root, const std::wstring& path, unsigned long access);
  void close();
  HKEY get() const { return key_; }

private:
  HKEY key_ = nullptr;
};

// 8-bit names and texts are UTF-8 or ANSI, told apart by inspection; null is empty.
std::wstring wideOf(const char* text);
std::wstring wideOf(const wchar_t* text);

// The text of a value as the registry's 8-bit and wide reads give it: string types decoded from
// UTF-16LE (8-bit results are UTF-8), other types the raw bytes as characters; cut at the first
// zero.
std::string narrowTextOf(unsigned long type, const std::string& data);
std::wstring wideTextOf(const std::string& data);
// A string value's bytes: UTF-16LE with a terminating zero.
std::string stringValueBytes(const std::wstring& text);

bool isStringType(unsigned long type);

}  // namespace TypesDll::Registry::detail

#endif
