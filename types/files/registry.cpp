/*
 * Reads, writes and deletes registry string values through the platform store, and can wrap a
 * written text in an expiry marker that later reads either strip or replace with a default. Each
 * public function converts its 8-bit or wide names with wideOf and hands them to a file-local
 * helper. readValue fetches a value's type and bytes, and writeValue creates the key with write
 * access before setting the value. deleteValue and deleteKey first probe the key, so that a
 * missing key counts as done. Decoding goes through the detail text helpers for the plain readers
 * and through readOptional for the optional ones.
 */
#include "types/files/registry.h"

#include <chrono>
#include <limits>

#include "types/core/convert.h"
#include "types/core/utf16le.h"
#include "types/files/detail/registry_key.h"
#include "types/platform/registry_store.h"

namespace TypesDll::Registry {

namespace {

namespace store = TypesDll::platform::registry;
using detail::OpenedKey;
using detail::wideOf;

// Both markers are three characters; `sizeof(...) - 1` below is that length without the
// terminating zero.
constexpr char kExpiryStart[] = "-*#";
constexpr char kExpiryEnd[] = "#*-";

// Writing and reading use this same clock, so a stored expiry and the current time are always
// compared in the same units.
long long secondsSinceEpoch() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Reads a value's type and bytes; false when the key or value cannot be read.
bool readValue(HKEY root, const std::wstring& subKey, const std::wstring& name,
               unsigned long modifier, unsigned long& type, std::string& data) {
  // The modifier only selects the view, and the store has one: the read needs no handle.
  (void)modifier;
  return store::getValue(root, subKey, name, type, data) == store::status::success;
}

// The key is created with the caller's modifier plus write access, and the value is set through
// the handle held by `key`. The result is false when either step reports anything but success.
bool writeValue(HKEY root, const std::wstring& subKey, const std::wstring& name,
                unsigned long modifier, unsigned long type, const std::string& data) {
  OpenedKey key;
  if (key.create(root, subKey, modifier | store::access::write) != store::status::success) {
    return false;
  }
  return store::setValue(key.get(), name, type, data) == store::status::success;
}

// Opening failed because there is no such key to delete, as opposed to a store that cannot be
// read or written: only the first counts as done.
bool isMissingKey(long opened) {
  // Any other non-success status makes the callers return false.
  return opened == store::status::fileNotFound || opened == store::status::badPathname ||
         opened == store::status::invalidParameter || opened == store::status::invalidHandle;
}

bool deleteValue(HKEY root, const std::wstring& subKey, const std::wstring& name,
                 unsigned long modifier) {
  OpenedKey key;
  // Full access is requested, not just read access, because the same handle is used to delete the
  // value.
  const long opened = key.open(root, subKey, modifier | store::access::all);
  if (isMissingKey(opened)) return true;
  if (opened != store::status::success) return false;
  // When the key exists but the value does not, the store reports a failure here, so the result is
  // false.
  return store::deleteValue(key.get(), name) == store::status::success;
}

bool deleteKey(HKEY root, const std::wstring& subKey, unsigned long modifier) {
  // An empty subkey would name the root itself, which is refused.
  if (subKey.empty()) return false;
  {
    OpenedKey key;
    const long opened = key.open(root, subKey, modifier | store::access::all);
    if (isMissingKey(opened)) return true;
    if (opened != store::status::success) return false;
  }
  const long deleted = store::deleteTree(root, subKey);
  // A key that disappears between the probe and the delete still counts as deleted.
  return deleted == store::status::success || deleted == store::status::fileNotFound;
}

// The text of a time-limited value while it lasts, `fallback` once it has expired; any other text
// unchanged.
std::string withoutExpiry(const std::string& text, const std::string& fallback) {
  // Example: "-*#1005#*-hello" matches the start marker, and the end marker is found at 7. The
  // expiry read from positions 3 to 6 is 1005, and the result is "hello", or `fallback` once the
  // clock passes 1005.
  if (text.rfind(kExpiryStart, 0) != 0) return text;
  const std::size_t end = text.find(kExpiryEnd, sizeof(kExpiryStart) - 1);
  if (end == std::string::npos) return text;
  const long long expiry =
      Convert::StringToInt64(text.substr(sizeof(kExpiryStart) - 1, end - (sizeof(kExpiryStart) - 1)));
  // The comparison is strict, so during the expiry second itself the value still reads as valid.
  if (secondsSinceEpoch() > expiry) return fallback;
  return text.substr(end + sizeof(kExpiryEnd) - 1);
}

// The same template serves 8-bit callers (UTF-8 result) and wide callers, chosen by the size of
// Char.
template <typename Char>
auto readOptional(HKEY root, const Char* subKey, const Char* name, unsigned long modifier)
    -> boost::optional<std::basic_string<Char>> {
  unsigned long type = 0;
  std::string data;
  if (!readValue(root, wideOf(subKey), wideOf(name), modifier, type, data)) return boost::none;
  // The bytes are decoded as UTF-16LE up front. Wide callers use the decoded text for every type;
  // 8-bit callers use it only for string types.
  std::wstring text = Convert::UTF16LEToWide(data);
  if constexpr (sizeof(Char) == 1) {
    // 8-bit callers get the raw bytes of a non-string type, such as binary or a number, minus one
    // trailing zero byte.
    if (!detail::isStringType(type)) {
      if (!data.empty() && data.back() == '\0') data.pop_back();
      return data;
    }
  }
  // Only one terminating zero character is removed, so any zero before it stays in the text.
  if (!text.empty() && text.back() == L'\0') text.pop_back();
  if constexpr (sizeof(Char) == 1) {
    return Convert::UTF16ToUTF8(text);
  } else {
    return text;
  }
}

}  // namespace

// A null default reads as an empty string. The expiry marker is only interpreted when
// `checkExpiry` is set; otherwise it comes back as part of the text.
std::string ReadString(HKEY__* root, const char* subKey, const char* name,
                       const char* defaultValue, unsigned long modifier, bool checkExpiry) {
  const std::string fallback = defaultValue == nullptr ? std::string() : std::string(defaultValue);
  unsigned long type = 0;
  std::string data;
  if (!readValue(root, wideOf(subKey), wideOf(name), modifier, type, data)) return fallback;
  const std::string text = detail::narrowTextOf(type, data);
  return checkExpiry ? withoutExpiry(text, fallback) : text;
}

// Unlike ReadString, there is no expiry handling here, and the bytes are decoded whatever the
// value's type.
std::wstring ReadStringW(HKEY__* root, const wchar_t* subKey, const wchar_t* name,
                         const wchar_t* defaultValue, unsigned long modifier) {
  unsigned long type = 0;
  std::string data;
  if (!readValue(root, wideOf(subKey), wideOf(name), modifier, type, data)) {
    return wideOf(defaultValue);
  }
  return detail::wideTextOf(data);
}

// Overloads without a modifier use getRegSamModifier() rather than the header's default of 256.
boost::optional<std::string> ReadStringOptional(HKEY__* root, const char* subKey,
                                                const char* name) {
  return readOptional(root, subKey, name, getRegSamModifier());
}

boost::optional<std::string> ReadStringOptional(HKEY__* root, const char* subKey,
                                                const char* name, unsigned long modifier) {
  return readOptional(root, subKey, name, modifier);
}

boost::optional<std::wstring> ReadStringOptional(HKEY__* root, const wchar_t* subKey,
                                                 const wchar_t* name) {
  return readOptional(root, subKey, name, getRegSamModifier());
}

boost::optional<std::wstring> ReadStringOptional(HKEY__* root, const wchar_t* subKey,
                                                 const wchar_t* name, unsigned long modifier) {
  return readOptional(root, subKey, name, modifier);
}

// A null text stores nothing. A lifetime of zero or less writes the text plainly.
bool WriteString(HKEY__* root, const char* subKey, const char* name, const char* text,
                 unsigned long modifier, long long lifetimeSeconds) {
  if (text == nullptr) return false;
  std::wstring stored = wideOf(text);
  if (lifetimeSeconds >= 1) {
    const long long now = secondsSinceEpoch();
    // Clamping keeps `now + lifetimeSeconds` from overflowing. A clamped expiry equals the
    // maximum, which the clock can never pass, so such a value never reads as expired.
    const long long expiry = lifetimeSeconds > std::numeric_limits<long long>::max() - now
                                 ? std::numeric_limits<long long>::max()
                                 : now + lifetimeSeconds;
    // Example: now = 1000 and a lifetime of 5 give the stored text "-*#1005#*-" followed by
    // `text`, saved as REG_SZ.
    stored = Convert::UTF8ToUTF16(kExpiryStart + std::to_string(expiry) + kExpiryEnd) + stored;
  }
  return writeValue(root, wideOf(subKey), wideOf(name), modifier, REG_SZ,
                    detail::stringValueBytes(stored));
}

bool WriteString(HKEY__* root, const wchar_t* subKey, const wchar_t* name, const wchar_t* text,
                 unsigned long modifier) {
  // The wide overload has no lifetime, so it never writes the expiry form.
  if (text == nullptr) return false;
  return writeValue(root, wideOf(subKey), wideOf(name), modifier, REG_SZ,
                    detail::stringValueBytes(text));
}

bool DeleteValue(HKEY__* root, const char* subKey, const char* name, unsigned long modifier) {
  return deleteValue(root, wideOf(subKey), wideOf(name), modifier);
}

bool DeleteValue(HKEY__* root, const wchar_t* subKey, const wchar_t* name,
                 unsigned long modifier) {
  return deleteValue(root, wideOf(subKey), wideOf(name), modifier);
}

bool DeleteKey(HKEY__* root, const char* subKey, unsigned long modifier) {
  return deleteKey(root, wideOf(subKey), modifier);
}

bool DeleteKey(HKEY__* root, const wchar_t* subKey, unsigned long modifier) {
  return deleteKey(root, wideOf(subKey), modifier);
}

// Copies one value, not a whole key. Its type and bytes are copied unchanged, so an expiry marker
// carries over with them.
bool CopyKey(HKEY__* sourceRoot, const char* sourceSubKey, const char* sourceName,
             HKEY__* targetRoot, const char* targetSubKey, const char* targetName,
             unsigned long modifier) {
  unsigned long type = 0;
  std::string data;
  if (!readValue(sourceRoot, wideOf(sourceSubKey), wideOf(sourceName), modifier, type, data)) {
    return false;
  }
  OpenedKey target;
  // The target key is created when missing, opened with full access.
  if (target.create(targetRoot, wideOf(targetSubKey), modifier | store::access::all) !=
      store::status::success) {
    return false;
  }
  return store::setValue(target.get(), wideOf(targetName), type, data) == store::status::success;
}

boost::optional<DataTypes> GetKeyType(HKEY__* root, const char* subKey, const char* name,
                                      unsigned long modifier) {
  unsigned long type = 0;
  std::string data;
  if (!readValue(root, wideOf(subKey), wideOf(name), modifier, type, data)) return boost::none;
  // Both byte orders of a 32-bit number map to DWord. Any type not listed, although readable,
  // yields an empty result.
  switch (type) {
    case REG_BINARY:
      return DataTypes::Raw;
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN:
      return DataTypes::DWord;
    case REG_QWORD:
      return DataTypes::QWord;
    case REG_SZ:
    case REG_EXPAND_SZ:
    case REG_LINK:
    case REG_MULTI_SZ:
      return DataTypes::Text;
    default:
      return boost::none;
  }
}

}  // namespace TypesDll::Registry
