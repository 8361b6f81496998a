/*
 * Implements the self-closing registry key handle and the text conversions for registry values.
 * Before open or create fill the handle, they close any key already held, so reusing an OpenedKey
 * does not leak a handle. close sets the handle to null, so calling it twice, or after the
 * destructor's own call, does nothing more.
 */
#include "types/files/detail/registry_key.h"

#include "types/core/convert.h"
#include "types/core/utf16le.h"
#include "types/platform/registry_store.h"

namespace TypesDll::Registry::detail {

namespace store = TypesDll::platform::registry;

OpenedKey::~OpenedKey() { close(); }

long OpenedKey::open(HKEY root, const std::wstring& path, unsigned long access) {
  close();
  return store::openKey(root, path, access, key_);
}

long OpenedKey::create(HKEY root, const std::wstring& path, unsigned long access) {
  close();
  return store::createKey(root, path, L"", access, key_);
}

void OpenedKey::close() {
  if (key_ != nullptr) store::closeKey(key_);
  key_ = nullptr;
}

std::wstring wideOf(const char* text) {
  return text == nullptr ? std::wstring() : Convert::UTF8ToUTF16(text);
}

std::wstring wideOf(const wchar_t* text) { return text == nullptr ? std::wstring() : std::wstring(text); }

bool isStringType(unsigned long type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_LINK || type == REG_MULTI_SZ;
}

std::wstring wideTextOf(const std::string& data) {
  std::wstring text = Convert::UTF16LEToWide(data);
  const std::size_t zero = text.find(L'\0');
  // Only the text before the first zero is kept, so a REG_MULTI_SZ value "a\0b\0\0" gives "a".
  if (zero != std::wstring::npos) text.resize(zero);
  return text;
}

std::string narrowTextOf(unsigned long type, const std::string& data) {
  if (isStringType(type)) return Convert::UTF16ToUTF8(wideTextOf(data));
  // When there is no zero, find gives npos and substr keeps all the bytes.
  return data.substr(0, data.find('\0'));
}

std::string stringValueBytes(const std::wstring& text) {
  std::string bytes = Convert::WideToUTF16LE(text);
  // Two zero bytes form one UTF-16 zero unit, the terminator.
  bytes.append(2, '\0');
  return bytes;
}

}  // namespace TypesDll::Registry::detail
