// The only source built with instructions beyond the x86-64 baseline, each function marked with
// the ones it uses; bestTextKernels asks the processor before any of them runs.
#include "types/base/detail/text_kernels.h"

#include <array>
#include <cstdint>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define TYPESDLL_TEXT_KERNELS_X86 1
#include <immintrin.h>
#else
#define TYPESDLL_TEXT_KERNELS_X86 0
#endif
// Not on Windows: there the compiler cannot keep 32-byte values on the stack aligned.
#if TYPESDLL_TEXT_KERNELS_X86 && !defined(_WIN32)
#define TYPESDLL_TEXT_KERNELS_AVX2 1
#else
#define TYPESDLL_TEXT_KERNELS_AVX2 0
#endif

namespace TypesDll::detail {

#if TYPESDLL_TEXT_KERNELS_X86
namespace {

constexpr bool kWideIsUtf16 = sizeof(wchar_t) == 2;

// Byte shuffles that gather the 16-bit lanes whose bit is set in the index to the front.
struct GatherTable {
  alignas(16) std::array<std::array<std::uint8_t, 16>, 256> shuffle{};
};

constexpr GatherTable makeGatherTable() {
  GatherTable table;
  for (unsigned mask = 0; mask < 256; ++mask) {
    unsigned k = 0;
    for (unsigned lane = 0; lane < 8; ++lane) {
      if ((mask >> lane) & 1) {
        table.shuffle[mask][k++] = static_cast<std::uint8_t>(2 * lane);
        table.shuffle[mask][k++] = static_cast<std::uint8_t>(2 * lane + 1);
      }
    }
    while (k < 16) table.shuffle[mask][k++] = 0x80;  // zero
  }
  return table;
}

constexpr GatherTable kGather = makeGatherTable();

// Byte shuffles that pack four 32-bit lanes holding UTF-8 sequences of 1 to 3 bytes (low byte
// first). Index: bit i set when lane i has 2 or more bytes, bit 4 + i when it has 3.
struct PackTable {
  alignas(16) std::array<std::array<std::uint8_t, 16>, 256> shuffle{};
  std::array<std::uint8_t, 256> length{};
};

constexpr PackTable makePackTable() {
  PackTable table;
  for (unsigned index = 0; index < 256; ++index) {
    unsigned k = 0;
    for (unsigned lane = 0; lane < 4; ++lane) {
      const unsigned bytes = 1 + ((index >> lane) & 1) + ((index >> (4 + lane)) & 1);
      for (unsigned b = 0; b < bytes; ++b)
        table.shuffle[index][k++] = static_cast<std::uint8_t>(4 * lane + b);
    }
    table.length[index] = static_cast<std::uint8_t>(k);
    while (k < 16) table.shuffle[index][k++] = 0x80;
  }
  return table;
}

constexpr PackTable kPack = makePackTable();

#define TYPESDLL_SSE41 __attribute__((target("sse4.1,popcnt")))

// Writes eight 16-bit units as wide units; the caller keeps as many as it needs.
TYPESDLL_SSE41 inline void storeUnits(__m128i units, wchar_t* out) {
  if constexpr (kWideIsUtf16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units);
  } else {
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi16(units, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out) + 1, _mm_unpackhi_epi16(units, zero));
  }
}

// The code points of the characters that would start at each of eight bytes, as 16-bit lanes:
// `lead` holds the bytes, `second` and `third` the bytes one and two places later with their
// continuation marks removed.
TYPESDLL_SSE41 inline __m128i codePoints(__m128i lead, __m128i second, __m128i third) {
  const __m128i leadAndSecond = _mm_or_si128(_mm_slli_epi16(lead, 6), second);
  const __m128i two = _mm_and_si128(leadAndSecond, _mm_set1_epi16(0x7FF));
  // The lead's marker bits fall off the top of the 16-bit lane.
  const __m128i three = _mm_or_si128(_mm_slli_epi16(leadAndSecond, 6), third);
  __m128i value = _mm_blendv_epi8(lead, two, _mm_cmpgt_epi16(lead, _mm_set1_epi16(0xBF)));
  return _mm_blendv_epi8(value, three, _mm_cmpgt_epi16(lead, _mm_set1_epi16(0xDF)));
}

// Byte i of the mask set when byte i of `bytes` is `limit` or above.
TYPESDLL_SSE41 inline __m128i atLeast(__m128i bytes, int limit) {
  return _mm_cmpeq_epi8(_mm_max_epu8(bytes, _mm_set1_epi8(static_cast<char>(limit))), bytes);
}

// The kernels decode 16 bytes at a time, the characters that start in the first 14 of them.
constexpr unsigned kWindow = 0x3FFF;

// Checks the 16 bytes whole (a sequence begun in the last two may be refused for what lies
// beyond; the codec's own loop then reads it): each byte is a continuation byte exactly where a
// lead byte one or two places before requires one, E0 and ED have their narrower second byte, and
// no byte is C0, C1 or F0 to FF. When they pass, sets bit i of `starts` where a character starts
// at byte i of the window.
TYPESDLL_SSE41 inline bool checkWindow(__m128i bytes, unsigned& starts) {
  // 80 to BF are the signed bytes below -64.
  const __m128i continuation = _mm_cmpgt_epi8(_mm_set1_epi8(-64), bytes);
  const __m128i lead2 = atLeast(bytes, 0xC0), lead3 = atLeast(bytes, 0xE0);
  const __m128i required = _mm_or_si128(_mm_slli_si128(lead2, 1), _mm_slli_si128(lead3, 2));
  const __m128i badLead =
      _mm_or_si128(_mm_cmpeq_epi8(_mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(0xFE))),
                                  _mm_set1_epi8(static_cast<char>(0xC0))),
                   atLeast(bytes, 0xF0));
  // A0 to BF, and 7-bit bytes, which the continuation check refuses after a lead byte anyway.
  const __m128i upperSecond = _mm_cmpgt_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x9F)));
  const __m128i afterE0 =
      _mm_slli_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(0xE0))), 1);
  const __m128i afterED =
      _mm_slli_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(0xED))), 1);
  const __m128i broken = _mm_or_si128(
      _mm_or_si128(_mm_xor_si128(continuation, required), badLead),
      _mm_or_si128(_mm_andnot_si128(upperSecond, afterE0), _mm_and_si128(upperSecond, afterED)));
  starts = ~static_cast<unsigned>(_mm_movemask_epi8(continuation)) & kWindow;
  return _mm_testz_si128(broken, broken);
}

// The window's length with the bytes that the characters begun at bytes 12 and 13 take beyond
// it, read from those bytes (a short step: the next window's address waits for it).
inline std::ptrdiff_t windowStep(const unsigned char* p) {
  return 14 + (p[12] >= 0xE0) + (p[13] >= 0xC0) + (p[13] >= 0xE0);
}

TYPESDLL_SSE41 inline __m128i gatherShuffle(unsigned lanes) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(kGather.shuffle[lanes].data()));
}

TYPESDLL_SSE41 const unsigned char* decodeSse41(const unsigned char* p, const unsigned char* limit,
                                                const unsigned char* end, wchar_t*& output) {
  wchar_t* out = output;
  const __m128i zero = _mm_setzero_si128();
  const __m128i low6 = _mm_set1_epi8(0x3F);
  while (limit - p >= 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    if (_mm_movemask_epi8(bytes) == 0) {
      storeUnits(_mm_unpacklo_epi8(bytes, zero), out);
      storeUnits(_mm_unpackhi_epi8(bytes, zero), out + 8);
      p += 16;
      out += 16;
      continue;
    }
    unsigned starts;
    if (end - p < 18 || !checkWindow(bytes, starts)) break;
    const __m128i second =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1)), low6);
    const __m128i third =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2)), low6);
    const __m128i first =
        codePoints(_mm_unpacklo_epi8(bytes, zero), _mm_unpacklo_epi8(second, zero),
                   _mm_unpacklo_epi8(third, zero));
    const __m128i last = codePoints(_mm_unpackhi_epi8(bytes, zero), _mm_unpackhi_epi8(second, zero),
                                    _mm_unpackhi_epi8(third, zero));
    storeUnits(_mm_shuffle_epi8(first, gatherShuffle(starts & 0xFF)), out);
    out += _mm_popcnt_u32(starts & 0xFF);
    storeUnits(_mm_shuffle_epi8(last, gatherShuffle(starts >> 8)), out);
    out += _mm_popcnt_u32(starts >> 8);
    p += windowStep(p);
  }
  output = out;
  return p;
}

#if TYPESDLL_TEXT_KERNELS_AVX2
#define TYPESDLL_AVX2 __attribute__((target("avx2,popcnt")))

// codePoints for sixteen 16-bit lanes.
TYPESDLL_AVX2 inline __m256i codePoints(__m256i lead, __m256i second, __m256i third) {
  const __m256i leadAndSecond = _mm256_or_si256(_mm256_slli_epi16(lead, 6), second);
  const __m256i two = _mm256_and_si256(leadAndSecond, _mm256_set1_epi16(0x7FF));
  const __m256i three = _mm256_or_si256(_mm256_slli_epi16(leadAndSecond, 6), third);
  const __m256i value =
      _mm256_blendv_epi8(lead, two, _mm256_cmpgt_epi16(lead, _mm256_set1_epi16(0xBF)));
  return _mm256_blendv_epi8(value, three, _mm256_cmpgt_epi16(lead, _mm256_set1_epi16(0xDF)));
}

// storeUnits, for AVX2.
TYPESDLL_AVX2 inline void storeEight(__m128i units, wchar_t* out) {
  if constexpr (kWideIsUtf16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), units);
  } else {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_cvtepu16_epi32(units));
  }
}

// Sixteen code points of `values` gathered by the bits of `starts` (eight lanes each half).
TYPESDLL_AVX2 inline wchar_t* storeStarts(__m256i values, unsigned starts, wchar_t* out) {
  const unsigned first = starts & 0xFF, last = (starts >> 8) & 0xFF;
  const __m256i packed = _mm256_shuffle_epi8(
      values, _mm256_inserti128_si256(_mm256_castsi128_si256(gatherShuffle(first)),
                                      gatherShuffle(last), 1));
  storeEight(_mm256_castsi256_si128(packed), out);
  out += _mm_popcnt_u32(first);
  storeEight(_mm256_extracti128_si256(packed, 1), out);
  return out + _mm_popcnt_u32(last);
}

TYPESDLL_AVX2 inline __m256i atLeast(__m256i bytes, int limit) {
  return _mm256_cmpeq_epi8(_mm256_max_epu8(bytes, _mm256_set1_epi8(static_cast<char>(limit))),
                           bytes);
}

TYPESDLL_AVX2 inline __m256i loadThirtyTwo(const unsigned char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// 32 bytes at a time, the characters that start in the first 30 of them, with checkWindow's rule.
// The two bytes before each window are read as well: they end the characters decoded before it.
TYPESDLL_AVX2 const unsigned char* decodeAvx2(const unsigned char* begin, const unsigned char* p,
                                              const unsigned char* limit, const unsigned char* end,
                                              wchar_t*& output) {
  constexpr unsigned kWindow30 = 0x3FFFFFFF;
  wchar_t* out = output;
  if (p - begin < 2) return p;
  const __m256i low6 = _mm256_set1_epi8(0x3F);
  while (limit - p >= 32) {
    const __m256i bytes = loadThirtyTwo(p);
    if (_mm256_movemask_epi8(bytes) == 0) {
      const __m256i first = _mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes));
      const __m256i last = _mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1));
      storeEight(_mm256_castsi256_si128(first), out);
      storeEight(_mm256_extracti128_si256(first, 1), out + 8);
      storeEight(_mm256_castsi256_si128(last), out + 16);
      storeEight(_mm256_extracti128_si256(last, 1), out + 24);
      p += 32;
      out += 32;
      continue;
    }
    if (end - p < 34) break;
    const __m256i before1 = loadThirtyTwo(p - 1), before2 = loadThirtyTwo(p - 2);
    const __m256i continuation = _mm256_cmpgt_epi8(_mm256_set1_epi8(-64), bytes);
    const __m256i required = _mm256_or_si256(atLeast(before1, 0xC0), atLeast(before2, 0xE0));
    const __m256i badLead = _mm256_or_si256(
        _mm256_cmpeq_epi8(_mm256_and_si256(bytes, _mm256_set1_epi8(static_cast<char>(0xFE))),
                          _mm256_set1_epi8(static_cast<char>(0xC0))),
        atLeast(bytes, 0xF0));
    const __m256i upperSecond = _mm256_cmpgt_epi8(bytes, _mm256_set1_epi8(static_cast<char>(0x9F)));
    const __m256i afterE0 = _mm256_cmpeq_epi8(before1, _mm256_set1_epi8(static_cast<char>(0xE0)));
    const __m256i afterED = _mm256_cmpeq_epi8(before1, _mm256_set1_epi8(static_cast<char>(0xED)));
    const __m256i broken =
        _mm256_or_si256(_mm256_or_si256(_mm256_xor_si256(continuation, required), badLead),
                        _mm256_or_si256(_mm256_andnot_si256(upperSecond, afterE0),
                                        _mm256_and_si256(upperSecond, afterED)));
    if (!_mm256_testz_si256(broken, broken)) break;
    const unsigned starts = ~static_cast<unsigned>(_mm256_movemask_epi8(continuation)) & kWindow30;
    const __m256i second = _mm256_and_si256(loadThirtyTwo(p + 1), low6);
    const __m256i third = _mm256_and_si256(loadThirtyTwo(p + 2), low6);
    const __m256i first = codePoints(_mm256_cvtepu8_epi16(_mm256_castsi256_si128(bytes)),
                                     _mm256_cvtepu8_epi16(_mm256_castsi256_si128(second)),
                                     _mm256_cvtepu8_epi16(_mm256_castsi256_si128(third)));
    const __m256i last = codePoints(_mm256_cvtepu8_epi16(_mm256_extracti128_si256(bytes, 1)),
                                    _mm256_cvtepu8_epi16(_mm256_extracti128_si256(second, 1)),
                                    _mm256_cvtepu8_epi16(_mm256_extracti128_si256(third, 1)));
    out = storeStarts(first, starts & 0xFFFF, out);
    out = storeStarts(last, starts >> 16, out);
    p += 30 + (p[28] >= 0xE0) + (p[29] >= 0xC0) + (p[29] >= 0xE0);
  }
  output = out;
  return p;
}
#endif

// Four 32-bit code points below U+10000 as UTF-8, packed at `out`; answers the bytes written.
TYPESDLL_SSE41 inline unsigned encodeFour(__m128i units, char* out) {
  const __m128i low6 = _mm_and_si128(units, _mm_set1_epi32(0x3F));
  const __m128i middle6 = _mm_and_si128(_mm_srli_epi32(units, 6), _mm_set1_epi32(0x3F));
  const __m128i two = _mm_or_si128(_mm_or_si128(_mm_srli_epi32(units, 6), _mm_slli_epi32(low6, 8)),
                                   _mm_set1_epi32(0x80C0));
  const __m128i three =
      _mm_or_si128(_mm_or_si128(_mm_srli_epi32(units, 12), _mm_slli_epi32(middle6, 8)),
                   _mm_or_si128(_mm_slli_epi32(low6, 16), _mm_set1_epi32(0x8080E0)));
  const __m128i atLeast2 = _mm_cmpgt_epi32(units, _mm_set1_epi32(0x7F));
  const __m128i atLeast3 = _mm_cmpgt_epi32(units, _mm_set1_epi32(0x7FF));
  const __m128i lanes = _mm_blendv_epi8(_mm_blendv_epi8(units, two, atLeast2), three, atLeast3);
  const auto index = static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(atLeast2)) |
                                           (_mm_movemask_ps(_mm_castsi128_ps(atLeast3)) << 4));
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(out),
      _mm_shuffle_epi8(
          lanes, _mm_load_si128(reinterpret_cast<const __m128i*>(kPack.shuffle[index].data()))));
  return kPack.length[index];
}

// Four wide units from `p` as 32-bit lanes.
TYPESDLL_SSE41 inline __m128i loadFour(const wchar_t* p) {
  if constexpr (kWideIsUtf16) {
    return _mm_cvtepu16_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
  } else {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
}

// Eight units at a time: 7-bit units packed at once, others when none of the eight is a
// surrogate or above U+FFFF.
TYPESDLL_SSE41 const wchar_t* encodeSse41(const wchar_t* p, const wchar_t* limit, char*& output) {
  char* out = output;
  while (limit - p >= 8) {
    const __m128i first = loadFour(p), last = loadFour(p + 4);
    if (_mm_testz_si128(_mm_or_si128(first, last), _mm_set1_epi32(~0x7F))) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                       _mm_packus_epi16(_mm_packs_epi32(first, last), _mm_setzero_si128()));
      p += 8;
      out += 8;
      continue;
    }
    // Per 2 KiB of code points (unsigned): 0x1B holds the surrogates, above 0x1F lies U+10000 on.
    const __m128i firstPage = _mm_srli_epi32(first, 11), lastPage = _mm_srli_epi32(last, 11);
    const __m128i surrogate = _mm_set1_epi32(0x1B), top = _mm_set1_epi32(0x1F);
    const __m128i refused = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi32(firstPage, surrogate), _mm_cmpgt_epi32(firstPage, top)),
        _mm_or_si128(_mm_cmpeq_epi32(lastPage, surrogate), _mm_cmpgt_epi32(lastPage, top)));
    if (!_mm_testz_si128(refused, refused)) break;
    out += encodeFour(first, out);
    out += encodeFour(last, out);
    p += 8;
  }
  output = out;
  return p;
}

#if TYPESDLL_TEXT_KERNELS_AVX2
TYPESDLL_AVX2 inline __m128i packShuffle(unsigned index) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(kPack.shuffle[index].data()));
}

// encodeSse41 with the eight units in one register.
TYPESDLL_AVX2 const wchar_t* encodeAvx2(const wchar_t* p, const wchar_t* limit, char*& output) {
  char* out = output;
  while (limit - p >= 8) {
    __m256i units;
    if constexpr (kWideIsUtf16) {
      units = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    } else {
      units = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    }
    const __m128i first = _mm256_castsi256_si128(units);
    const __m128i last = _mm256_extracti128_si256(units, 1);
    if (_mm256_testz_si256(units, _mm256_set1_epi32(~0x7F))) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                       _mm_packus_epi16(_mm_packs_epi32(first, last), _mm_setzero_si128()));
      p += 8;
      out += 8;
      continue;
    }
    const __m256i page = _mm256_srli_epi32(units, 11);
    const __m256i refused = _mm256_or_si256(_mm256_cmpeq_epi32(page, _mm256_set1_epi32(0x1B)),
                                            _mm256_cmpgt_epi32(page, _mm256_set1_epi32(0x1F)));
    if (!_mm256_testz_si256(refused, refused)) break;
    const __m256i mask6 = _mm256_set1_epi32(0x3F);
    const __m256i low6 = _mm256_and_si256(units, mask6);
    const __m256i middle6 = _mm256_and_si256(_mm256_srli_epi32(units, 6), mask6);
    const __m256i two =
        _mm256_or_si256(_mm256_or_si256(_mm256_srli_epi32(units, 6), _mm256_slli_epi32(low6, 8)),
                        _mm256_set1_epi32(0x80C0));
    const __m256i three = _mm256_or_si256(
        _mm256_or_si256(_mm256_srli_epi32(units, 12), _mm256_slli_epi32(middle6, 8)),
        _mm256_or_si256(_mm256_slli_epi32(low6, 16), _mm256_set1_epi32(0x8080E0)));
    const __m256i atLeast2 = _mm256_cmpgt_epi32(units, _mm256_set1_epi32(0x7F));
    const __m256i atLeast3 = _mm256_cmpgt_epi32(units, _mm256_set1_epi32(0x7FF));
    const __m256i lanes =
        _mm256_blendv_epi8(_mm256_blendv_epi8(units, two, atLeast2), three, atLeast3);
    const auto longer = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(atLeast2)));
    const auto longest = static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(atLeast3)));
    const unsigned firstIndex = (longer & 0xF) | ((longest & 0xF) << 4);
    const unsigned lastIndex = (longer >> 4) | ((longest >> 4) << 4);
    const __m256i packed = _mm256_shuffle_epi8(
        lanes, _mm256_inserti128_si256(_mm256_castsi128_si256(packShuffle(firstIndex)),
                                       packShuffle(lastIndex), 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
    out += kPack.length[firstIndex];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_extracti128_si256(packed, 1));
    out += kPack.length[lastIndex];
    p += 8;
  }
  output = out;
  return p;
}
#endif

}  // namespace

TextKernels bestTextKernels() {
  static const TextKernels best = [] {
    __builtin_cpu_init();
    if (!__builtin_cpu_supports("popcnt")) return TextKernels::Plain;
#if TYPESDLL_TEXT_KERNELS_AVX2
    if (__builtin_cpu_supports("avx2")) return TextKernels::Avx2;
#endif
    return __builtin_cpu_supports("sse4.1") ? TextKernels::Sse41 : TextKernels::Plain;
  }();
  return best;
}

const unsigned char* decodeCommonUtf8(TextKernels kernels,
                                      [[maybe_unused]] const unsigned char* begin,
                                      const unsigned char* p, const unsigned char* limit,
                                      const unsigned char* end, wchar_t*& out) {
  switch (kernels) {
    case TextKernels::Plain:
      break;
    case TextKernels::Sse41:
      return decodeSse41(p, limit, end, out);
    case TextKernels::Avx2:
#if TYPESDLL_TEXT_KERNELS_AVX2
      return decodeAvx2(begin, p, limit, end, out);
#else
      break;
#endif
  }
  return p;
}

const wchar_t* encodeCommonUtf8(TextKernels kernels, const wchar_t* p, const wchar_t* limit,
                                char*& out) {
  switch (kernels) {
    case TextKernels::Plain:
      break;
    case TextKernels::Sse41:
      return encodeSse41(p, limit, out);
    case TextKernels::Avx2:
#if TYPESDLL_TEXT_KERNELS_AVX2
      return encodeAvx2(p, limit, out);
#else
      break;
#endif
  }
  return p;
}

#else

TextKernels bestTextKernels() { return TextKernels::Plain; }

const unsigned char* decodeCommonUtf8(TextKernels, const unsigned char*, const unsigned char* p,
                                      const unsigned char*, const unsigned char*, wchar_t*&) {
  return p;
}

const wchar_t* encodeCommonUtf8(TextKernels, const wchar_t* p, const wchar_t*, char*&) { return p; }

#endif

}  // namespace TypesDll::detail
