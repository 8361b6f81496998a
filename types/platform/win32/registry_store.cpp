// Windows implementation of the registry store: the system registry itself. Only Windows code
// belongs in this folder.
#include <windows.h>

#include "types/platform/registry_store.h"
#include "types/platform/text_encoding.h"

#include <new>
#include <vector>

namespace TypesDll::platform::registry {
namespace {

// The system wants its names terminated by a zero.
std::wstring terminated(std::wstring_view text) { return std::wstring(text); }

// Checked here rather than left to the system: see splitKeyPath.
long checkPath(std::wstring_view path) {
  std::vector<std::wstring_view> steps;
  // Only the status of splitKeyPath matters here; the split steps are discarded.
  return splitKeyPath(path, steps);
}

long readValue(HKEY key, const std::wstring& name, unsigned long& type, std::string& data) {
  DWORD size = 0;
  DWORD valueType = REG_NONE;
  // This first call only learns the type and size; a failure such as a missing value ends the
  // function with that code.
  LONG result = ::RegQueryValueExW(key, name.c_str(), nullptr, &valueType, nullptr, &size);
  while (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
    // Each pass allocates a fresh buffer of the latest size, and got is set to it because the
    // system reads it as the buffer length.
    std::string bytes(size, '\0');
    DWORD got = size;
    result = ::RegQueryValueExW(key, name.c_str(), nullptr, &valueType,
                                reinterpret_cast<BYTE*>(bytes.data()), &got);
    if (result == ERROR_SUCCESS) {
      bytes.resize(got);
      type = valueType;
      data = std::move(bytes);
      return status::success;
    }
    // The value grew between the two calls: ask again with the new size.
    if (result == ERROR_MORE_DATA) size = got;
  }
  return result;
}

}  // namespace

long openKey(HKEY parent, std::wstring_view path, unsigned long access, HKEY& result) {
  // Paths are checked first, so a rejected path never reaches the system; otherwise the system's
  // own code is returned.
  if (const long checked = checkPath(path); checked != status::success) return checked;
  try {
    return ::RegOpenKeyExW(parent, terminated(path).c_str(), 0, access, &result);
  } catch (const std::bad_alloc&) {
    return status::notEnoughMemory;
  }
}

long createKey(HKEY parent, std::wstring_view path, std::wstring_view keyClass,
               unsigned long access, HKEY& result) {
  if (const long checked = checkPath(path); checked != status::success) return checked;
  try {
    std::wstring className = terminated(keyClass);
    // An empty class is passed as null rather than an empty string.
    return ::RegCreateKeyExW(parent, terminated(path).c_str(), 0,
                             className.empty() ? nullptr : className.data(),
                             REG_OPTION_NON_VOLATILE, access, nullptr, &result, nullptr);
  } catch (const std::bad_alloc&) {
    return status::notEnoughMemory;
  }
}

long closeKey(HKEY key) { return ::RegCloseKey(key); }

long queryValue(HKEY key, std::wstring_view name, unsigned long& type, std::string& data) {
  try {
    return readValue(key, terminated(name), type, data);
  } catch (const std::bad_alloc&) {
    return status::notEnoughMemory;
  }
}

long getValue(HKEY key, std::wstring_view path, std::wstring_view name, unsigned long& type,
              std::string& data) {
  // An empty path queries the given key itself, with no subkey opened.
  if (path.empty()) return queryValue(key, name, type, data);
  HKEY subKey = nullptr;
  // The subkey is opened for queries only and closed whatever queryValue returns.
  const long opened = openKey(key, path, KEY_QUERY_VALUE, subKey);
  if (opened != status::success) return opened;
  const long answer = queryValue(subKey, name, type, data);
  ::RegCloseKey(subKey);
  return answer;
}

long setValue(HKEY key, std::wstring_view name, unsigned long type, std::string_view data) {
  // The system takes the data length as a DWORD, so larger data is refused up front.
  if (data.size() > MAXDWORD) return status::invalidParameter;
  try {
    return ::RegSetValueExW(key, terminated(name).c_str(), 0, type,
                            reinterpret_cast<const BYTE*>(data.data()),
                            static_cast<DWORD>(data.size()));
  } catch (const std::bad_alloc&) {
    return status::notEnoughMemory;
  }
}

long deleteValue(HKEY key, std::wstring_view name) {
  try {
    return ::RegDeleteValueW(key, terminated(name).c_str());
  } catch (const std::bad_alloc&) {
    return status::notEnoughMemory;
  }
}

long deleteTree(HKEY key, std::wstring_view path) {
  if (const long checked = checkPath(path); checked != status::success) return checked;
  try {
    // Without a subkey the system empties the key and keeps it.
    return path.empty() ? ::RegDeleteTreeW(key, nullptr)
                        : ::RegDeleteTreeW(key, terminated(path).c_str());
  } catch (const std::bad_alloc&) {
    return status::notEnoughMemory;
  }
}

long queryKeyInfo(HKEY key, KeyInfo& info) {
  try {
    // Starts at MAX_PATH+1 characters and doubles on ERROR_MORE_DATA: 261, 522, … 16704, 33408; at
    // 33408 doubling stops and ERROR_MORE_DATA is returned.
    std::vector<wchar_t> className(MAX_PATH + 1);
    for (;;) {
      // Reset each pass because the system overwrites it; after success it holds the class length
      // without the terminator.
      DWORD classLength = static_cast<DWORD>(className.size());
      DWORD subKeys = 0, maxSubKeyName = 0, values = 0, maxValueName = 0, maxValueData = 0;
      const LONG answer = ::RegQueryInfoKeyW(key, className.data(), &classLength, nullptr,
                                             &subKeys, &maxSubKeyName, nullptr, &values,
                                             &maxValueName, &maxValueData, nullptr, nullptr);
      if (answer == ERROR_MORE_DATA && className.size() < 32768) {
        className.resize(className.size() * 2);
        continue;
      }
      if (answer != ERROR_SUCCESS) return answer;
      info.keyClass.assign(className.data(), classLength);
      info.subKeyCount = subKeys;
      info.maxSubKeyNameLength = maxSubKeyName;
      info.valueCount = values;
      info.maxValueNameLength = maxValueName;
      info.maxValueDataLength = maxValueData;
      return status::success;
    }
  } catch (const std::bad_alloc&) {
    return status::notEnoughMemory;
  }
}

long enumSubKey(HKEY key, unsigned long index, std::wstring& name) {
  try {
    wchar_t buffer[maxKeyNameLength + 1];
    DWORD length = maxKeyNameLength + 1;
    const LONG answer =
        ::RegEnumKeyExW(key, index, buffer, &length, nullptr, nullptr, nullptr, nullptr);
    // name changes only on success; on any other code it keeps its earlier text.
    if (answer == ERROR_SUCCESS) name.assign(buffer, length);
    return answer;
  } catch (const std::bad_alloc&) {
    return status::notEnoughMemory;
  }
}

long enumValue(HKEY key, unsigned long index, std::wstring& name) {
  try {
    std::vector<wchar_t> buffer(maxValueNameLength + 1);
    DWORD length = static_cast<DWORD>(buffer.size());
    const LONG answer = ::RegEnumValueW(key, index, buffer.data(), &length, nullptr, nullptr,
                                        nullptr, nullptr);
    if (answer == ERROR_SUCCESS) name.assign(buffer.data(), length);
    return answer;
  } catch (const std::bad_alloc&) {
    return status::notEnoughMemory;
  }
}

long listNames(HKEY key, std::wstring_view path, unsigned long access, bool values,
               std::vector<std::string>& names) {
  // On any failure after opening, names keeps the entries read so far.
  names.clear();
  HKEY opened = nullptr;
  if (const long rc = openKey(key, path, access, opened); rc != status::success) return rc;
  long answer = status::success;
  try {
    std::wstring name;
    for (unsigned long index = 0;; ++index) {
      answer = values ? enumValue(opened, index, name) : enumSubKey(opened, index, name);
      if (answer != status::success) break;
      names.push_back(wideToUtf8(name));
    }
    // noMoreItems is the normal end of enumeration, not an error.
    if (answer == status::noMoreItems) answer = status::success;
  } catch (const std::bad_alloc&) {
    answer = status::notEnoughMemory;
  }
  ::RegCloseKey(opened);
  return answer;
}

}  // namespace TypesDll::platform::registry
