#ifndef TYPES_DOTNET_DETAIL_COM_CALL_H
#define TYPES_DOTNET_DETAIL_COM_CALL_H

// What every wrapper of a .NET component needs: COM's error exception, an owning interface pointer
// that releases its object exactly once, an owning BSTR, object creation, and the guard that turns
// any failure into the wrapper's failure result.

#include <string>
#include <utility>

#include "types/base/com_names.h"
#include "types/dotnet/detail/dotnet_interfaces.h"
#include "types/log/error_log.h"
#include "types/platform/com.h"

namespace TypesDll::detail::dotnet {

// A failed COM call, carrying its result code; the name and members follow COM's own class.
class _com_error {
public:
  explicit _com_error(HRESULT code) noexcept : code_(code) {}
  HRESULT Error() const noexcept { return code_; }
  // The system's text of the code, else "IDispatch error #n" for an interface's own code, else
  // "Unknown error 0x" and the code in hexadecimal.
  std::string ErrorMessage() const;

private:
  HRESULT code_;
};

// Raises a failed result as a _com_error.
inline void check(HRESULT code) {
  if (platform::com::failed(code)) throw _com_error(code);
}

template <class Interface>
class ComPtr {
public:
  ComPtr() = default;
  explicit ComPtr(Interface* object) noexcept : object_(object) {}
  ~ComPtr() {
    if (object_ != nullptr) object_->Release();
  }
  ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComPtr& operator=(ComPtr&&) = delete;
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  explicit operator bool() const noexcept { return object_ != nullptr; }
  Interface* operator->() const noexcept { return object_; }
  Interface& operator*() const noexcept { return *object_; }

private:
  Interface* object_ = nullptr;
};

// A BSTR owned by the caller: built from library text (raising out-of-memory as a _com_error), or
// filled by a component through out().
class BString {
public:
  BString() = default;
  explicit BString(const std::wstring& text);
  // 8-bit text is UTF-8 or ANSI, read as the library's conversions read it.
  explicit BString(const std::string& text);
  ~BString();
  BString(const BString&) = delete;
  BString& operator=(const BString&) = delete;

  BSTR get() const noexcept { return text_; }
  // For an out-parameter: frees the string held so far.
  BSTR* out() noexcept;
  std::wstring wide() const { return wideFromBstr(text_); }
  std::string utf8() const;
  // Stores the text in the library's form of the target: wide, or 8-bit as UTF-8.
  void copyTo(std::wstring& target) const { target = wide(); }
  void copyTo(std::string& target) const { target = utf8(); }

  static std::wstring wideFromBstr(BSTR text);

private:
  BSTR text_ = nullptr;
};

// Creates an object of the class and starts it; raises a failure of either as a _com_error.
ComPtr<platform::com::Unknown> createStartedObject(const platform::com::Guid& classId);

// A started object's interface; empty when the object does not offer it.
template <class Interface>
ComPtr<Interface> createObject(const platform::com::Guid& classId,
                               const platform::com::Guid& interfaceId) {
  const ComPtr<platform::com::Unknown> unknown = createStartedObject(classId);
  void* found = nullptr;
  if (platform::com::failed(unknown->QueryInterface(interfaceId, &found)) || found == nullptr) {
    return {};
  }
  return ComPtr<Interface>(static_cast<Interface*>(found));
}

// Runs `call`; a _com_error is logged with `comErrorText`; every failure gives `failure`.
template <class Result, class Call>
Result guardedCall(const char* comErrorText, const Result& failure, Call&& call) noexcept {
  try {
    return call();
  } catch (const _com_error&) {
    LogError(comErrorText);
  } catch (...) {
  }
  return failure;
}

// Creates the object and calls `call` with its interface; an object without the interface gives
// `failure`.
template <class Interface, class Result, class Call>
Result withObject(const platform::com::Guid& classId, const platform::com::Guid& interfaceId,
                  const Result& failure, Call&& call) {
  const ComPtr<Interface> object = createObject<Interface>(classId, interfaceId);
  if (!object) return failure;
  return call(*object);
}

// withObject under guardedCall: an object without the interface logs nothing.
template <class Interface, class Result, class Call>
Result callObject(const platform::com::Guid& classId, const platform::com::Guid& interfaceId,
                  const char* comErrorText, const Result& failure, Call&& call) noexcept {
  return guardedCall(comErrorText, failure, [&]() -> Result {
    return withObject<Interface>(classId, interfaceId, failure, call);
  });
}

inline VariantBool variantBool(bool flag) { return flag ? kTrue : kFalse; }

}  // namespace TypesDll::detail::dotnet

#endif
