/*
 * Implements the library's own text codecs: UTF-8 checking and conversion, Windows-1252
 * conversion, and UTF-16LE byte encoding. All of them work against wchar_t, whose width decides
 * whether it holds UTF-16 units or whole code points. The decoders size their output from the
 * input length and shrink it at the end, while encodeUtf8 counts bytes in one pass and writes them
 * in a second. Both UTF-8 scanners skip eight bytes at once when none of them has its high bit
 * set. Malformed input becomes U+FFFD, or '?' when encoding to Windows-1252, instead of failing.
 */
#include "types/core/detail/unicode.h"

#include <cstdint>
#include <cstring>

namespace TypesDll::detail {
namespace {

// A 2-byte wchar_t holds UTF-16 units, so code points above U+FFFF need a surrogate pair. A 4-byte
// wchar_t holds any code point in a single unit.
constexpr bool kWideIsUtf16 = sizeof(wchar_t) == 2;
constexpr char32_t kReplacement = 0xFFFD;
// A word ANDed with this mask is zero only when all eight of its bytes are below 0x80.
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

inline std::uint64_t load8(const unsigned char* p) {
  std::uint64_t word;
  // memcpy reads unaligned bytes without breaking aliasing rules. The byte order of the word does
  // not affect the high-bit test.
  std::memcpy(&word, p, sizeof word);
  return word;
}

// Length of the sequence a lead byte starts, by the library's rule (5- and 6-byte forms included).
inline int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  if ((lead & 0xFC) == 0xF8) return 5;
  if ((lead & 0xFE) == 0xFC) return 6;
  return 0;
}

inline bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
inline bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

inline wchar_t* putCodePoint(wchar_t* out, char32_t c) {
  if constexpr (kWideIsUtf16) {
    // Example: U+1F600 minus 0x10000 is 0xF600, which gives the pair 0xD83D and 0xDE00.
    if (c > 0xFFFF) {
      c -= 0x10000;
      *out++ = static_cast<wchar_t>(0xD800 + (c >> 10));
      *out++ = static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
      return out;
    }
  }
  *out++ = static_cast<wchar_t>(c);
  return out;
}

// Reads one character of wide text as a code point: a valid surrogate pair is joined, anything
// that is not a Unicode scalar value becomes U+FFFD.
inline char32_t nextScalar(const wchar_t*& p, const wchar_t* end) {
  // The cast through the unsigned type keeps a signed wchar_t from sign-extending.
  char32_t c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(*p++));
  // A high surrogate at the end of the text, or one followed by anything other than a low
  // surrogate, falls through to the replacement. In that case the following unit is not consumed.
  if (isHighSurrogate(c) && p != end) {
    const char32_t low = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(*p));
    if (isLowSurrogate(low)) {
      ++p;
      return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  // This also catches values above U+10FFFF, which a 4-byte wchar_t can hold.
  if (isSurrogate(c) || c > 0x10FFFF) return kReplacement;
  return c;
}

inline std::size_t utf8Length(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// The table holds code points for bytes 0x80 to 0x9F, indexed by byte minus 0x80. Every other byte
// maps to the code point of the same value.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// This reverses that table. Bytes below 0x80 and from 0xA0 to 0xFF map to themselves, and any code
// point without a byte becomes '?'.
inline char windows1252Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  switch (c) {
    case 0x0081: return static_cast<char>(0x81);
    case 0x008D: return static_cast<char>(0x8D);
    case 0x008F: return static_cast<char>(0x8F);
    case 0x0090: return static_cast<char>(0x90);
    case 0x009D: return static_cast<char>(0x9D);
    case 0x0152: return static_cast<char>(0x8C);
    case 0x0153: return static_cast<char>(0x9C);
    case 0x0160: return static_cast<char>(0x8A);
    case 0x0161: return static_cast<char>(0x9A);
    case 0x0178: return static_cast<char>(0x9F);
    case 0x017D: return static_cast<char>(0x8E);
    case 0x017E: return static_cast<char>(0x9E);
    case 0x0192: return static_cast<char>(0x83);
    case 0x02C6: return static_cast<char>(0x88);
    case 0x02DC: return static_cast<char>(0x98);
    case 0x2013: return static_cast<char>(0x96);
    case 0x2014: return static_cast<char>(0x97);
    case 0x2018: return static_cast<char>(0x91);
    case 0x2019: return static_cast<char>(0x92);
    case 0x201A: return static_cast<char>(0x82);
    case 0x201C: return static_cast<char>(0x93);
    case 0x201D: return static_cast<char>(0x94);
    case 0x201E: return static_cast<char>(0x84);
    case 0x2020: return static_cast<char>(0x86);
    case 0x2021: return static_cast<char>(0x87);
    case 0x2022: return static_cast<char>(0x95);
    case 0x2026: return static_cast<char>(0x85);
    case 0x2030: return static_cast<char>(0x89);
    case 0x2039: return static_cast<char>(0x8B);
    case 0x203A: return static_cast<char>(0x9B);
    case 0x20AC: return static_cast<char>(0x80);
    case 0x2122: return static_cast<char>(0x99);
    default: return '?';
  }
}

}  // namespace

// The result is true only when the text has at least one multi-byte sequence and nothing
// malformed. Empty text and pure 7-bit text both answer false.
bool isUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  bool sawMultiByte = false;
  while (p != end) {
    if (end - p >= 8 && (load8(p) & kHighBits) == 0) {
      p += 8;
      continue;
    }
    if (*p < 0x80) {
      ++p;
      continue;
    }
    const int length = sequenceLength(*p);
    // This checks structure only. Continuation bytes are tested, but overlong forms, surrogates
    // and the 5- and 6-byte forms pass here even though decodeUtf8 replaces them.
    if (length < 2 || end - p < length) return false;
    for (int i = 1; i < length; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
    }
    p += length;
    sawMultiByte = true;
  }
  return sawMultiByte;
}

std::wstring decodeUtf8(std::string_view text) {
  // Each input byte yields at most one wide character, and a 4-byte sequence yields at most two,
  // so the input length is always enough room.
  std::wstring result(text.size(), L'\0');
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  wchar_t* out = result.data();

  while (p != end) {
    if (end - p >= 8 && (load8(p) & kHighBits) == 0) {
      for (int i = 0; i < 8; ++i) out[i] = static_cast<wchar_t>(p[i]);
      p += 8;
      out += 8;
      continue;
    }
    const unsigned char lead = *p++;
    if (lead < 0x80) {
      *out++ = static_cast<wchar_t>(lead);
      continue;
    }
    int needed;
    char32_t c;
    unsigned char lower = 0x80, upper = 0xBF;
    // 0xC0 and 0xC1 could only start overlong forms, so they fall to the replacement branch, as do
    // 0xF5 and above.
    if (lead >= 0xC2 && lead <= 0xDF) {
      needed = 1;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      needed = 2;
      c = lead & 0x0F;
      // The narrowed second-byte ranges reject overlong forms (after 0xE0 or 0xF0), encoded
      // surrogates (after 0xED) and values above U+10FFFF (after 0xF4).
      if (lead == 0xE0) lower = 0xA0;
      if (lead == 0xED) upper = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      needed = 3;
      c = lead & 0x07;
      if (lead == 0xF0) lower = 0x90;
      if (lead == 0xF4) upper = 0x8F;
    } else {
      *out++ = static_cast<wchar_t>(kReplacement);
      continue;
    }
    // A byte outside the allowed range ends the maximal subpart; it is then read afresh.
    bool complete = true;
    for (int i = 0; i < needed; ++i) {
      // Example: E2 28 yields U+FFFD for the E2, and then '(' because 0x28 is not consumed.
      if (p == end || *p < lower || *p > upper) {
        complete = false;
        break;
      }
      c = (c << 6) | (*p++ & 0x3F);
      // Only the first continuation byte has a narrowed range, so the limits return to 0x80..0xBF
      // after it.
      lower = 0x80;
      upper = 0xBF;
    }
    out = putCodePoint(out, complete ? c : kReplacement);
  }
  result.resize(static_cast<std::size_t>(out - result.data()));
  return result;
}

std::string encodeUtf8(std::wstring_view text) {
  std::size_t length = 0;
  // The first pass sizes the output so that the second pass can write in place without growing it.
  for (const wchar_t *p = text.data(), *end = p + text.size(); p != end;) {
    length += utf8Length(nextScalar(p, end));
  }
  std::string result(length, '\0');
  char* out = result.data();
  // nextScalar gives the same results on the same input, so the bytes written match the length
  // counted.
  for (const wchar_t *p = text.data(), *end = p + text.size(); p != end;) {
    const char32_t c = nextScalar(p, end);
    if (c < 0x80) {
      *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
      *out++ = static_cast<char>(0xC0 | (c >> 6));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      *out++ = static_cast<char>(0xE0 | (c >> 12));
      *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
      *out++ = static_cast<char>(0xF0 | (c >> 18));
      *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return result;
}

std::wstring decodeWindows1252(std::string_view text) {
  // Each byte becomes exactly one wide character, so no resize is needed.
  std::wstring result(text.size(), L'\0');
  wchar_t* out = result.data();
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    *out++ = (byte >= 0x80 && byte < 0xA0) ? static_cast<wchar_t>(kWindows1252High[byte - 0x80])
                                           : static_cast<wchar_t>(byte);
  }
  return result;
}

std::string encodeWindows1252(std::wstring_view text) {
  std::string result;
  result.reserve(text.size());
  for (const wchar_t *p = text.data(), *end = p + text.size(); p != end;) {
    const auto unit = static_cast<std::make_unsigned_t<wchar_t>>(*p);
    // 7-bit units are copied directly and skip the scalar read.
    if (unit < 0x80) {
      result.push_back(static_cast<char>(unit));
      ++p;
      continue;
    }
    // A surrogate pair is one character, and so one '?'.
    result.push_back(windows1252Byte(nextScalar(p, end)));
  }
  return result;
}

// Counts the UTF-16 units writeUtf16le emits. With a 4-byte wchar_t, each code point from U+10000
// to U+10FFFF needs two units.
std::size_t utf16UnitCount(std::wstring_view text) {
  if constexpr (kWideIsUtf16) {
    return text.size();
  } else {
    std::size_t units = text.size();
    for (const wchar_t c : text) {
      if (static_cast<char32_t>(c) > 0xFFFF && static_cast<char32_t>(c) <= 0x10FFFF) ++units;
    }
    return units;
  }
}

void writeUtf16le(std::wstring_view text, unsigned char* out) {
  auto put = [&out](std::uint32_t unit) {
    *out++ = static_cast<unsigned char>(unit & 0xFF);
    *out++ = static_cast<unsigned char>((unit >> 8) & 0xFF);
  };
  for (const wchar_t ch : text) {
    auto c = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<wchar_t>>(ch));
    if (!kWideIsUtf16 && c > 0x10FFFF) {
      put(kReplacement);  // Not a code point: UTF-16 cannot carry it.
    } else if (!kWideIsUtf16 && c > 0xFFFF) {
      c -= 0x10000;
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    } else {
      put(c);
    }
  }
}

std::string encodeUtf16le(std::wstring_view text) {
  // The buffer is two bytes per unit, sized from utf16UnitCount so that writeUtf16le fills it
  // exactly.
  std::string bytes(utf16UnitCount(text) * 2, '\0');
  writeUtf16le(text, reinterpret_cast<unsigned char*>(bytes.data()));
  return bytes;
}

// units counts 16-bit units, so bytes must hold 2*units bytes. With a 2-byte wchar_t, units are
// copied as they are, surrogates included. With a 4-byte wchar_t, each valid pair is joined into
// one code point and the result shrinks.
std::wstring decodeUtf16le(const unsigned char* bytes, std::size_t units) {
  std::wstring result(units, L'\0');
  wchar_t* out = result.data();
  for (std::size_t i = 0; i < units; ++i) {
    char32_t unit = bytes[2 * i] | (static_cast<char32_t>(bytes[2 * i + 1]) << 8);
    if (!kWideIsUtf16 && isHighSurrogate(unit) && i + 1 < units) {
      const char32_t low = bytes[2 * i + 2] | (static_cast<char32_t>(bytes[2 * i + 3]) << 8);
      if (isLowSurrogate(low)) {
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    *out++ = static_cast<wchar_t>(unit);
  }
  result.resize(static_cast<std::size_t>(out - result.data()));
  return result;
}

}  // namespace TypesDll::detail
