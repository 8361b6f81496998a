#include "types/base/detail/unicode.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "types/base/detail/text_blocks.h"

namespace TypesDll::detail {
namespace {

using blocks::kWideIsUtf16;
constexpr char32_t kReplacement = 0xFFFD;
// The library's rule checked 64 bytes at a time, without branches per byte. A lead byte of
// length n requires continuation bytes at the n - 1 places after it; the text follows the rule
// exactly when the places required are the continuation bytes and no byte is 0xFE or 0xFF. Places
// required beyond a block carry into the next.
class Utf8RuleCheck {
public:
  void add(const blocks::ByteClasses& c) {
    const std::uint64_t continuation = c.high & ~c.atLeast2;
    const std::uint64_t required = carry_ | (c.atLeast2 << 1) | (c.atLeast3 << 2) |
                                   (c.atLeast4 << 3) | (c.atLeast5 << 4) | (c.atLeast6 << 5);
    carry_ = (c.atLeast2 >> 63) | (c.atLeast3 >> 62) | (c.atLeast4 >> 61) | (c.atLeast5 >> 60) |
             (c.atLeast6 >> 59);
    broken_ |= (required != continuation) | (c.noLength != 0);
    leads_ |= c.atLeast2;
  }
  bool broken() const { return broken_; }
  bool expectsNothing() const { return carry_ == 0; }
  // At the end of the text nothing may still be required.
  bool holds() const { return !broken_ && carry_ == 0; }
  bool sawMultiByte() const { return leads_ != 0; }

private:
  std::uint64_t carry_ = 0;
  std::uint64_t leads_ = 0;
  bool broken_ = false;
};

// The library's rule from `p` on: every byte >= 0x80 leads a sequence of 2 to 6 bytes that ends
// inside the text. Also tells whether a multi-byte sequence was seen.
bool followsUtf8Rule(const unsigned char* p, const unsigned char* end, bool& sawMultiByte) {
  Utf8RuleCheck check;
  for (; end - p >= 64; p += 64) {
    if (check.expectsNothing() && blocks::allAsciiSixtyFour(p)) continue;
    check.add(blocks::classifySixtyFour(p));
    if (check.broken()) return false;
  }
  if (p != end) {
    unsigned char tail[64] = {};  // NUL bytes are 7-bit and require nothing
    std::memcpy(tail, p, static_cast<std::size_t>(end - p));
    check.add(blocks::classifySixtyFour(tail));
  }
  sawMultiByte = check.sawMultiByte();
  return check.holds();
}

inline bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
inline bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

inline wchar_t* putCodePoint(wchar_t* out, char32_t c) {
  if constexpr (kWideIsUtf16) {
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
  char32_t c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(*p++));
  if (isHighSurrogate(c) && p != end) {
    const char32_t low = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(*p));
    if (isLowSurrogate(low)) {
      ++p;
      return 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  if (isSurrogate(c) || c > 0x10FFFF) return kReplacement;
  return c;
}

constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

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

inline bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes from `p` to the end, replacing each maximal subpart of an ill-formed sequence by one
// U+FFFD. A byte outside the allowed range ends the subpart and is then read afresh.
wchar_t* decodeWithReplacement(const unsigned char* p, const unsigned char* end, wchar_t* out) {
  while (p != end) {
    const unsigned char lead = *p++;
    if (lead < 0x80) {
      *out++ = static_cast<wchar_t>(lead);
      continue;
    }
    int needed;
    char32_t c;
    unsigned char lower = 0x80, upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      needed = 1;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      needed = 2;
      c = lead & 0x0F;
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
    bool complete = true;
    for (int i = 0; i < needed; ++i) {
      if (p == end || *p < lower || *p > upper) {
        complete = false;
        break;
      }
      c = (c << 6) | (*p++ & 0x3F);
      lower = 0x80;
      upper = 0xBF;
    }
    out = putCodePoint(out, complete ? c : kReplacement);
  }
  return out;
}

enum class FastDecode { Ascii, WellFormed, Stopped };

// Decodes well-formed UTF-8 quickly from `position`, which follows well-formed text from `begin`
// on, while it is before `limit` (a sequence begun there may end beyond it, within `end`).
// Answers true when it stopped at a byte that does not start a well-formed sequence, and leaves
// `position` and `output` there. Writes at most limit - position + 3 units.
bool decodeWellFormedStep(const unsigned char* begin, const unsigned char*& position,
                          const unsigned char* end, const unsigned char* limit, wchar_t*& output,
                          bool& sawMultiByte, TextKernels kernels) {
  // Local copies, so the loop keeps them in registers.
  const unsigned char* p = position;
  wchar_t* out = output;
  const auto stop = [&](bool stopped) {
    position = p;
    output = out;
    return stopped;
  };
  // Where the kernels stopped short, the loop below goes on alone for a few characters.
  const unsigned char* kernelsFrom = p;
  while (p < limit) {
    if (p >= kernelsFrom) {
      const unsigned char* const from = p;
      const wchar_t* const written = out;
      p = decodeCommonUtf8(kernels, begin, p, limit, end, out);
      // A character of two or three bytes gives one unit.
      if (p - from != out - written) sawMultiByte = true;
      if (p == limit) break;
      kernelsFrom = p + 16;
    }
    // The 7-bit run before the next byte >= 0x80: sixteen units are written, as many kept.
    while (limit - p >= 16) {
      const unsigned high = blocks::highBytesOfSixteen(p);
      blocks::widenSixteen(p, out);
      if (high != 0) {
        const int ascii = std::countr_zero(high);
        p += ascii;
        out += ascii;
        break;
      }
      p += 16;
      out += 16;
    }
    if (p == limit) break;
    const unsigned char lead = *p;
    if (lead < 0x80) {
      *out++ = static_cast<wchar_t>(lead);
      ++p;
      continue;
    }
    const std::ptrdiff_t left = end - p;
    if (lead >= 0xC2 && lead <= 0xDF) {
      if (left >= 2 && isContinuation(p[1])) {
        *out++ = static_cast<wchar_t>(((lead & 0x1F) << 6) | (p[1] & 0x3F));
        p += 2;
        sawMultiByte = true;
        continue;
      }
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      if (left >= 3) {
        const unsigned char second = p[1];
        const bool secondOk = lead == 0xE0   ? (second >= 0xA0 && second <= 0xBF)
                              : lead == 0xED ? (second >= 0x80 && second <= 0x9F)
                                             : isContinuation(second);
        if (secondOk && isContinuation(p[2])) {
          *out++ =
              static_cast<wchar_t>(((lead & 0x0F) << 12) | ((second & 0x3F) << 6) | (p[2] & 0x3F));
          p += 3;
          sawMultiByte = true;
          continue;
        }
      }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      if (left >= 4) {
        const unsigned char second = p[1];
        const bool secondOk = lead == 0xF0   ? (second >= 0x90 && second <= 0xBF)
                              : lead == 0xF4 ? (second >= 0x80 && second <= 0x8F)
                                             : isContinuation(second);
        if (secondOk && isContinuation(p[2]) && isContinuation(p[3])) {
          const char32_t c = (static_cast<char32_t>(lead & 0x07) << 18) |
                             (static_cast<char32_t>(second & 0x3F) << 12) |
                             (static_cast<char32_t>(p[2] & 0x3F) << 6) | (p[3] & 0x3F);
          out = putCodePoint(out, c);
          p += 4;
          sawMultiByte = true;
          continue;
        }
      }
    }
    return stop(true);
  }
  return stop(false);
}

// decodeWellFormedStep over the whole text, in steps through a small buffer appended to
// `result`: the result's memory is written once, instead of being cleared first.
FastDecode decodeWellFormed(const unsigned char*& p, const unsigned char* end,
                            std::wstring& result, TextKernels kernels) {
  constexpr std::ptrdiff_t kStep = 4096;
  wchar_t buffer[kStep + 4];
  bool sawMultiByte = false;
  const unsigned char* const begin = p;
  while (p != end) {
    const unsigned char* const limit = end - p > kStep ? p + kStep : end;
    wchar_t* out = buffer;
    const bool stopped = decodeWellFormedStep(begin, p, end, limit, out, sawMultiByte, kernels);
    result.append(buffer, static_cast<std::size_t>(out - buffer));
    if (stopped) return FastDecode::Stopped;
  }
  return sawMultiByte ? FastDecode::WellFormed : FastDecode::Ascii;
}

// The rest of a text that is not well-formed, appended to `result`.
void appendWithReplacement(const unsigned char* p, const unsigned char* end, std::wstring& result) {
  std::wstring rest(static_cast<std::size_t>(end - p), L'\0');
  const wchar_t* const out = decodeWithReplacement(p, end, rest.data());
  result.append(rest.data(), static_cast<std::size_t>(out - rest.data()));
}

}  // namespace

bool isUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  bool sawMultiByte = false;
  return followsUtf8Rule(p, p + text.size(), sawMultiByte) && sawMultiByte;
}

std::wstring decodeUtf8(std::string_view text) { return decodeUtf8(text, bestTextKernels()); }

std::wstring decodeUtf8(std::string_view text, TextKernels kernels) {
  // Every byte gives at most one unit.
  std::wstring result;
  result.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  if (decodeWellFormed(p, end, result, kernels) == FastDecode::Stopped) {
    appendWithReplacement(p, end, result);
  }
  return result;
}

EightBitForm decodeIfUtf8(std::string_view text, std::wstring& result) {
  return decodeIfUtf8(text, result, bestTextKernels());
}

EightBitForm decodeIfUtf8(std::string_view text, std::wstring& result, TextKernels kernels) {
  result.clear();
  result.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  switch (decodeWellFormed(p, end, result, kernels)) {
    case FastDecode::Ascii: return EightBitForm::Ascii;
    case FastDecode::WellFormed: return EightBitForm::Utf8;
    case FastDecode::Stopped: break;
  }
  // Everything before `p` was well-formed; the rest decides. It starts with a byte >= 0x80, so
  // when it follows the rule a multi-byte sequence was seen.
  bool sawMultiByte = false;
  if (!followsUtf8Rule(p, end, sawMultiByte)) return EightBitForm::Other;
  appendWithReplacement(p, end, result);
  return EightBitForm::Utf8;
}

std::string encodeUtf8(std::wstring_view text) { return encodeUtf8(text, bestTextKernels()); }

std::string encodeUtf8(std::wstring_view text, TextKernels kernels) {
  // One pass over the wide text, in steps whose output surely fits: a unit gives at most four
  // bytes. Room for a step beyond the text's length in units is reserved at once, so 7-bit text
  // needs no second allocation.
  constexpr std::size_t kStep = 1024;
  constexpr std::size_t kMaxBytesPerUnit = 4;
  std::string result;
  result.reserve(text.size() + kStep * kMaxBytesPerUnit);
  std::size_t used = 0;
  const wchar_t* p = text.data();
  const wchar_t* const end = p + text.size();
  while (p != end) {
    const wchar_t* const limit = end - p > static_cast<std::ptrdiff_t>(kStep) ? p + kStep : end;
    result.resize(used + static_cast<std::size_t>(limit - p) * kMaxBytesPerUnit + 1);
    char* const begin = result.data() + used;
    char* out = begin;
    // Where the kernels stopped short, the loop below goes on alone for a block.
    const wchar_t* kernelsFrom = p;
    while (p < limit) {
      if (p >= kernelsFrom) {
        p = encodeCommonUtf8(kernels, p, limit, out);
        if (p == limit) break;
        kernelsFrom = p + 8;
      }
      // Whole blocks of 7-bit units at once; otherwise up to eight units one by one before the
      // next try (a data-dependent skip would chain each load to the one before).
      if (limit - p >= 8 && blocks::narrowEightAscii(p, out)) {
        p += 8;
        out += 8;
        continue;
      }
      const wchar_t* const stop = limit - p > 8 ? p + 8 : limit;
      while (p < stop) {
        const auto unit = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(*p));
        if (unit < 0x80) {
          *out++ = static_cast<char>(unit);
          ++p;
          continue;
        }
        if (unit < 0x800) {
          *out++ = static_cast<char>(0xC0 | (unit >> 6));
          *out++ = static_cast<char>(0x80 | (unit & 0x3F));
          ++p;
          continue;
        }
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
    }
    used += static_cast<std::size_t>(out - begin);
  }
  result.resize(used);
  return result;
}

void decodeWindows1252(std::string_view text, std::wstring& result) {
  result.resize(text.size());
  wchar_t* out = result.data();
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  const auto decode = [](unsigned char byte) {
    return (byte >= 0x80 && byte < 0xA0) ? static_cast<wchar_t>(kWindows1252High[byte - 0x80])
                                         : static_cast<wchar_t>(byte);
  };
  // Every byte but 0x80 to 0x9F stands for the code point of its own value.
  for (; end - p >= 16; p += 16, out += 16) {
    blocks::widenSixteen(p, out);
    for (unsigned c1 = blocks::c1BytesOfSixteen(p); c1 != 0; c1 &= c1 - 1) {
      const int i = std::countr_zero(c1);
      out[i] = decode(p[i]);
    }
  }
  for (; p != end; ++p) *out++ = decode(*p);
}

std::wstring decodeWindows1252(std::string_view text) {
  std::wstring result;
  decodeWindows1252(text, result);
  return result;
}

std::string encodeWindows1252(std::wstring_view text) {
  std::string result(text.size(), '\0');
  char* out = result.data();
  const wchar_t* p = text.data();
  const wchar_t* const end = p + text.size();
  while (p != end) {
    if (end - p >= 8 && blocks::narrowEightAscii(p, out)) {
      p += 8;
      out += 8;
      continue;
    }
    const wchar_t* const stop = end - p > 8 ? p + 8 : end;
    while (p < stop) {
      const auto unit = static_cast<std::make_unsigned_t<wchar_t>>(*p);
      if (unit < 0x80) {
        *out++ = static_cast<char>(unit);
        ++p;
        continue;
      }
      // A surrogate pair is one character, and so one '?'.
      *out++ = windows1252Byte(nextScalar(p, end));
    }
  }
  result.resize(static_cast<std::size_t>(out - result.data()));
  return result;
}

std::size_t utf16UnitCount(std::wstring_view text) {
  if constexpr (kWideIsUtf16) {
    return text.size();
  } else {
    std::size_t units = text.size();
    for (const char32_t c : text) {
      if (c > 0xFFFF && c <= 0x10FFFF) ++units;
    }
    return units;
  }
}

// Where wide text is already UTF-16 in little-endian order, the binary form is its bytes.
constexpr bool kWideIsUtf16le = kWideIsUtf16 && std::endian::native == std::endian::little;

void writeUtf16le(std::wstring_view text, unsigned char* out) {
  if constexpr (kWideIsUtf16le) {
    if (!text.empty()) std::memcpy(out, text.data(), text.size() * sizeof(wchar_t));
    return;
  }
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
  std::string bytes(utf16UnitCount(text) * 2, '\0');
  writeUtf16le(text, reinterpret_cast<unsigned char*>(bytes.data()));
  return bytes;
}

std::wstring decodeUtf16le(const unsigned char* bytes, std::size_t units) {
  std::wstring result(units, L'\0');
  if constexpr (kWideIsUtf16le) {
    if (units > 0) std::memcpy(result.data(), bytes, units * sizeof(wchar_t));
    return result;
  }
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
