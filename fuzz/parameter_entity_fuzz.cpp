// Feeds arbitrary bytes to Entities::load. A list that loads must save to bytes that load again
// and save to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "types/property/parameter_entities.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TypesDll::MEMBuffer buffer;
  buffer.setBuffer(data, size);
  TypesDll::Parameters::Entities list;
  if (!list.load(buffer)) return 0;
  if (buffer.getReadPosition() > size) std::abort();

  TypesDll::MEMBuffer saved;
  if (!list.save(saved)) std::abort();
  TypesDll::MEMBuffer reread = saved;
  TypesDll::Parameters::Entities again;
  if (!again.load(reread) || again.size() != list.size()) std::abort();
  TypesDll::MEMBuffer savedAgain;
  if (!again.save(savedAgain)) std::abort();
  if (saved.getWritePosition() != savedAgain.getWritePosition() ||
      std::memcmp(saved.getBuffer(), savedAgain.getBuffer(), saved.getWritePosition()) != 0) {
    std::abort();
  }
  return 0;
}
