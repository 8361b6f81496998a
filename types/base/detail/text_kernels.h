#ifndef TYPES_BASE_DETAIL_TEXT_KERNELS_H
#define TYPES_BASE_DETAIL_TEXT_KERNELS_H

// Vector kernels for the common runs of UTF-8 text: characters of one to three bytes, which is
// all of European and CJK text. The codecs call them where they can and do the rest, and check
// what the kernels leave, character by character. Which kernels run is chosen once from what
// the processor offers; each level can also be asked for by name, so that tests compare them.

#include <cstddef>

namespace TypesDll::detail {

// In order: a processor that runs a level runs those before it. Asking for a level above
// bestTextKernels() is not allowed (the processor may lack its instructions).
enum class TextKernels {
  Plain,  // none: the codecs' own loops
  Sse41,  // SSE4.1 with POPCNT
  Avx2,   // AVX2 with POPCNT; not built for Windows, where it does nothing
};

// The best level this processor runs.
TextKernels bestTextKernels();

// Decodes whole characters of one to three bytes of well-formed UTF-8 from `p`, which follows
// well-formed characters from `begin` on, and answers where it stopped. It decodes characters
// that start before `limit` (they end before it, or up to two bytes after it within `end`), and
// stops early, even at `p` itself, before a character of four bytes, an ill-formed sequence or
// when too near either limit. Writes at most limit - p units. Plain does nothing.
const unsigned char* decodeCommonUtf8(TextKernels kernels, const unsigned char* begin,
                                      const unsigned char* p, const unsigned char* limit,
                                      const unsigned char* end, wchar_t*& out);

// Encodes wide units below U+10000 that are not surrogates before `limit` as UTF-8 and answers
// where it stopped. Writes at most four bytes per unit read. Plain does nothing.
const wchar_t* encodeCommonUtf8(TextKernels kernels, const wchar_t* p, const wchar_t* limit,
                                char*& out);

}  // namespace TypesDll::detail

#endif
