/*
 * Formats an entity's value as text, compares and copies entities, and writes and reads the entity
 * record. save and load handle the fields in the same order and choose the value field by
 * valueKind, so an unknown kind writes and reads no value bytes.
 */
#include "types/property/parameter_entity.h"

#include <cstdint>
#include <cstdio>

#include "types/core/message_text.h"

namespace TypesDll::Parameters {

namespace {

constexpr int kParameterLabel = 81;
constexpr int kValueLabel = 141;

std::string printDouble(double value) {
  // A first call with no buffer only measures the text; for 1.5 it answers 8, the length of
  // "1.500000".
  const int length = std::snprintf(nullptr, 0, "%f", value);
  if (length <= 0) return {};
  // One more char holds the terminator that snprintf writes; pop_back drops it again.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%f", value);
  text.pop_back();
  return text;
}

bool readFlag(const MEMBuffer& buffer, bool& flag) {
  std::uint8_t byte = 0;
  if (!buffer.get(byte)) return false;
  // Any nonzero byte reads as true, not only the 1 that save writes.
  flag = byte != 0;
  return true;
}

}  // namespace

std::string Entity::getValueAsString() const {
  switch (valueKind) {
    case Integer: return std::to_string(intValue);
    case Double: return printDouble(doubleValue);
    case Text: return stringValue;
    default: return {};
  }
}

std::string Entity::getToolTipText() const {
  return String::fromDlgUTF8(kParameterLabel) + ": " + name + " " +
         String::fromDlgUTF8(kValueLabel) + ": " + getValueAsString() + " (" + text4 + ", " +
         (visible ? "visible" : "not visible") + ")";
}

bool Entity::operator==(const Entity& other) const {
  if (name != other.name || text2 != other.text2 || text3 != other.text3 ||
      valueKind != other.valueKind || text4 != other.text4) {
    return false;
  }
  switch (valueKind) {
    case Integer: return intValue == other.intValue;
    case Double: return doubleValue == other.doubleValue;
    case Text: return stringValue == other.stringValue;
    default: return true;
  }
}

void Entity::merge(Entity& target) const {
  // All three fields are copied whatever the kind, so the target's inactive value fields change
  // too.
  target.intValue = intValue;
  target.doubleValue = doubleValue;
  target.stringValue = stringValue;
}

// Assigning a fresh entity also restores the non-zero defaults: text3 "-1", kind Double and
// visible true.
void Entity::clear() { *this = Entity(); }

bool Entity::save(MEMBuffer& buffer) const {
  const bool header = buffer.add(name) && buffer.add(text2) && buffer.add(text3) &&
                      buffer.add(static_cast<std::int32_t>(valueKind)) && buffer.add(text4) &&
                      buffer.add(static_cast<std::uint8_t>(flag1)) &&
                      buffer.add(static_cast<std::uint8_t>(visible)) &&
                      buffer.add(static_cast<std::uint8_t>(flag3));
  if (!header) return false;
  switch (valueKind) {
    case Integer: return buffer.add(static_cast<std::int32_t>(intValue));
    case Double: return buffer.add(doubleValue);
    case Text: return buffer.add(stringValue);
    default: return true;
  }
}

bool Entity::load(const MEMBuffer& buffer) {
  std::int32_t kind = 0;
  std::int32_t integer = 0;
  if (!buffer.get(name) || !buffer.get(text2) || !buffer.get(text3)) return false;
  if (!buffer.get(kind)) return false;
  // The kind is stored before the value is read, so the switch below picks the field the record
  // was written with.
  valueKind = kind;
  if (!buffer.get(text4) || !readFlag(buffer, flag1) || !readFlag(buffer, visible) ||
      !readFlag(buffer, flag3)) {
    return false;
  }
  switch (valueKind) {
    case Integer:
      // The value is read into a 32-bit local, so intValue keeps its old value when the bytes run
      // out.
      if (!buffer.get(integer)) return false;
      intValue = integer;
      return true;
    case Double: return buffer.get(doubleValue);
    case Text: return buffer.get(stringValue);
    default: return true;
  }
}

}  // namespace TypesDll::Parameters
