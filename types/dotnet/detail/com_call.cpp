/*
 * Implements the COM helpers declared alongside. These are BSTR allocation that writes library
 * text as UTF-16LE units, the text for a _com_error's code, BString's ownership rules, and the
 * creation of a started object. Failures here are raised as _com_error, so that the header's
 * guards turn them into the wrapper's failure value.
 */
#include "types/dotnet/detail/com_call.h"

#include <bit>
#include <cstdint>
#include <cstdio>

#include "types/core/convert.h"
#include "types/base/detail/unicode.h"

namespace TypesDll::detail::dotnet {

namespace {

// A BSTR holds UTF-16 units in the machine's order; the library writes and reads them as
// little-endian bytes.
static_assert(std::endian::native == std::endian::little, "BSTR units are little-endian");

// The facility field value that ErrorMessage treats as an interface's own codes.
constexpr std::uint32_t kInterfaceFacility = 4;
// An interface's own codes start here; below it are COM's.
constexpr std::uint32_t kFirstInterfaceCode = 0x200;

BSTR allocate(const std::wstring& text) {
  const std::size_t units = ::TypesDll::detail::utf16UnitCount(text);
  // A length that does not fit the 32-bit count allocString takes is raised as out-of-memory.
  if (units > UINT32_MAX) throw _com_error(platform::com::result::outOfMemory);
  // With no source text, allocString gives a buffer of that many units, which writeUtf16le then
  // fills.
  BSTR made = platform::com::allocString(nullptr, static_cast<std::uint32_t>(units));
  if (made == nullptr) throw _com_error(platform::com::result::outOfMemory);
  ::TypesDll::detail::writeUtf16le(text, reinterpret_cast<unsigned char*>(made));
  return made;
}

}  // namespace

std::string _com_error::ErrorMessage() const {
  std::string text = platform::com::systemMessage(code_);
  if (!text.empty()) return text;
  const auto code = static_cast<std::uint32_t>(code_);
  char buffer[40];
  // Example: code 0x80040201 has facility bits (0x8004 & 0x1FFF) = 4 and a low word 0x201 of at
  // least 0x200, so it reads "IDispatch error #1".
  if (((code >> 16) & 0x1FFF) == kInterfaceFacility && (code & 0xFFFF) >= kFirstInterfaceCode) {
    std::snprintf(buffer, sizeof buffer, "IDispatch error #%u",
                  static_cast<unsigned>((code & 0xFFFF) - kFirstInterfaceCode));
  } else {
    std::snprintf(buffer, sizeof buffer, "Unknown error 0x%0X", static_cast<unsigned>(code));
  }
  return buffer;
}

BString::BString(const std::wstring& text) : text_(allocate(text)) {}

BString::BString(const std::string& text) : text_(allocate(Convert::UTF8ToUTF16(text))) {}

BString::~BString() { platform::com::freeString(text_); }

BSTR* BString::out() noexcept {
  // Freeing first keeps a reused BString from leaking its earlier string. Nulling the pointer
  // means a callee that writes nothing leaves no stale pointer for the destructor.
  platform::com::freeString(text_);
  text_ = nullptr;
  return &text_;
}

std::string BString::utf8() const { return Convert::UTF16ToUTF8(wide()); }

std::wstring BString::wideFromBstr(BSTR text) {
  // A null BSTR is read as empty text.
  if (text == nullptr) return {};
  return ::TypesDll::detail::decodeUtf16le(reinterpret_cast<const unsigned char*>(text),
                                           platform::com::stringLength(text));
}

ComPtr<platform::com::Unknown> createStartedObject(const platform::com::Guid& classId) {
  void* made = nullptr;
  check(platform::com::createObject(classId, &made));
  // A success code with no object is raised as invalidPointer.
  if (made == nullptr) throw _com_error(platform::com::result::invalidPointer);
  // The object is wrapped before runObject, so a failed start still releases it through ComPtr's
  // destructor.
  ComPtr<platform::com::Unknown> object(static_cast<platform::com::Unknown*>(made));
  check(platform::com::runObject(made));
  return object;
}

}  // namespace TypesDll::detail::dotnet
