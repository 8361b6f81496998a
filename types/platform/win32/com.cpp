// Windows implementation of object creation and COM's strings: COM itself. Only Windows code
// belongs in this folder.
#include <windows.h>

#include <objbase.h>
#include <ole2.h>
#include <oleauto.h>

#include <string>

#include "types/platform/com.h"
#include "types/platform/text_encoding.h"

namespace TypesDll::platform::com {

namespace {

// systemGuid reinterprets a Guid's bytes as a system GUID, so the two types must be the same size;
// this checks only the size, not the field order.
static_assert(sizeof(Guid) == sizeof(GUID), "a Guid is laid out as COM's GUID");

const GUID& systemGuid(const Guid& id) { return *reinterpret_cast<const GUID*>(&id); }

}  // namespace

HRESULT createObject(const Guid& classId, void** object) {
  // A null out-pointer is rejected before anything is written; otherwise *object is cleared first,
  // so a failed creation leaves the caller holding null.
  if (object == nullptr) return result::invalidPointer;
  *object = nullptr;
  // Asks for IUnknown from any server kind (in-process, handler, local or remote) and passes the
  // system's HRESULT back unchanged.
  return ::CoCreateInstance(
      systemGuid(classId), nullptr,
      CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
      IID_IUnknown, object);
}

HRESULT runObject(void* unknown) {
  if (unknown == nullptr) return result::invalidPointer;
  return ::OleRun(static_cast<IUnknown*>(unknown));
}

// length counts UTF-16 units, not bytes.
BSTR allocString(const OLECHAR* units, std::uint32_t length) {
  return ::SysAllocStringLen(units, length);
}

void freeString(BSTR text) { ::SysFreeString(text); }

std::uint32_t stringLength(BSTR text) { return ::SysStringLen(text); }

std::string systemMessage(HRESULT code) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  // With no system text for the code, length is 0 and the message stays empty; the buffer the
  // system allocated is freed with LocalFree either way.
  std::wstring message = length > 0 && text != nullptr ? std::wstring(text, length) : L"";
  if (text != nullptr) ::LocalFree(text);
  // System messages end in a line break, which is trimmed so the text can be embedded.
  while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) {
    message.pop_back();
  }
  return wideToUtf8(message);
}

}  // namespace TypesDll::platform::com
