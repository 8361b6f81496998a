// The vector kernels of the UTF-8 codecs against the codecs' own loops (TextKernels::Plain), at
// every level this processor runs: the answers must be the same, unit for unit, wherever a
// sequence sits relative to the kernels' blocks.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "types/base/detail/unicode.h"

namespace {

using TypesDll::detail::TextKernels;
namespace detail = TypesDll::detail;

std::string bytes(std::initializer_list<unsigned char> list) {
  return std::string(list.begin(), list.end());
}

// The vector levels this processor runs; a level it lacks cannot be called.
std::vector<TextKernels> vectorLevels() {
  std::vector<TextKernels> levels;
  for (const TextKernels level : {TextKernels::Sse41, TextKernels::Avx2}) {
    if (level <= detail::bestTextKernels()) levels.push_back(level);
  }
  return levels;
}

const char* nameOf(TextKernels level) { return level == TextKernels::Sse41 ? "SSE4.1" : "AVX2"; }

// Decodes `text` at `level` both ways (decodeUtf8 and decodeIfUtf8) and compares with Plain.
void expectSameDecoding(const std::string& text, TextKernels level, const std::string& what) {
  const std::wstring plain = detail::decodeUtf8(text, TextKernels::Plain);
  ASSERT_EQ(detail::decodeUtf8(text, level), plain) << nameOf(level) << ": " << what;
  std::wstring plainIf, vectorIf;
  const auto plainForm = detail::decodeIfUtf8(text, plainIf, TextKernels::Plain);
  ASSERT_EQ(detail::decodeIfUtf8(text, vectorIf, level), plainForm)
      << nameOf(level) << ": " << what;
  if (plainForm != detail::EightBitForm::Other) {
    ASSERT_EQ(vectorIf, plainIf) << nameOf(level) << ": " << what;
  }
}

void expectSameEncoding(const std::wstring& text, TextKernels level, const std::string& what) {
  ASSERT_EQ(detail::encodeUtf8(text, level), detail::encodeUtf8(text, TextKernels::Plain))
      << nameOf(level) << ": " << what;
}

// Text the kernels take whole: 1-, 2- and 3-byte characters, with the first and last code point of
// each length and the edges around the surrogates.
std::string commonRun() {
  return "a" + bytes({0xC3, 0xA9}) + bytes({0xE2, 0x82, 0xAC}) + "bc" + bytes({0xC2, 0x80}) +
         bytes({0xDF, 0xBF}) + bytes({0xE0, 0xA0, 0x80}) + bytes({0xED, 0x9F, 0xBF}) +
         bytes({0xEE, 0x80, 0x80}) + bytes({0xEF, 0xBF, 0xBF}) + bytes({0xE7, 0xA9, 0xBA}) + "d";
}

TEST(TextKernels, EveryVectorLevelRunsOnCommonText) {
  // Guards the other tests: a level that silently did nothing would pass them all.
  std::string text;
  while (text.size() < 256) text += commonRun();
  const std::wstring wide = detail::decodeUtf8(text, TextKernels::Plain);
  for (const TextKernels level : vectorLevels()) {
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    std::vector<wchar_t> decoded(text.size());
    wchar_t* out = decoded.data();
    const unsigned char* stopped = detail::decodeCommonUtf8(
        level, begin, begin + 3, begin + text.size(), begin + text.size(), out);
    EXPECT_GT(stopped - begin, 128) << nameOf(level);
    std::string encoded(wide.size() * 4, '\0');
    char* target = encoded.data();
    const wchar_t* encodedTo =
        detail::encodeCommonUtf8(level, wide.data(), wide.data() + wide.size(), target);
    EXPECT_GT(encodedTo - wide.data(), 64) << nameOf(level);
  }
}

// Every sequence the kernels must refuse or hand over, and the valid ones at their edges, at every
// place in the kernels' blocks of 16 and 32 bytes, inside text the kernels otherwise take.
TEST(TextKernels, SequencesDecodeAsPlainAtEveryPlace) {
  const std::string sequences[] = {
      bytes({0xC2, 0x80}),
      bytes({0xE0, 0xA0, 0x80}),
      bytes({0xED, 0x9F, 0xBF}),
      bytes({0xEF, 0xBF, 0xBF}),
      bytes({0xF0, 0x90, 0x80, 0x80}),
      bytes({0xF4, 0x8F, 0xBF, 0xBF}),
      bytes({0xC0, 0x80}),
      bytes({0xC1, 0xBF}),  // overlong, 2 bytes
      bytes({0xE0, 0x9F, 0xBF}),
      bytes({0xED, 0xA0, 0x80}),  // overlong, surrogate
      bytes({0xF0, 0x8F, 0xBF, 0xBF}),
      bytes({0xF4, 0x90, 0x80, 0x80}),  // overlong, too high
      bytes({0x80}),
      bytes({0xBF, 0x80}),  // stray continuations
      bytes({0xE2, 0x82}),
      bytes({0xC3}),  // cut short
      bytes({0xE2, 0x82, 0xAC, 0x80}),
      bytes({0xC3, 0xA9, 0xA9}),  // one continuation too many
      bytes({0xF8, 0x88, 0x80, 0x80, 0x80}),
      bytes({0xFE}),
      bytes({0xFF}),
  };
  std::string filler;
  while (filler.size() < 200) filler += commonRun();
  for (const TextKernels level : vectorLevels()) {
    for (const std::string& sequence : sequences) {
      for (std::size_t before = 0; before < 70; ++before) {
        // The sequence at every place, then at the very end of the text as well.
        const std::string text = filler.substr(0, before) + sequence + filler;
        expectSameDecoding(text, level, "at " + std::to_string(before));
        expectSameDecoding(filler.substr(0, before) + sequence, level,
                           "ending at " + std::to_string(before));
      }
    }
  }
}

TEST(TextKernels, WideUnitsEncodeAsPlainAtEveryPlace) {
  const std::vector<std::wstring> units = {
      {wchar_t(0x7F)},
      {wchar_t(0x80)},
      {wchar_t(0x7FF)},
      {wchar_t(0x800)},
      {wchar_t(0xD7FF)},
      {wchar_t(0xD800)},
      {wchar_t(0xDBFF)},
      {wchar_t(0xDC00)},
      {wchar_t(0xDFFF)},
      {wchar_t(0xE000)},
      {wchar_t(0xFFFF)},
      {wchar_t(0xD83D), wchar_t(0xDE00)},  // a pair
      {wchar_t(0xDE00), wchar_t(0xD83D)},  // the wrong way round
  };
  std::vector<std::wstring> all = units;
  if constexpr (sizeof(wchar_t) == 4) {
    for (const unsigned long value : {0x10000ul, 0x10FFFFul, 0x110000ul, 0xFFFFFFFFul}) {
      all.push_back(std::wstring(1, static_cast<wchar_t>(value)));
    }
  }
  const std::wstring filler =
      detail::decodeUtf8(commonRun() + commonRun() + commonRun(), TextKernels::Plain);
  for (const TextKernels level : vectorLevels()) {
    for (const std::wstring& unit : all) {
      for (std::size_t before = 0; before < 20; ++before) {
        expectSameEncoding(filler.substr(0, before) + unit + filler, level,
                           "at " + std::to_string(before));
        expectSameEncoding(filler.substr(0, before) + unit, level,
                           "ending at " + std::to_string(before));
      }
    }
  }
}

// Mixed pieces in random order, a few thousand bytes long so that the codecs' steps of 1024 units
// and 4096 bytes fall inside.
TEST(TextKernels, RandomMixedTextConvertsAsPlain) {
  const std::string pieces[] = {
      "a",
      "The duct ",
      bytes({0xC3, 0xA9}),
      bytes({0xE2, 0x82, 0xAC}),
      bytes({0xE7, 0xA9, 0xBA}),
      bytes({0xF0, 0x9F, 0x98, 0x80}),
      bytes({0xED, 0xA0, 0x80}),
      bytes({0x80}),
      bytes({0xE2, 0x82}),
  };
  std::mt19937 random(19);
  for (const TextKernels level : vectorLevels()) {
    for (int round = 0; round < 60; ++round) {
      // Early rounds are well-formed; later ones let in the broken pieces.
      const std::size_t kinds = round < 30 ? 6 : std::size(pieces);
      std::string text;
      while (text.size() < 5000) text += pieces[random() % kinds];
      expectSameDecoding(text, level, "round " + std::to_string(round));
      expectSameEncoding(detail::decodeUtf8(text, TextKernels::Plain), level,
                         "round " + std::to_string(round));
    }
  }
}

}  // namespace
