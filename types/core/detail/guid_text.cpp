/*
 * Reads and writes the two text forms of a 16-byte identifier held in storage order. The first is
 * 32 hexadecimal digits, optionally hyphenated and braced. The second is a 22-character compact
 * form over a 64-character alphabet. Tables built at compile time turn bytes into digit pairs, and
 * characters back into values, with -1 for anything unreadable. The hexadecimal reader and writer
 * reorder bytes through kTextToStored. The compact form keeps storage order: one byte in two
 * characters, then five 3-byte groups in four characters each.
 */
#include "types/core/detail/guid_text.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace TypesDll::detail {
namespace {

// Each byte value gets two upper-case digits, stored at 2*b and 2*b+1. Example: byte 0xAB gives
// 'A' then 'B'.
constexpr std::array<char, 512> makeHexPairs() {
  constexpr char digits[] = "0123456789ABCDEF";
  std::array<char, 512> pairs{};
  for (int i = 0; i < 256; ++i) {
    pairs[2 * i] = digits[i >> 4];
    pairs[2 * i + 1] = digits[i & 0xF];
  }
  return pairs;
}

constexpr auto kHexPairs = makeHexPairs();

constexpr signed char kInvalid = -1;

// Only 128 entries are needed because hexValue and compactValue reject codes of 128 and above
// before looking them up.
constexpr std::array<signed char, 128> makeHexValues() {
  std::array<signed char, 128> values{};
  for (auto& v : values) v = kInvalid;
  for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<signed char>(i);
  for (int i = 0; i < 6; ++i) {
    values['a' + i] = static_cast<signed char>(10 + i);
    values['A' + i] = static_cast<signed char>(10 + i);
  }
  return values;
}

constexpr std::array<signed char, 128> makeCompactValues() {
  std::array<signed char, 128> values{};
  for (auto& v : values) v = kInvalid;
  // This inverts the alphabet, so each character's entry is its index from 0 to 63.
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kCompactAlphabet[i])] = static_cast<signed char>(i);
  return values;
}

constexpr auto kHexValues = makeHexValues();
constexpr auto kCompactValues = makeCompactValues();

template <class Char>
int hexValue(Char c) {
  // The cast to unsigned keeps a negative char or wchar_t from indexing below the table.
  const auto code = static_cast<std::make_unsigned_t<Char>>(c);
  return code < 128 ? kHexValues[code] : kInvalid;
}

template <class Char>
int compactValue(Char c) {
  const auto code = static_cast<std::make_unsigned_t<Char>>(c);
  return code < 128 ? kCompactValues[code] : kInvalid;
}

template <class Char>
bool readHex(const Char* text, std::size_t size, unsigned char* stored) {
  const Char* body = text;
  std::size_t bodySize = size;
  // Braces are accepted only as a pair around the body, so an opening brace without a closing one
  // fails.
  if (text[0] == Char('{')) {
    if (size < 2 || text[size - 1] != Char('}')) return false;
    ++body;
    bodySize -= 2;
  }
  // Either no hyphens at all, or exactly one after the 4th, 6th, 8th and 10th byte.
  const bool hyphens = bodySize == 36;
  // With braces, a size of 38 leaves 36 characters and a size of 34 leaves 32. Any other body
  // length fails.
  if (!hyphens && bodySize != 32) return false;
  std::size_t at = 0;
  for (int i = 0; i < 16; ++i) {
    if (hyphens && (i == 4 || i == 6 || i == 8 || i == 10)) {
      if (body[at] != Char('-')) return false;
      ++at;
    }
    const int high = hexValue(body[at]);
    const int low = hexValue(body[at + 1]);
    // Invalid digits are -1, so OR-ing the two values is negative when either digit failed.
    if ((high | low) < 0) return false;
    // Example: text byte 0 goes to stored[3] and text byte 3 goes to stored[0]. So "01234567..."
    // puts 0x01 at index 3 and 0x67 at index 0.
    stored[kTextToStored[i]] = static_cast<unsigned char>(high << 4 | low);
    at += 2;
  }
  return true;
}

template <class Char>
bool readCompact(const Char* text, unsigned char* stored) {
  const int first = compactValue(text[0]);
  const int second = compactValue(text[1]);
  if ((first | second) < 0) return false;
  // Only the low two bits of the first character survive the mask. The writer only ever puts
  // values 0 to 3 in that position.
  stored[0] = static_cast<unsigned char>((first << 6 | second) & 0xFF);
  for (int group = 0; group < 5; ++group) {
    const Char* run = text + 2 + 4 * group;
    std::uint32_t value = 0;
    for (int k = 0; k < 4; ++k) {
      const int digit = compactValue(run[k]);
      if (digit < 0) return false;
      // Four 6-bit digits build 24 bits. Example: digits 1,0,0,0 give 0x040000, which splits into
      // the bytes 04 00 00.
      value = value << 6 | static_cast<std::uint32_t>(digit);
    }
    stored[1 + 3 * group] = static_cast<unsigned char>(value >> 16);
    stored[2 + 3 * group] = static_cast<unsigned char>(value >> 8);
    stored[3 + 3 * group] = static_cast<unsigned char>(value);
  }
  return true;
}

}  // namespace

void writePlainGuid(const unsigned char* stored, char* out) {
  // Where the two digits of each byte (in text order) go in the 36 characters.
  static constexpr int kPositions[16] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
  for (int i = 0; i < 16; ++i) {
    // Each step copies the digit pair of the storage byte that kTextToStored maps to text byte i.
    std::memcpy(out + kPositions[i], &kHexPairs[2 * stored[kTextToStored[i]]], 2);
  }
  // The hyphens fill the gaps that kPositions skips.
  out[8] = out[13] = out[18] = out[23] = '-';
}

void writeCompactGuid(const unsigned char* stored, char* out) {
  // The first byte splits into 2 bits then 6 bits, the reverse of how readCompact joins its first
  // two characters.
  out[0] = kCompactAlphabet[stored[0] >> 6];
  out[1] = kCompactAlphabet[stored[0] & 63];
  for (int group = 0; group < 5; ++group) {
    const unsigned char* bytes = stored + 1 + 3 * group;
    const std::uint32_t value = std::uint32_t{bytes[0]} << 16 | std::uint32_t{bytes[1]} << 8 | bytes[2];
    char* run = out + 2 + 4 * group;
    run[0] = kCompactAlphabet[(value >> 18) & 63];
    run[1] = kCompactAlphabet[(value >> 12) & 63];
    run[2] = kCompactAlphabet[(value >> 6) & 63];
    run[3] = kCompactAlphabet[value & 63];
  }
}

bool readHexGuid(const char* text, std::size_t size, unsigned char* stored) {
  return readHex(text, size, stored);
}
bool readHexGuid(const wchar_t* text, std::size_t size, unsigned char* stored) {
  return readHex(text, size, stored);
}
bool readCompactGuid(const char* text, unsigned char* stored) { return readCompact(text, stored); }
bool readCompactGuid(const wchar_t* text, unsigned char* stored) {
  return readCompact(text, stored);
}

}  // namespace TypesDll::detail
