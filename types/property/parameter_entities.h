#ifndef TYPES_PROPERTY_PARAMETER_ENTITIES_H
#define TYPES_PROPERTY_PARAMETER_ENTITIES_H

// An ordered list of macro parameters, in the order they were added or loaded, with lookup by
// name and text4, value transfer and its stored byte form: a 64-bit count, then the entity
// records.

#include <string>
#include <vector>

#include "types/export.h"
#include "types/property/parameter_entity.h"
#include "types/storage/mem_buffer.h"

namespace TypesDll::Parameters {

class TYPESDLL_API Entities : public std::vector<Entity> {
public:
  using std::vector<Entity>::vector;

  // The first entity with the same name and text4; null when there is none.
  Entity* find(const Entity& entity);
  Entity* find(const std::string& name, const std::string& text4);

  // Copies the values of every entity into its counterpart (same name and text4) in `target`;
  // entities without counterpart are skipped and `target` gains no entries.
  void merge(Entities& target) const;

  bool operator==(const Entities& other) const;

  // Clears the buffer and writes the list record.
  bool save(MEMBuffer& buffer) const;
  // Reads the list record from the buffer's read position. On false the entities read so far keep
  // their values.
  bool load(const MEMBuffer& buffer);
};

}  // namespace TypesDll::Parameters

#endif
