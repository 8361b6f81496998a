// Feeds arbitrary bytes to a sequence of MEMBuffer reads of every kind. The first byte chooses
// whether the bytes are set (reads end at the data) or appended as a raw block (reads run into the
// zero tail); the next bytes choose the reads. Every text read is written again and must read back
// the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "types/storage/mem_buffer.h"

namespace {

template <class T>
void roundTrip(const T& value) {
  TypesDll::MEMBuffer buffer;
  if (!buffer.add(value)) std::abort();
  TypesDll::MEMBuffer copy = buffer;
  T back{};
  if (!copy.get(back) || back != value) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool appended = data[0] & 1;
  const std::size_t operations = 1 + data[1] % 32;
  const std::size_t skip = 2 + operations < size ? 2 + operations : size;
  const std::uint8_t* codes = data + 2;
  const std::size_t codeCount = skip - 2;

  TypesDll::MEMBuffer buffer;
  if (appended) {
    buffer.add(data + skip, size - skip);
    std::uint64_t length = 0;
    if (!buffer.get(length) || length != size - skip) std::abort();
  } else {
    buffer.setBuffer(data + skip, size - skip);
  }

  for (std::size_t i = 0; i < codeCount; ++i) {
    const std::uint64_t before = buffer.getReadPosition();
    bool ok = false;
    switch (codes[i] % 9) {
      case 0: { std::int8_t v; ok = buffer.get(v); break; }
      case 1: { std::int32_t v; ok = buffer.get(v); break; }
      case 2: { std::int64_t v; ok = buffer.get(v); break; }
      case 3: { bool v; ok = buffer.get(v); break; }
      case 4: { double v; ok = buffer.get(v); break; }
      case 5: {
        std::string text;
        ok = buffer.get(text);
        if (ok) roundTrip(text);
        break;
      }
      case 6: {
        std::wstring text;
        ok = buffer.get(text);
        if (ok) roundTrip(text);
        break;
      }
      case 7: {
        unsigned char block[16];
        ok = buffer.get(block, codes[i] / 9 % 17);
        break;
      }
      case 8: {
        unsigned char block[4];
        ok = buffer.get(block, sizeof block);
        break;
      }
    }
    if (buffer.getReadPosition() > buffer.getAllocatedSize()) std::abort();
    if (!ok && codes[i] % 9 <= 4 && buffer.getReadPosition() != before) std::abort();
  }
  return 0;
}
