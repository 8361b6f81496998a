#ifndef TYPES_BASE_WINDOWS_NAMES_H
#define TYPES_BASE_WINDOWS_NAMES_H

// The few Windows names that the library's interface uses: the registry key handle, the
// predefined root keys and the registry value types. On Windows they come from the system headers
// that a host includes anyway; elsewhere this header declares them with the same values, so host
// code reads the same on every platform.

#include <cstdint>

// A registry key handle is a pointer to an incomplete type, as on Windows, so a handle never
// converts silently to or from another pointer.
struct HKEY__;
typedef HKEY__* HKEY;

// The predefined roots carry the Windows handle values: the 32-bit constants sign-extended to the
// width of a pointer.
#ifndef HKEY_CLASSES_ROOT
#define HKEY_CLASSES_ROOT \
  (reinterpret_cast<HKEY>(static_cast<std::intptr_t>(static_cast<std::int32_t>(0x80000000u))))
#define HKEY_CURRENT_USER \
  (reinterpret_cast<HKEY>(static_cast<std::intptr_t>(static_cast<std::int32_t>(0x80000001u))))
#define HKEY_LOCAL_MACHINE \
  (reinterpret_cast<HKEY>(static_cast<std::intptr_t>(static_cast<std::int32_t>(0x80000002u))))
#define HKEY_USERS \
  (reinterpret_cast<HKEY>(static_cast<std::intptr_t>(static_cast<std::int32_t>(0x80000003u))))
#endif

// Registry value types.
#ifndef REG_SZ
#define REG_NONE 0ul
#define REG_SZ 1ul
#define REG_EXPAND_SZ 2ul
#define REG_BINARY 3ul
#define REG_DWORD 4ul
#define REG_DWORD_LITTLE_ENDIAN 4ul
#define REG_DWORD_BIG_ENDIAN 5ul
#define REG_LINK 6ul
#define REG_MULTI_SZ 7ul
#define REG_RESOURCE_LIST 8ul
#define REG_FULL_RESOURCE_DESCRIPTOR 9ul
#define REG_RESOURCE_REQUIREMENTS_LIST 10ul
#define REG_QWORD 11ul
#define REG_QWORD_LITTLE_ENDIAN 11ul
#endif

#endif
