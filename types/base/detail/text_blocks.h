#ifndef TYPES_BASE_DETAIL_TEXT_BLOCKS_H
#define TYPES_BASE_DETAIL_TEXT_BLOCKS_H

// Block-wise primitives under the text codecs: classify or widen 16 or 64 bytes, or narrow 8 wide
// units, at a time. SSE2 (every x86-64 processor has it) where available, plain loops elsewhere;
// both give the same results.

#include <cstddef>
#include <cstdint>
#include <type_traits>

// A build may ask for the plain loops (0), e.g. to check the SSE2 forms against them.
#ifndef TYPESDLL_TEXT_SSE2
#if defined(__SSE2__) || defined(_M_X64)
#define TYPESDLL_TEXT_SSE2 1
#else
#define TYPESDLL_TEXT_SSE2 0
#endif
#endif
#if TYPESDLL_TEXT_SSE2
#include <emmintrin.h>
#endif

namespace TypesDll::detail::blocks {

constexpr bool kWideIsUtf16 = sizeof(wchar_t) == 2;

// Bit i is set when byte i of the 16 at `p` is 0x80 or above.
inline unsigned highBytesOfSixteen(const unsigned char* p) {
#if TYPESDLL_TEXT_SSE2
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))));
#else
  unsigned mask = 0;
  for (int i = 0; i < 16; ++i) mask |= static_cast<unsigned>(p[i] >> 7) << i;
  return mask;
#endif
}

// Bit i is set when byte i of the 16 at `p` is in 0x80 to 0x9F.
inline unsigned c1BytesOfSixteen(const unsigned char* p) {
#if TYPESDLL_TEXT_SSE2
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // As signed bytes 0x80 to 0x9F are -128 to -97.
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_cmplt_epi8(bytes, _mm_set1_epi8(static_cast<char>(0xA0)))));
#else
  unsigned mask = 0;
  for (int i = 0; i < 16; ++i) mask |= static_cast<unsigned>(p[i] >= 0x80 && p[i] < 0xA0) << i;
  return mask;
#endif
}

// Writes the 16 bytes at `p` zero-extended as 16 wide units.
inline void widenSixteen(const unsigned char* p, wchar_t* out) {
#if TYPESDLL_TEXT_SSE2
  const __m128i zero = _mm_setzero_si128();
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i low = _mm_unpacklo_epi8(bytes, zero);
  const __m128i high = _mm_unpackhi_epi8(bytes, zero);
  auto* target = reinterpret_cast<__m128i*>(out);
  if constexpr (kWideIsUtf16) {
    _mm_storeu_si128(target, low);
    _mm_storeu_si128(target + 1, high);
  } else {
    _mm_storeu_si128(target, _mm_unpacklo_epi16(low, zero));
    _mm_storeu_si128(target + 1, _mm_unpackhi_epi16(low, zero));
    _mm_storeu_si128(target + 2, _mm_unpacklo_epi16(high, zero));
    _mm_storeu_si128(target + 3, _mm_unpackhi_epi16(high, zero));
  }
#else
  for (int i = 0; i < 16; ++i) out[i] = static_cast<wchar_t>(p[i]);
#endif
}

// When the 8 wide units at `p` are all below 0x80, writes them as 8 bytes and answers true.
inline bool narrowEightAscii(const wchar_t* p, char* out) {
#if TYPESDLL_TEXT_SSE2
  if constexpr (!kWideIsUtf16) {
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
    const __m128i zero = _mm_setzero_si128();
    const __m128i above = _mm_and_si128(_mm_or_si128(first, second), _mm_set1_epi32(~0x7F));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(above, zero)) != 0xFFFF) return false;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                     _mm_packus_epi16(_mm_packs_epi32(first, second), zero));
    return true;
  }
#endif
  using Unit = std::make_unsigned_t<wchar_t>;
  Unit any = 0;
  for (int i = 0; i < 8; ++i) any |= static_cast<Unit>(p[i]);
  if (any >= 0x80) return false;
  for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(p[i]);
  return true;
}

// Bytes ordered by their lead-byte class, one bit per byte of a 64-byte block (bit i = byte i).
struct ByteClasses {
  std::uint64_t high = 0;      // 0x80 and above
  std::uint64_t atLeast2 = 0;  // 0xC0 and above: leads a sequence of 2 or more bytes
  std::uint64_t atLeast3 = 0;  // 0xE0 and above
  std::uint64_t atLeast4 = 0;  // 0xF0 and above
  std::uint64_t atLeast5 = 0;  // 0xF8 and above
  std::uint64_t atLeast6 = 0;  // 0xFC and above
  std::uint64_t noLength = 0;  // 0xFE and 0xFF
};

inline bool allAsciiSixtyFour(const unsigned char* p) {
#if TYPESDLL_TEXT_SSE2
  const auto* v = reinterpret_cast<const __m128i*>(p);
  const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                                   _mm_or_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3)));
  return _mm_movemask_epi8(any) == 0;
#else
  unsigned char any = 0;
  for (int i = 0; i < 64; ++i) any |= p[i];
  return any < 0x80;
#endif
}

inline ByteClasses classifySixtyFour(const unsigned char* p) {
  ByteClasses classes;
#if TYPESDLL_TEXT_SSE2
  // Signed comparisons: bytes 0x80 and above are negative, so "above 0xBF" also holds for 7-bit
  // bytes, which the high mask removes.
  const auto above = [](__m128i bytes, int limit) {
    return static_cast<std::uint64_t>(static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(static_cast<char>(limit))))));
  };
  for (int block = 0; block < 4; ++block) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * block));
    const int shift = 16 * block;
    classes.high |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(bytes)))
                    << shift;
    classes.atLeast2 |= above(bytes, 0xBF) << shift;
    classes.atLeast3 |= above(bytes, 0xDF) << shift;
    classes.atLeast4 |= above(bytes, 0xEF) << shift;
    classes.atLeast5 |= above(bytes, 0xF7) << shift;
    classes.atLeast6 |= above(bytes, 0xFB) << shift;
    classes.noLength |= above(bytes, 0xFD) << shift;
  }
  classes.atLeast2 &= classes.high;
  classes.atLeast3 &= classes.high;
  classes.atLeast4 &= classes.high;
  classes.atLeast5 &= classes.high;
  classes.atLeast6 &= classes.high;
  classes.noLength &= classes.high;
#else
  for (int i = 0; i < 64; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    const unsigned char b = p[i];
    if (b >= 0x80) classes.high |= bit;
    if (b >= 0xC0) classes.atLeast2 |= bit;
    if (b >= 0xE0) classes.atLeast3 |= bit;
    if (b >= 0xF0) classes.atLeast4 |= bit;
    if (b >= 0xF8) classes.atLeast5 |= bit;
    if (b >= 0xFC) classes.atLeast6 |= bit;
    if (b >= 0xFE) classes.noLength |= bit;
  }
#endif
  return classes;
}

}  // namespace TypesDll::detail::blocks

#endif
