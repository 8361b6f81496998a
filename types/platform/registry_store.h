#ifndef TYPES_PLATFORM_REGISTRY_STORE_H
#define TYPES_PLATFORM_REGISTRY_STORE_H

// The hierarchical key/value store under the registry functions, with the registry's semantics:
// four predefined root keys, key and value names compared without regard to case and kept as
// written, typed values holding raw bytes, subkeys enumerated in name order and values in the
// order they were first created. Every operation answers with a registry status code (0 on
// success) and never throws. Handles are valid in the process that opened them.

#include <string>
#include <string_view>
#include <vector>

#include "types/base/windows_names.h"

namespace TypesDll::platform::registry {

// Status codes, with the registry's numbers.
namespace status {
constexpr long success = 0;
constexpr long fileNotFound = 2;        // key or value does not exist
constexpr long accessDenied = 5;        // handle lacks the access, or the store is read-only
constexpr long invalidHandle = 6;
constexpr long notEnoughMemory = 8;
constexpr long invalidParameter = 87;   // a name longer than its limit
constexpr long badPathname = 161;       // a key path with an empty step
constexpr long noMoreItems = 259;       // enumeration index past the end
constexpr long badDatabase = 1009;      // the store file is damaged or not a store
constexpr long cantOpen = 1011;         // the store file cannot be created or opened
constexpr long cantRead = 1012;         // reading failed, e.g. the store stayed locked too long
constexpr long cantWrite = 1013;        // writing failed, e.g. the store stayed locked too long
constexpr long keyDeleted = 1018;       // the key of an open handle was deleted
}  // namespace status

// Access rights a handle may be opened with.
namespace access {
constexpr unsigned long queryValue = 0x0001;
constexpr unsigned long setValue = 0x0002;
constexpr unsigned long createSubKey = 0x0004;
constexpr unsigned long enumerateSubKeys = 0x0008;
constexpr unsigned long remove = 0x10000;
constexpr unsigned long read = 0x20019;
constexpr unsigned long write = 0x20006;
constexpr unsigned long all = 0xF003F;
// Selects the 64-bit view on Windows; the store has one view and accepts it.
constexpr unsigned long view64 = 0x0100;
}  // namespace access

// A key name step holds at most this many UTF-16 units, a value name at most the other.
constexpr std::size_t maxKeyNameLength = 255;
constexpr std::size_t maxValueNameLength = 16383;

// Splits a key path into its steps as the registry reads it: a trailing '\' is ignored; a leading
// '\' or an empty step in the middle is a bad path; a step longer than a key name may be is an
// invalid parameter. Both stores check paths with it, since not every registry refuses such paths.
long splitKeyPath(std::wstring_view path, std::vector<std::wstring_view>& steps);

// Key paths are relative to `parent` (a predefined root or an open handle), steps separated by
// '\'; an empty path names `parent` itself. Names are wide text; an empty value name is the
// key's default value.
long openKey(HKEY parent, std::wstring_view path, unsigned long access, HKEY& result);
// Opens the key, creating it and any missing keys above it (with the class text) first.
long createKey(HKEY parent, std::wstring_view path, std::wstring_view keyClass,
               unsigned long access, HKEY& result);
long closeKey(HKEY key);

long queryValue(HKEY key, std::wstring_view name, unsigned long& type, std::string& data);
// queryValue of the key at `path` below `key`, without a handle of its own: one lookup.
long getValue(HKEY key, std::wstring_view path, std::wstring_view name, unsigned long& type,
              std::string& data);
long setValue(HKEY key, std::wstring_view name, unsigned long type, std::string_view data);
long deleteValue(HKEY key, std::wstring_view name);

// Deletes the key at `path` with all its subkeys and values; with an empty path, deletes the
// subkeys and values of `key` and keeps the key. A predefined root cannot be deleted.
long deleteTree(HKEY key, std::wstring_view path);

struct KeyInfo {
  std::wstring keyClass;
  unsigned long subKeyCount = 0;
  unsigned long maxSubKeyNameLength = 0;   // in UTF-16 units
  unsigned long valueCount = 0;
  unsigned long maxValueNameLength = 0;    // in UTF-16 units
  unsigned long maxValueDataLength = 0;    // in bytes
};
long queryKeyInfo(HKEY key, KeyInfo& info);

// The subkey or value at `index` in enumeration order; noMoreItems past the end. A handle lists
// the names when index 0 is asked (and after any change this process makes) and answers later
// indexes from that list, so one walk sees one consistent set of names.
long enumSubKey(HKEY key, unsigned long index, std::wstring& name);
long enumValue(HKEY key, unsigned long index, std::wstring& name);

// Every subkey (with `values`: every value) name of the key at `path` below `key`, in enumeration
// order and as UTF-8, read at once: what a walk with enumSubKey (enumValue) gives from index 0, for
// the cost of one read. The key is opened with `access`. On an error `names` keeps the names read
// before it.
long listNames(HKEY key, std::wstring_view path, unsigned long access, bool values,
               std::vector<std::string>& names);

}  // namespace TypesDll::platform::registry

#endif
