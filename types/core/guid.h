#ifndef TYPES_CORE_GUID_H
#define TYPES_CORE_GUID_H

// 128-bit identifiers of elements, connectors, systems and records, with their text forms: the
// braced and plain 36-character registry notation and a 22-character compact form. ElementID pairs
// an identifier with an integer key; UniqueObject is the base of records that carry an identity.
// Nothing here throws or logs: an unreadable text gives the empty identifier.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include <boost/uuid/uuid.hpp>

#include "types/core/awstring.h"
#include "types/core/time_stamp.h"
#include "types/export.h"

namespace TypesDll {

namespace Convert::GUID {

enum eGuidFormat : int {
  Braced = 0,   // {33221100-5544-7766-8899-AABBCCDDEEFF}
  Plain = 1,    // 33221100-5544-7766-8899-AABBCCDDEEFF
  Compact = 2,  // 004I8pH5LcTuYPghlCtUx$
};

// The text form; upper-case hexadecimal in the 36-character forms, empty text for an unknown
// format. The compact form of the empty identifier is 22 '0' characters.
TYPESDLL_API std::string GUIDToString(const boost::uuids::uuid& id, eGuidFormat format);
TYPESDLL_API std::wstring GUIDToWString(const boost::uuids::uuid& id, eGuidFormat format);
TYPESDLL_API std::awstring GUIDToaWString(const boost::uuids::uuid& id, eGuidFormat format);

// Reads a text of exactly 22 characters as the compact form, anything else as 32 hexadecimal
// digits of either case, optionally in braces, either without hyphens or with hyphens after the
// 8th, 12th, 16th and 20th digit. Every other text gives the empty identifier.
TYPESDLL_API boost::uuids::uuid StringToGUID(const std::string& text);
TYPESDLL_API boost::uuids::uuid StringToGUID(const std::wstring& text);

}  // namespace Convert::GUID

// The layout of the platform GUID: a 32-bit field, two 16-bit fields and eight bytes, the numeric
// fields stored little-endian, so the 16 stored bytes are also a boost::uuids::uuid.
class TYPESDLL_API ORBGUID {
public:
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::uint8_t Data4[8] = {};

  ORBGUID() = default;
  ORBGUID(const boost::uuids::uuid& id) { std::memcpy(this, id.data, 16); }
  operator boost::uuids::uuid() const {
    boost::uuids::uuid id;
    std::memcpy(id.data, this, 16);
    return id;
  }

  // A new random identifier.
  static ORBGUID generate();
  // Parses any of the three text forms (the same as assigning the text); it does not derive an
  // identifier from a name.
  static ORBGUID generate(const std::string& text);
  static ORBGUID getEmpty();

  bool empty() const;

  // A copy in which byte k (k = 0..3) is increased by byte k of the little-endian `n`, each byte
  // modulo 256 without carry. clone(0) is an exact copy.
  ORBGUID clone(int n) const;

  ORBGUID& operator=(const boost::uuids::uuid& id) {
    std::memcpy(this, id.data, 16);
    return *this;
  }
  ORBGUID& operator=(const std::string& text);
  ORBGUID& operator=(const std::wstring& text);

  // The 8-bit compact form is empty text for the empty identifier, the wide one 22 '0'.
  std::string ToCompactString() const;
  std::wstring ToCompactWString() const;
  // Both refuse (false, identifier unchanged) a text that is not 22 characters long. Otherwise the
  // text is assigned; the 8-bit form answers whether the result is not empty, the wide form always
  // answers true, also when decoding failed and the identifier became empty.
  bool FromCompactString(const std::string& text);
  bool FromCompactString(const std::wstring& text);

  // "%llx;%llx" of the first and the last 8 stored bytes, each read as a little-endian number;
  // the empty identifier gives "0;0".
  std::string ToIntBasedString() const;
  // Reads that form back; true when both numbers were read. When only the first number could be
  // read, the first half is already overwritten and the answer is false.
  bool FromIntBasedString(const std::string& text);

  // The 16 bytes in storage order.
  const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(this); }

  // Identifiers are ordered by an unsigned comparison of the stored bytes, first byte first.
  friend bool operator==(const ORBGUID& a, const ORBGUID& b) {
    return std::memcmp(&a, &b, 16) == 0;
  }
  friend std::strong_ordering operator<=>(const ORBGUID& a, const ORBGUID& b) {
    return std::memcmp(&a, &b, 16) <=> 0;
  }
  // Against a boost::uuids::uuid the same byte-wise meaning; without these overloads the
  // conversions both ways make `id == uuid` ambiguous.
  friend bool operator==(const ORBGUID& a, const boost::uuids::uuid& b) {
    return std::memcmp(&a, b.data, 16) == 0;
  }
  friend std::strong_ordering operator<=>(const ORBGUID& a, const boost::uuids::uuid& b) {
    return std::memcmp(&a, b.data, 16) <=> 0;
  }
};

static_assert(sizeof(ORBGUID) == 16 && sizeof(boost::uuids::uuid) == 16);

// An identifier with an integer key. Comparison looks at the key only.
struct TYPESDLL_API ElementID {
  ORBGUID guid;
  int id = 0;

  ElementID() = default;
  ElementID(const ORBGUID& guid, int id) : guid(guid), id(id) {}

  bool empty() const { return guid.empty() && id == 0; }
  void clear() {
    guid = ORBGUID();
    id = 0;
  }
  bool operator<(const ElementID& other) const { return id < other.id; }
  bool operator==(const ElementID& other) const { return id == other.id; }
};

// The base of records with an identity: an identifier and the time it was created or last
// regenerated.
class TYPESDLL_API UniqueObject {
public:
  ORBGUID guid;
  TimeStamp time;

  UniqueObject() = default;
  UniqueObject(const UniqueObject&) = default;
  UniqueObject& operator=(const UniqueObject&) = default;

  // "{TypesDll::UniqueObject:<compact form>, {TypesDll::TimeStamp:<seconds>}}"; the compact form
  // of the empty identifier is empty text.
  virtual std::string toString() const;
  virtual ~UniqueObject() = default;

  // Sets the identifier and the time, the current time when `t` is null.
  void init(const ORBGUID& g, const unsigned int* t);
  // With `regenerate` false an existing identifier is kept and only the time is renewed;
  // otherwise a new identifier is generated and the time set to now.
  void generateGUID(bool regenerate);
  // Gives an empty identifier a new one (time set to now, `*counter` increased when given) and
  // answers true; an object that has an identifier is left alone and answers false.
  bool fillEmptyGUID(int* counter);
  const ORBGUID& getGUID() const { return guid; }
};

}  // namespace TypesDll

template <>
struct std::hash<TypesDll::ORBGUID> {
  std::size_t operator()(const TypesDll::ORBGUID& id) const noexcept {
    std::uint64_t halves[2];
    std::memcpy(halves, id.bytes(), 16);
    return std::hash<std::uint64_t>{}(halves[0] ^ (halves[1] * 0x9E3779B97F4A7C15ull));
  }
};

#endif
