// POSIX implementation of object creation for the library's own component runtime: the class's
// shared object is named by the registry store, loaded with dlopen and asked for its class factory
// through its exported DllGetClassObject. Loaded shared objects stay loaded for the life of the
// process, since objects they made may still be alive. Only POSIX code belongs in this folder.
#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "types/base/detail/unicode.h"
#include "types/platform/com.h"
#include "types/platform/file_system.h"
#include "types/platform/registry_store.h"

namespace TypesDll::platform::com {

namespace {

using GetClassObject = HRESULT (*)(const Guid* classId, const Guid* interfaceId, void** object);

std::wstring registryName(const Guid& id) {
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(id.data1), static_cast<unsigned>(id.data2),
                static_cast<unsigned>(id.data3), id.data4[0], id.data4[1], id.data4[2], id.data4[3],
                id.data4[4], id.data4[5], id.data4[6], id.data4[7]);
  return std::wstring(text, text + 38);
}

// The path of the class's in-process server as the registry holds it; empty when not registered.
std::wstring serverPath(const Guid& classId) {
  const std::wstring key = L"CLSID\\" + registryName(classId) + L"\\InprocServer32";
  unsigned long type = 0;
  std::string data;
  if (registry::getValue(HKEY_CLASSES_ROOT, key, L"", type, data) != registry::status::success ||
      (type != REG_SZ && type != REG_EXPAND_SZ)) {
    return {};
  }
  std::wstring path = ::TypesDll::detail::decodeUtf16le(
      reinterpret_cast<const unsigned char*>(data.data()), data.size() / 2);
  const std::size_t end = path.find(L'\0');
  if (end != std::wstring::npos) path.resize(end);
  return path;
}

struct Table {
  HRESULT code;
  const char* text;
};
constexpr Table kMessages[] = {
    {result::notImplemented, "Not implemented"},
    {result::noInterface, "No such interface supported"},
    {result::invalidPointer, "Invalid pointer"},
    {result::unspecified, "Unspecified error"},
    {result::outOfMemory, "Not enough memory resources are available to complete this operation."},
    {result::invalidArgument, "The parameter is incorrect."},
    {result::moduleNotFound, "The specified module could not be found."},
    {result::noAggregation, "Class does not support aggregation (or class object is remote)"},
    {result::classNotAvailable, "ClassFactory cannot supply requested class"},
    {result::classNotRegistered, "Class not registered"},
    {result::errorInDll, "Error in the DLL"},
};

}  // namespace

HRESULT createObject(const Guid& classId, void** object) {
  if (object == nullptr) return result::invalidPointer;
  *object = nullptr;
  const std::wstring path = serverPath(classId);
  if (path.empty()) return result::classNotRegistered;
  const std::filesystem::path native = nativePath(path);
  if (native.empty()) return result::moduleNotFound;
  void* module = ::dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return result::moduleNotFound;
  const auto getClassObject =
      reinterpret_cast<GetClassObject>(::dlsym(module, "DllGetClassObject"));
  if (getClassObject == nullptr) return result::errorInDll;

  void* factoryObject = nullptr;
  HRESULT answer = getClassObject(&classId, &kClassFactoryId, &factoryObject);
  if (failed(answer)) return answer;
  if (factoryObject == nullptr) return result::errorInDll;
  auto* factory = static_cast<ClassFactory*>(factoryObject);
  answer = factory->CreateInstance(nullptr, kUnknownId, object);
  factory->Release();
  if (failed(answer)) *object = nullptr;
  return answer;
}

HRESULT runObject(void* unknown) {
  if (unknown == nullptr) return result::invalidPointer;
  void* runnable = nullptr;
  if (failed(static_cast<Unknown*>(unknown)->QueryInterface(kRunnableObjectId, &runnable)) ||
      runnable == nullptr) {
    return result::ok;
  }
  const HRESULT answer = static_cast<RunnableObject*>(runnable)->Run(nullptr);
  static_cast<RunnableObject*>(runnable)->Release();
  return answer;
}

std::string systemMessage(HRESULT code) {
  for (const Table& entry : kMessages) {
    if (entry.code == code) return entry.text;
  }
  return {};
}

}  // namespace TypesDll::platform::com
