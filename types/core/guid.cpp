/*
 * Turns identifiers into text and back, and creates new ones, for ORBGUID and UniqueObject.
 * Formatting writes into a 38-character buffer through the guid_text codecs and trims it to the
 * length of the chosen form. Parsing picks the compact or the hexadecimal reader by length and
 * yields the all-zero identifier for unreadable text. ORBGUID's 16 bytes are copied as raw memory
 * in storage order, and its integer-based text reads them as two 64-bit halves. UniqueObject pairs
 * an identifier with a time stamp.
 */
#include "types/core/guid.h"

#include <bit>
#include <charconv>
#include <cstdlib>
#include <random>

#include <boost/uuid/random_generator.hpp>

#include "types/core/detail/guid_text.h"

namespace TypesDll {

// The memcpy of 64-bit halves and the byte reversal in kTextToStored both rely on this byte order.
static_assert(std::endian::native == std::endian::little,
              "the identifier's numeric fields are stored little-endian");

namespace Convert::GUID {
namespace {

// Fills `out` (38 characters of room) and answers the length written.
std::size_t format(const boost::uuids::uuid& id, eGuidFormat form, char* out) {
  switch (form) {
    case Braced:
      out[0] = '{';
      detail::writePlainGuid(id.data, out + 1);
      out[37] = '}';
      return 38;
    case Plain:
      detail::writePlainGuid(id.data, out);
      return 36;
    case Compact:
      detail::writeCompactGuid(id.data, out);
      return 22;
  }
  // This is reached only for a value outside the three forms, and it yields empty text.
  return 0;
}

template <class Char>
boost::uuids::uuid parse(const Char* text, std::size_t size) {
  boost::uuids::uuid id{};
  bool ok = false;
  // 22 characters can only be the compact form. Shorter texts go to the hexadecimal reader, and
  // longer ones are read only when they start with a brace.
  if (size == 22) {
    ok = detail::readCompactGuid(text, id.data);
  } else if (size != 0 && (size <= 37 || text[0] == Char('{'))) {
    ok = detail::readHexGuid(text, size, id.data);
  }
  // A failed read may have written some of the bytes, so the result is reset to all zeros.
  if (!ok) id = boost::uuids::uuid{};
  return id;
}

}  // namespace

std::string GUIDToString(const boost::uuids::uuid& id, eGuidFormat format) {
  // The text is written in place, then shrunk to 38, 36 or 22 characters.
  std::string text(38, '\0');
  text.resize(GUID::format(id, format, text.data()));
  return text;
}

std::wstring GUIDToWString(const boost::uuids::uuid& id, eGuidFormat format) {
  char buffer[38];
  const std::size_t size = GUID::format(id, format, buffer);
  // Each character written is a hex digit, brace, hyphen or alphabet character, so widening each
  // char is enough.
  return std::wstring(buffer, buffer + size);
}

std::awstring GUIDToaWString(const boost::uuids::uuid& id, eGuidFormat format) {
  return std::awstring(GUIDToWString(id, format));
}

boost::uuids::uuid StringToGUID(const std::string& text) { return parse(text.data(), text.size()); }

boost::uuids::uuid StringToGUID(const std::wstring& text) {
  return parse(text.data(), text.size());
}

}  // namespace Convert::GUID

namespace {

// Version-4 identifiers from the operating system's random source; should that source fail, from
// a generator seeded once per thread, so that generate never throws.
boost::uuids::uuid randomIdentifier() {
  try {
    // thread_local gives each thread its own generator, so no lock is taken.
    thread_local boost::uuids::random_generator generator;
    return generator();
  } catch (...) {
    // Two random_device draws are combined into the 64-bit seed.
    thread_local std::mt19937_64 fallback{std::random_device{}() ^
                                          static_cast<std::uint64_t>(std::random_device{}()) << 32};
    boost::uuids::uuid id;
    const std::uint64_t halves[2] = {fallback(), fallback()};
    std::memcpy(id.data, halves, 16);
    // These set the version nibble to 4 and the two variant bits to 10.
    id.data[6] = static_cast<std::uint8_t>((id.data[6] & 0x0F) | 0x40);
    id.data[8] = static_cast<std::uint8_t>((id.data[8] & 0x3F) | 0x80);
    return id;
  }
}

}  // namespace

ORBGUID ORBGUID::generate() {
  // The random bytes are in text order; stored so that the text form shows the version digit
  // where the registry notation has it.
  const boost::uuids::uuid random = randomIdentifier();
  ORBGUID id;
  unsigned char stored[16];
  for (int i = 0; i < 16; ++i) stored[detail::kTextToStored[i]] = random.data[i];
  std::memcpy(&id, stored, 16);
  return id;
}

ORBGUID ORBGUID::generate(const std::string& text) { return Convert::GUID::StringToGUID(text); }

ORBGUID ORBGUID::getEmpty() {
  static const ORBGUID empty;
  return empty;
}

// The identifier is empty when both 64-bit halves are zero.
bool ORBGUID::empty() const {
  std::uint64_t halves[2];
  std::memcpy(halves, this, 16);
  return (halves[0] | halves[1]) == 0;
}

// Adds n to the first four stored bytes one byte at a time, so carries never pass between bytes.
// Example: stored[0] of 0xFF plus n=1 gives 0x00 and leaves stored[1] unchanged.
ORBGUID ORBGUID::clone(int n) const {
  ORBGUID copy = *this;
  unsigned char stored[16];
  std::memcpy(stored, &copy, 16);
  const auto value = static_cast<std::uint32_t>(n);
  for (int k = 0; k < 4; ++k) {
    stored[k] = static_cast<unsigned char>(stored[k] + ((value >> (8 * k)) & 0xFF));
  }
  std::memcpy(&copy, stored, 16);
  return copy;
}

ORBGUID& ORBGUID::operator=(const std::string& text) {
  return *this = Convert::GUID::StringToGUID(text);
}

ORBGUID& ORBGUID::operator=(const std::wstring& text) {
  return *this = Convert::GUID::StringToGUID(text);
}

std::string ORBGUID::ToCompactString() const {
  // An empty identifier gives empty text here, whereas ToCompactWString writes 22 characters for
  // it.
  if (empty()) return std::string();
  return Convert::GUID::GUIDToString(*this, Convert::GUID::Compact);
}

std::wstring ORBGUID::ToCompactWString() const {
  return Convert::GUID::GUIDToWString(*this, Convert::GUID::Compact);
}

bool ORBGUID::FromCompactString(const std::string& text) {
  // A text that decodes to all zeros, including any unreadable text, answers false.
  if (text.size() != 22) return false;
  *this = Convert::GUID::StringToGUID(text);
  return !empty();
}

// Unlike the 8-bit form, a text that fails to decode still counts as read.
bool ORBGUID::FromCompactString(const std::wstring& text) {
  if (text.size() != 22) return false;
  *this = Convert::GUID::StringToGUID(text);
  return true;
}

std::string ORBGUID::ToIntBasedString() const {
  std::uint64_t halves[2];
  std::memcpy(halves, this, 16);
  char buffer[34];
  // Each half is written in lower-case hex without padding, at most 16 digits. Example: halves 0x1
  // and 0xAB give "1;ab".
  char* end = std::to_chars(buffer, buffer + 16, halves[0], 16).ptr;
  *end++ = ';';
  end = std::to_chars(end, end + 16, halves[1], 16).ptr;
  return std::string(buffer, end);
}

namespace {

// One "%llx" conversion: leading white space, an optional sign and "0x", hexadecimal digits;
// a value out of range gives the largest one, as the C library's reading does.
bool readHexNumber(const char*& at, std::uint64_t& value) {
  char* end = nullptr;
  const unsigned long long number = std::strtoull(at, &end, 16);
  if (end == at) return false;
  value = number;
  at = end;
  return true;
}

}  // namespace

bool ORBGUID::FromIntBasedString(const std::string& text) {
  std::uint64_t halves[2];
  std::memcpy(halves, this, 16);
  const char* at = text.c_str();
  bool ok = readHexNumber(at, halves[0]);
  // The ';' must follow the first number directly. If reading fails, any half read before the
  // failure is still written back to the object.
  if (ok) ok = *at++ == ';' && readHexNumber(at, halves[1]);
  std::memcpy(this, halves, 16);
  return ok;
}

std::string UniqueObject::toString() const {
  return "{TypesDll::UniqueObject:" + guid.ToCompactString() + ", " + time.toString() + "}";
}

void UniqueObject::init(const ORBGUID& g, const unsigned int* t) {
  guid = g;
  if (t != nullptr) {
    // The stored count is converted to a signed 32-bit value for the time stamp.
    time = TimeStamp(static_cast<std::int32_t>(*t));
  } else {
    time.update();
  }
}

void UniqueObject::generateGUID(bool regenerate) {
  // The time stamp is refreshed even when the existing identifier is kept.
  if (regenerate || guid.empty()) guid = ORBGUID::generate();
  time.update();
}

bool UniqueObject::fillEmptyGUID(int* counter) {
  if (!guid.empty()) return false;
  guid = ORBGUID::generate();
  time.update();
  // The counter goes up only when an identifier is actually filled.
  if (counter != nullptr) ++*counter;
  return true;
}

}  // namespace TypesDll
