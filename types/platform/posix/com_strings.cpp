// POSIX implementation of COM's strings for the library's own component runtime: a BSTR is a block
// of a 32-bit byte count, the UTF-16 units and a zero unit, and points at the first unit, as on
// Windows. The string functions are exported so that hosts and components share one allocator.
// Only POSIX code belongs in this folder.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "types/platform/com.h"

namespace TypesDll::platform::com {

namespace {

constexpr std::size_t kCountSize = sizeof(std::uint32_t);

unsigned char* blockOf(BSTR text) { return reinterpret_cast<unsigned char*>(text) - kCountSize; }

}  // namespace

BSTR allocString(const OLECHAR* units, std::uint32_t length) {
  // The byte count must fit its 32 bits.
  if (length > std::numeric_limits<std::uint32_t>::max() / sizeof(OLECHAR)) return nullptr;
  const std::uint32_t bytes = length * static_cast<std::uint32_t>(sizeof(OLECHAR));
  auto* block = static_cast<unsigned char*>(
      std::malloc(kCountSize + static_cast<std::size_t>(bytes) + sizeof(OLECHAR)));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &bytes, kCountSize);
  auto* text = reinterpret_cast<BSTR>(block + kCountSize);
  if (units != nullptr) {
    std::memcpy(text, units, bytes);
  } else {
    std::memset(text, 0, bytes);
  }
  text[length] = 0;
  return text;
}

void freeString(BSTR text) {
  if (text != nullptr) std::free(blockOf(text));
}

std::uint32_t stringLength(BSTR text) {
  if (text == nullptr) return 0;
  std::uint32_t bytes = 0;
  std::memcpy(&bytes, blockOf(text), kCountSize);
  return bytes / static_cast<std::uint32_t>(sizeof(OLECHAR));
}

}  // namespace TypesDll::platform::com

extern "C" {

BSTR SysAllocString(const OLECHAR* text) {
  if (text == nullptr) return nullptr;
  std::size_t length = 0;
  while (text[length] != 0) ++length;
  if (length > std::numeric_limits<unsigned int>::max()) return nullptr;
  return TypesDll::platform::com::allocString(text, static_cast<std::uint32_t>(length));
}

BSTR SysAllocStringLen(const OLECHAR* text, unsigned int length) {
  return TypesDll::platform::com::allocString(text, length);
}

void SysFreeString(BSTR text) { TypesDll::platform::com::freeString(text); }

unsigned int SysStringLen(BSTR text) { return TypesDll::platform::com::stringLength(text); }
}
