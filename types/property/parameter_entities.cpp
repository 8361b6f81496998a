#include "types/property/parameter_entities.h"

#include <algorithm>
#include <cstdint>

namespace TypesDll::Parameters {

namespace {

// Four 32-bit text counts, the 32-bit kind and three flag bytes: the smallest entity record.
constexpr std::uint64_t kSmallestRecord = 4 * 4 + 4 + 3;

}  // namespace

Entity* Entities::find(const Entity& entity) { return find(entity.name, entity.text4); }

Entity* Entities::find(const std::string& name, const std::string& text4) {
  const auto found = std::find_if(begin(), end(), [&](const Entity& entity) {
    return entity.name == name && entity.text4 == text4;
  });
  return found == end() ? nullptr : &*found;
}

void Entities::merge(Entities& target) const {
  for (const Entity& entity : *this) {
    if (Entity* counterpart = target.find(entity)) entity.merge(*counterpart);
  }
}

bool Entities::operator==(const Entities& other) const {
  return std::equal(begin(), end(), other.begin(), other.end(),
                    [](const Entity& a, const Entity& b) { return a == b; });
}

bool Entities::save(MEMBuffer& buffer) const {
  buffer.clear();
  if (!buffer.add(static_cast<std::uint64_t>(size()))) return false;
  return std::all_of(begin(), end(), [&](const Entity& entity) { return entity.save(buffer); });
}

bool Entities::load(const MEMBuffer& buffer) {
  clear();
  std::uint64_t count = 0;
  if (!buffer.get(count)) return false;
  // A count the remaining bytes cannot hold is bound to fail: the list then grows only as records
  // are actually read, so a damaged count allocates nothing for the entries it claims.
  const bool plausible = count <= buffer.getReadableSize() / kSmallestRecord;
  if (plausible) resize(static_cast<std::size_t>(count));
  for (std::uint64_t i = 0; i < count; ++i) {
    if (!plausible) emplace_back();
    if (!(*this)[static_cast<std::size_t>(i)].load(buffer)) return false;
  }
  return true;
}

}  // namespace TypesDll::Parameters
