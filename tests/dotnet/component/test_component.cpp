// A stand-in for the application's .NET components, for the tests of the .NET bridge: the
// services, dialogs and version classes with their identifiers and slot order. Each method answers
// with a text built from its name and its arguments in order (so a swapped argument shows), and the
// environment variable TYPESDLL_TEST_COMPONENT makes the component misbehave:
//
//   create=<code>   the class factory fails with the code     start=<code>   starting fails
//   method=<code>   every method fails with the code          tag=<text>     the version reported
//   nointerface     the objects offer none of the interfaces  nullanswer     text answers are null
//   throw           every method throws a C++ exception (only where one runtime serves both sides)
//
// It counts its live objects (TypesDllTestComponentObjects), so the tests see every object
// released. On Windows DllRegisterServer registers the classes.
#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <oleauto.h>
#endif

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "types/dotnet/detail/dotnet_interfaces.h"

#if defined(_WIN32)
#define TEST_COMPONENT_EXPORT extern "C"
#else
// Outside Windows the exports get default visibility, so dlsym finds them even when the library
// hides its symbols by default.
#define TEST_COMPONENT_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

using namespace TypesDll::detail::dotnet;
using TypesDll::platform::com::ClassFactory;
using TypesDll::platform::com::kClassFactoryId;
using TypesDll::platform::com::kRunnableObjectId;
using TypesDll::platform::com::kUnknownId;
using TypesDll::platform::com::RunnableObject;
using TypesDll::platform::com::Unknown;
namespace result = TypesDll::platform::com::result;

using Text = std::basic_string<OLECHAR>;

// Counts objects constructed and not yet destroyed; the static factories are not counted.
// DllCanUnloadNow and TypesDllTestComponentObjects read it.
std::atomic<long> liveObjects{0};
// Set by a successful InitResourcesForWPFLibrary and never reset, so isWPFInitialized stays true
// for the rest of the process.
std::atomic<bool> resourcesLoaded{false};

// The mode is read again on every call, so a test can change it between calls without reloading
// the component.
std::string failureMode() {
#if defined(_WIN32)
  char value[256];
  // A variable that is unset or empty gives 0. A value of 256 characters or more makes the call
  // return the needed size, which is not below sizeof value, so that value is treated as empty.
  const DWORD length = ::GetEnvironmentVariableA("TYPESDLL_TEST_COMPONENT", value, sizeof value);
  return length > 0 && length < sizeof value ? std::string(value, length) : std::string();
#else
  const char* value = std::getenv("TYPESDLL_TEST_COMPONENT");
  return value != nullptr ? value : "";
#endif
}

// The code after "<name>=" when the mode is that one, else success.
HRESULT failureCode(const char* name) {
  const std::string mode = failureMode();
  const std::string prefix = std::string(name) + "=";
  // rfind at position 0 only matches a prefix; for example "create=5" matches the name "create"
  // and no other name.
  if (mode.rfind(prefix, 0) != 0) return result::ok;
  // Base 0 accepts decimal, 0x hex or leading-zero octal, so "method=0x80004005" yields that code
  // as a negative HRESULT. Text that does not parse gives 0, which is success.
  return static_cast<HRESULT>(std::strtoul(mode.c_str() + prefix.size(), nullptr, 0));
}

// The length comes from the BSTR's prefix, so embedded zeros survive; null becomes empty text.
Text text(BSTR value) { return value != nullptr ? Text(value, ::SysStringLen(value)) : Text(); }

Text text(const char* ascii) {
  Text out;
  // Each byte is widened as it is, so this only suits ASCII input.
  for (; *ascii != 0; ++ascii) out += static_cast<OLECHAR>(*ascii);
  return out;
}

Text text(long long number) { return text(std::to_string(number).c_str()); }

// Any value other than kTrue or kFalse shows as "?", so a boolean passed in the wrong encoding
// shows in the answer.
Text flag(VariantBool value) { return text(value == kTrue ? "1" : value == kFalse ? "0" : "?"); }

// "Name(a|b|c)".
template <class... Parts>
Text call(const char* name, const Parts&... parts) {
  // For example call("GetProperty", u, de) gives "GetProperty(u|de)", and a call with no parts
  // gives "Name()".
  Text out = text(name) + text("(");
  bool first = true;
  ((out += (first ? Text() : text("|")) + parts, first = false), ...);
  return out + text(")");
}

HRESULT answer(const Text& value, BSTR* out) {
  // The null checks run before the mode, so a null out pointer is refused in every mode.
  if (out == nullptr) return result::invalidPointer;
  // The nullanswer mode reports success with a null string, so callers must cope with a null
  // answer.
  if (failureMode() == "nullanswer") {
    *out = nullptr;
    return result::ok;
  }
  *out = ::SysAllocStringLen(value.data(), static_cast<unsigned int>(value.size()));
  return *out != nullptr ? result::ok : result::outOfMemory;
}

// What every method does first: fail or throw when asked to.
HRESULT methodFailure() {
  // The throw mode is checked before the method mode, so it wins over any code.
  if (failureMode() == "throw") throw std::runtime_error("test component failure");
  return failureCode("method");
}

// The reference counting and interface lookup of an object offering `Interface`, IDispatch,
// IUnknown and IRunnableObject.
template <class Interface>
class Object : public Interface, public RunnableObject {
public:
  // The reference count starts at 1 for the creator (see CreateInstance), and the live count rises
  // here.
  explicit Object(const Guid& interfaceId) : interfaceId_(interfaceId) { ++liveObjects; }
  virtual ~Object() { --liveObjects; }

  HRESULT QueryInterface(const Guid& id, void** object) override {
    if (object == nullptr) return result::invalidPointer;
    *object = nullptr;
    // IUnknown and IRunnableObject are offered in every mode, so a caller can still start and
    // release an object in nointerface mode.
    if (id == kUnknownId) {
      *object = static_cast<Interface*>(this);
    } else if (id == kRunnableObjectId) {
      *object = static_cast<RunnableObject*>(this);
    } else if ((id == interfaceId_ || id == kDispatchId) && failureMode() != "nointerface") {
      *object = static_cast<Interface*>(this);
    } else {
      // *out stays null on refusal, as set above.
      return result::noInterface;
    }
    // Each successful lookup adds one reference, which the caller then owns.
    AddRef();
    return result::ok;
  }
  std::uint32_t AddRef() override { return ++references_; }
  std::uint32_t Release() override {
    const std::uint32_t left = --references_;
    // The destructor is virtual, so deleting through this base also destroys the derived object
    // and lowers the live count.
    if (left == 0) delete this;
    return left;
  }

  HRESULT GetRunningClass(Guid*) override { return result::notImplemented; }
  // Starting the object fails with the code from the start mode, and succeeds otherwise.
  HRESULT Run(void*) override { return failureCode("start"); }
  std::int32_t IsRunning() override { return 1; }
  HRESULT LockRunning(std::int32_t, std::int32_t) override { return result::ok; }
  HRESULT SetContainedObject(std::int32_t) override { return result::ok; }

  // No type information and no dispatch calls are available, so callers must use the interface
  // slots directly.
  HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    if (count != nullptr) *count = 0;
    return result::ok;
  }
  HRESULT GetTypeInfo(std::uint32_t, std::uint32_t, void**) override {
    return result::notImplemented;
  }
  HRESULT GetIDsOfNames(const Guid&, OLECHAR**, std::uint32_t, std::uint32_t,
                        std::int32_t*) override {
    return result::notImplemented;
  }
  HRESULT Invoke(std::int32_t, const Guid&, std::uint32_t, std::uint16_t, void*, void*, void*,
                 std::uint32_t*) override {
    return result::notImplemented;
  }

private:
  Guid interfaceId_;
  // Atomic, so AddRef and Release from several threads keep the count exact.
  std::atomic<std::uint32_t> references_{1};
};

// Any nonzero code, including a positive one, is returned before an out parameter is written. The
// throw mode raises from methodFailure instead.
#define FAIL_IF_ASKED()                                        \
  if (const HRESULT failure = methodFailure(); failure != 0) { \
    return failure;                                            \
  }

class ServicesObject final : public Object<Services> {
public:
  ServicesObject() : Object(kServicesInterfaceId) {}

  // Parameters take a trailing underscore where their plain name would hide the text or flag
  // helpers.
  HRESULT DeepLTranslate(BSTR text_, BSTR language, VariantBool flag_, BSTR key,
                         BSTR* translated) override {
    FAIL_IF_ASKED();
    return answer(call("DeepLTranslate", text(text_), text(language), flag(flag_), text(key)),
                  translated);
  }
  HRESULT VectorizerAI_API_StartVectorize(BSTR image, BSTR apiId, BSTR apiSecret,
                                          BSTR* job) override {
    FAIL_IF_ASKED();
    // The job text starts with "job(", so a job from here never counts as finished below.
    return answer(call("job", text(image), text(apiId), text(apiSecret)), job);
  }
  HRESULT VectorizerAI_API_IsVectorizeFinished(BSTR job, VariantBool* finished,
                                               BSTR* result_) override {
    FAIL_IF_ASKED();
    *finished = text(job).rfind(text("done"), 0) == 0 ? kTrue : kFalse;
    // The finished flag, set above, is true only for a job text starting with "done"; the answer
    // echoes the job.
    return answer(call("IsVectorizeFinished", text(job)), result_);
  }
  HRESULT VectorizerAI_API_StopVectorize() override {
    FAIL_IF_ASKED();
    return result::ok;
  }
  HRESULT bSDD_API_GetDictionary(BSTR uri, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("GetDictionary", text(uri)), out);
  }
  HRESULT bSDD_API_GetDictionaryProperties(BSTR uri, BSTR language, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("GetDictionaryProperties", text(uri), text(language)), out);
  }
  HRESULT bSDD_API_GetDictionaryClasses(BSTR uri, VariantBool nested, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("GetDictionaryClasses", text(uri), flag(nested)), out);
  }
  HRESULT bSDD_API_GetClass(BSTR uri, VariantBool children, BSTR language, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("GetClass", text(uri), flag(children), text(language)), out);
  }
  HRESULT bSDD_API_GetClassProperties(BSTR uri, BSTR set, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("GetClassProperties", text(uri), text(set)), out);
  }
  HRESULT bSDD_API_GetProperty(BSTR uri, BSTR language, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("GetProperty", text(uri), text(language)), out);
  }
  HRESULT bSDD_API_GetPropertyValue(BSTR uri, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("GetPropertyValue", text(uri)), out);
  }
  HRESULT bSDD_API_SearchText(BSTR search, BSTR uri, BSTR types, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("SearchText", text(search), text(uri), text(types)), out);
  }
};

class DialogsObject final : public Object<Dialogs> {
public:
  DialogsObject() : Object(kDialogsInterfaceId) {}

  // The parent window handle is printed in decimal, so a truncated or sign-changed handle shows.
  HRESULT CallCalculatorDlg(std::int64_t parent, BSTR expression, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("CallCalculatorDlg", text(parent), text(expression)), out);
  }
  HRESULT GanttDialog(std::int64_t parent, BSTR project, BSTR language, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("GanttDialog", text(parent), text(project), text(language)), out);
  }
  HRESULT CollisionPanel(std::int64_t parent, BSTR collisions, VariantBool modal,
                         BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("CollisionPanel", text(parent), text(collisions), flag(modal)), out);
  }
  HRESULT GetGanttDialogData(VariantBool flag_, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("GetGanttDialogData", flag(flag_)), out);
  }
  HRESULT GanttDialogSetAnimationDate(BSTR date, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("GanttDialogSetAnimationDate", text(date)), out);
  }
  HRESULT StopGanttDialogAnimation(BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("StopGanttDialogAnimation"), out);
  }
  HRESULT ColorDialog(std::int64_t parent, BSTR color, std::int32_t language, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("ColorDialog", text(parent), text(color), text(language)), out);
  }
  HRESULT Cloud_SignIn(BSTR product, BSTR id, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("Cloud_SignIn", text(product), text(id)), out);
  }
  HRESULT Cloud_SignOut(BSTR id, VariantBool* done) override {
    FAIL_IF_ASKED();
    *done = text(id) == text("user") ? kTrue : kFalse;
    // Sign-out reports done only for the id "user".
    return result::ok;
  }
  HRESULT Cloud_UploadToCloud(BSTR product, BSTR id, BSTR project, BSTR file, BSTR folder,
                              VariantBool overwrite, VariantBool* done) override {
    FAIL_IF_ASKED();
    // Only these exact arguments, in this order with overwrite set, report done, so a swapped
    // argument shows as false.
    const bool expected = text(product) == text("QV") && text(id) == text("user") &&
                          text(project) == text("P") && text(file) == text("F") &&
                          text(folder) == text("D") && overwrite == kTrue;
    *done = expected ? kTrue : kFalse;
    return result::ok;
  }
  HRESULT Cloud_IsUploadDialogOpened(VariantBool* opened) override {
    FAIL_IF_ASKED();
    *opened = kTrue;
    return result::ok;
  }
  HRESULT Cloud_CloseUploadDialog() override {
    FAIL_IF_ASKED();
    return result::ok;
  }
  HRESULT Cloud_isLogged(BSTR product, BSTR id, VariantBool* logged) override {
    FAIL_IF_ASKED();
    *logged = text(product) == text("QV") && text(id) == text("user") ? kTrue : kFalse;
    return result::ok;
  }
  HRESULT Cloud_BrowseAndDownload(BSTR product, BSTR id, BSTR folder, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("Cloud_BrowseAndDownload", text(product), text(id), text(folder)), out);
  }
  HRESULT InitResourcesForWPFLibrary(BSTR language, VariantBool* done) override {
    FAIL_IF_ASKED();
    // The language "none" reports failure and leaves resourcesLoaded as it was.
    const bool loaded = text(language) != text("none");
    if (loaded) resourcesLoaded = true;
    *done = loaded ? kTrue : kFalse;
    return result::ok;
  }
  HRESULT GetResourceString(BSTR key, std::int32_t number, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("GetResourceString", text(key), text(number)), out);
  }
  HRESULT TranslateResourceString(BSTR text_, BSTR language, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("TranslateResourceString", text(text_), text(language)), out);
  }
  HRESULT isWPFInitialized(VariantBool* initialized) override {
    FAIL_IF_ASKED();
    *initialized = resourcesLoaded ? kTrue : kFalse;
    return result::ok;
  }
  // Answers with the four lengths as decimal digits, so the order of the arguments shows.
  HRESULT WaitDialogTillRegistrySet(BSTR key, BSTR value, BSTR title, BSTR text_,
                                    std::int32_t* out) override {
    FAIL_IF_ASKED();
    *out = static_cast<std::int32_t>(::SysStringLen(key) * 1000 + ::SysStringLen(value) * 100 +
                                     ::SysStringLen(title) * 10 + ::SysStringLen(text_));
    // For example lengths 3, 2, 5 and 4 give 3254; a length of 10 or more carries into the next
    // digit.
    return result::ok;
  }
  HRESULT ShowProgressDialog(std::int64_t parent, BSTR title, BSTR text_, VariantBool cancellable,
                             std::int64_t* window) override {
    FAIL_IF_ASKED();
    const bool expected = text(title) == text("T") && text(text_) == text("X");
    *window = expected ? parent * 10 + (cancellable == kTrue ? 1 : 0) : -1;
    return result::ok;
  }
  HRESULT HideProgressDialog() override {
    FAIL_IF_ASKED();
    return result::ok;
  }
  HRESULT UnicodeToMBCS(BSTR text_, BSTR* out) override {
    FAIL_IF_ASKED();
    return answer(call("UnicodeToMBCS", text(text_)), out);
  }
};

class VersionObject final : public Object<Version> {
public:
  VersionObject() : Object(kVersionInterfaceId) {}

  HRESULT GetVersion(BSTR* tag) override {
    FAIL_IF_ASKED();
    const std::string mode = failureMode();
    // An empty tag after "tag=" answers an empty text; without that mode the tag is SE2025.
    return answer(text(mode.rfind("tag=", 0) == 0 ? mode.c_str() + 4 : "SE2025"), tag);
  }
};

// One factory per class; it lives as long as the module.
template <class Made>
class Factory final : public ClassFactory {
public:
  // Only IUnknown and the class factory interface are offered.
  HRESULT QueryInterface(const Guid& id, void** object) override {
    if (object == nullptr) return result::invalidPointer;
    *object = nullptr;
    if (!(id == kUnknownId) && !(id == kClassFactoryId)) return result::noInterface;
    *object = static_cast<ClassFactory*>(this);
    return result::ok;
  }
  // The factory is a static object that is never deleted, so reference counting is a no-op with
  // fixed return values.
  std::uint32_t AddRef() override { return 2; }
  std::uint32_t Release() override { return 1; }
  // Aggregation is refused, and the create mode fails before any object is made.
  HRESULT CreateInstance(Unknown* outer, const Guid& id, void** object) override {
    if (object == nullptr) return result::invalidPointer;
    *object = nullptr;
    if (outer != nullptr) return result::noAggregation;
    if (const HRESULT failure = failureCode("create"); failure != 0) return failure;
    Made* made = new Made();
    const HRESULT answer = made->QueryInterface(id, object);
    // The object is created with one reference and QueryInterface adds the caller's. This Release
    // drops the creator's, so on success one reference remains, and on a refused interface the
    // object is deleted at once.
    made->Release();
    return answer;
  }
  HRESULT LockServer(std::int32_t) override { return result::ok; }
};

Factory<ServicesObject> servicesFactory;
Factory<DialogsObject> dialogsFactory;
Factory<VersionObject> versionFactory;

}  // namespace

namespace {

// Shared by both platforms' DllGetClassObject exports.
HRESULT getClassObject(const Guid* classId, const Guid* interfaceId, void** object) {
  if (object == nullptr || classId == nullptr || interfaceId == nullptr) {
    return result::invalidPointer;
  }
  *object = nullptr;
  ClassFactory* factory = nullptr;
  if (*classId == kServicesClassId) {
    factory = &servicesFactory;
  } else if (*classId == kDialogsClassId) {
    factory = &dialogsFactory;
  } else if (*classId == kVersionClassId) {
    factory = &versionFactory;
  } else {
    // A class other than the three is refused with *object left null.
    return result::classNotAvailable;
  }
  // The lookup runs on the static factory, which needs no release.
  return factory->QueryInterface(*interfaceId, object);
}

}  // namespace

#if defined(_WIN32)
STDAPI DllGetClassObject(REFCLSID classId, REFIID interfaceId, LPVOID* object) {
  // The casts rely on the library's Guid having the same layout as the system's GUID.
  return getClassObject(reinterpret_cast<const Guid*>(&classId),
                        reinterpret_cast<const Guid*>(&interfaceId), object);
}

// The module may unload only when no object is alive.
STDAPI DllCanUnloadNow() { return liveObjects == 0 ? S_OK : S_FALSE; }
#else
TEST_COMPONENT_EXPORT HRESULT DllGetClassObject(const Guid* classId, const Guid* interfaceId,
                                                void** object) {
  return getClassObject(classId, interfaceId, object);
}

// 0 and 1 are the codes for yes and no, as S_OK and S_FALSE are on Windows.
TEST_COMPONENT_EXPORT HRESULT DllCanUnloadNow() { return liveObjects == 0 ? 0 : 1; }
#endif
// Read by the tests through dlsym or GetProcAddress to check that every object was released.
TEST_COMPONENT_EXPORT long TypesDllTestComponentObjects() { return liveObjects; }

#if defined(_WIN32)
namespace {

// The address of a function inside this DLL yields the DLL's own handle, not the test program's,
// without changing its reference count.
HMODULE thisModule() {
  HMODULE module = nullptr;
  ::GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&thisModule), &module);
  return module;
}

std::wstring classKey(const Guid& id) {
  // A braced GUID takes 38 characters plus the terminator, which fits in 40.
  wchar_t name[40];
  ::StringFromGUID2(*reinterpret_cast<const GUID*>(&id), name, 40);
  // Wine 8 reads classes only from the machine's part of HKEY_CLASSES_ROOT, never from
  // HKEY_CURRENT_USER\Software\Classes, so the classes are registered for the machine.
  return std::wstring(L"Software\\Classes\\CLSID\\") + name;
}

// The size in bytes includes the terminating zero. The subkey is created if it does not exist.
bool setText(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
  return ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, key.c_str(), name, REG_SZ, value.c_str(),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
         ERROR_SUCCESS;
}

const Guid* const kClasses[] = {&kServicesClassId, &kDialogsClassId, &kVersionClassId};

}  // namespace

STDAPI DllRegisterServer() {
  wchar_t path[MAX_PATH];
  const DWORD length = ::GetModuleFileNameW(thisModule(), path, MAX_PATH);
  // 0 means failure and MAX_PATH means the path was cut off; either way nothing is registered.
  if (length == 0 || length == MAX_PATH) return result::unspecified;
  for (const Guid* id : kClasses) {
    const std::wstring server = classKey(*id) + L"\\InprocServer32";
    // The first failed write stops the loop, so classes written before it stay registered.
    if (!setText(classKey(*id), nullptr, L"TypesDll test component") ||
        !setText(server, nullptr, std::wstring(path, length)) ||
        !setText(server, L"ThreadingModel", L"Both")) {
      return result::unspecified;
    }
  }
  return result::ok;
}

// Deletes each class key with its subkeys. Errors are ignored, so this succeeds even for classes
// that are already gone.
STDAPI DllUnregisterServer() {
  for (const Guid* id : kClasses) {
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, classKey(*id).c_str());
    ::RegDeleteKeyW(HKEY_LOCAL_MACHINE, classKey(*id).c_str());
  }
  return result::ok;
}
#endif
