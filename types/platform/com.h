#ifndef TYPES_PLATFORM_COM_H
#define TYPES_PLATFORM_COM_H

// Components reached through COM: creating an object of a registered class, starting it, COM's
// strings and the system's texts of result codes. On Windows this is COM itself; elsewhere it is a
// small in-process runtime of the library's own, which finds a class's shared object through the
// registry (HKEY_CLASSES_ROOT\CLSID\{class}\InprocServer32, default value) and asks its exported
// DllGetClassObject for the class factory. No operation throws.

#include <cstdint>
#include <string>

#include "types/base/com_names.h"

namespace TypesDll::platform::com {

// A class or interface identifier, laid out as COM's GUID.
struct Guid {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
};

inline bool operator==(const Guid& a, const Guid& b) {
  if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) return false;
  for (int i = 0; i < 8; ++i) {
    if (a.data4[i] != b.data4[i]) return false;
  }
  return true;
}

// The identifiers of the interfaces every runtime knows.
constexpr Guid kUnknownId = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr Guid kClassFactoryId = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr Guid kRunnableObjectId = {0x00000126, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Result codes, with COM's numbers.
namespace result {
constexpr HRESULT ok = 0;
constexpr HRESULT notImplemented = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT noInterface = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT invalidPointer = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT unspecified = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT outOfMemory = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT invalidArgument = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT moduleNotFound = static_cast<HRESULT>(0x8007007Eu);
constexpr HRESULT noAggregation = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT classNotAvailable = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT classNotRegistered = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT errorInDll = static_cast<HRESULT>(0x800401F9u);
}  // namespace result

inline bool failed(HRESULT code) { return code < 0; }

// The slots of the interfaces every object and class factory has, in COM's order. The slot
// layout of a class with only virtual functions and no virtual destructor is COM's.
struct Unknown {
  virtual HRESULT QueryInterface(const Guid& interfaceId, void** object) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;
};

struct ClassFactory : Unknown {
  virtual HRESULT CreateInstance(Unknown* outer, const Guid& interfaceId, void** object) = 0;
  virtual HRESULT LockServer(std::int32_t lock) = 0;
};

struct RunnableObject : Unknown {
  virtual HRESULT GetRunningClass(Guid* classId) = 0;
  virtual HRESULT Run(void* bindContext) = 0;
  virtual std::int32_t IsRunning() = 0;
  virtual HRESULT LockRunning(std::int32_t lock, std::int32_t lastUnlockCloses) = 0;
  virtual HRESULT SetContainedObject(std::int32_t contained) = 0;
};

// The classes' objects are asked from every kind of server: in-process server and handler, local
// and remote server. The new object's IUnknown is stored in `object` (null on failure).
HRESULT createObject(const Guid& classId, void** object);
// Puts an object into its running state when it asks for that (it offers IRunnableObject).
HRESULT runObject(void* unknown);

// A BSTR of `length` UTF-16 units; null when memory runs out.
BSTR allocString(const OLECHAR* units, std::uint32_t length);
void freeString(BSTR text);
std::uint32_t stringLength(BSTR text);

// The system's text of a result code (UTF-8, without a final line break); empty when it has none.
std::string systemMessage(HRESULT code);

}  // namespace TypesDll::platform::com

#endif
