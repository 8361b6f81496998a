// Text conversions against ICU and glibc's iconv over the same 1 MiB inputs: pure ASCII, and mixed
// European text with some CJK. Each benchmark reports bytes of its 8-bit side per second.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "types/core/convert.h"

namespace {

using namespace TypesDll;

// 1 MiB is 1 048 576 bytes, the upper bound on both inputs.
constexpr std::size_t kSize = 1 << 20;

std::string asciiText() {
  // Repeats the two sentences until the text holds at least kSize bytes, then cuts it to exactly
  // kSize. Pure ASCII can be cut at any byte.
  static const std::string text = [] {
    const std::string words =
        "The supply air duct joins the riser at level two; pressure loss 12.5 Pa/m, "
        "flow 340 m3/h. Return air runs parallel (DN 250) to the shaft.\n";
    std::string out;
    while (out.size() < kSize) out += words;
    out.resize(kSize);
    return out;
  }();
  return text;
}

// German, French, Polish, Czech and Nordic words with a sprinkle of Chinese and Japanese, cut on a
// character boundary just below 1 MiB.
std::string mixedText() {
  static const std::string text = [] {
    const char* const pieces[] = {
        "Lüftungsanlage für das Gebäude, Zuluft über Deckenauslässe; ",
        "Größe 250×150 mm, Druckverlust 12,5 Pa/m. ",
        "Gaine de soufflage près de la façade, débit réglé à 340 m³/h. ",
        "Przewód wentylacyjny, łącznik żeliwny, średnica 200 mm. ",
        "Vzduchotechnické potrubí, průtok řízený čidlem. ",
        "Tilluftskanal på våning två, ÅÄÖ æøå. ",
        "送风管道 排风系统 ",
        "空調ダクト 給気 ",
        "Price 12 € – “quoted” text… ",
    };
    std::string out;
    // Pieces come in a scrambled order, so neighbours vary: i = 0, 1, 2, 3 picks pieces 0, 7, 5,
    // 4. The loop stops as soon as out holds at least kSize bytes.
    for (std::size_t i = 0; out.size() < kSize; ++i) out += pieces[(i * 7 + i / 3) % 9];
    // The cut steps back over UTF-8 continuation bytes (10xxxxxx) until it reaches the first byte
    // of a character. If a three-byte character starts at kSize - 2, end moves from kSize to kSize
    // - 2 and the whole character is dropped. out[kSize] is valid even when the size is exactly
    // kSize, because it then reads the terminating zero.
    std::size_t end = kSize;
    while ((static_cast<unsigned char>(out[end]) & 0xC0) == 0x80) --end;
    out.resize(end);
    return out;
  }();
  return text;
}

// Both inputs are built once. Any value of which other than 0 selects the mixed text, matching the
// labels from inputName.
const std::string& input(int which) {
  static const std::string ascii = asciiText();
  static const std::string mixed = mixedText();
  return which == 0 ? ascii : mixed;
}

const char* inputName(int which) { return which == 0 ? "ascii" : "mixed"; }

std::u16string toUtf16(const std::string& utf8) {
  // One UTF-16 unit per UTF-8 byte always suffices. A sequence of one to three bytes gives one
  // unit, and a four-byte sequence gives two.
  std::u16string out(utf8.size(), u'\0');
  UErrorCode error = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &length, utf8.data(),
                static_cast<int32_t>(utf8.size()), &error);
  if (U_FAILURE(error)) throw std::runtime_error("ICU could not read the input");
  // length is the number of UTF-16 units actually produced, which for the mixed text is fewer than
  // its byte count.
  out.resize(static_cast<std::size_t>(length));
  return out;
}

// iconv with glibc: converts all of `in`, writing `replacement` for what the target lacks.
class Iconv {
public:
  // iconv_open signals failure by returning (iconv_t)-1, not a null handle.
  Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  }
  ~Iconv() { iconv_close(handle_); }
  // Not copyable, so the handle is closed exactly once.
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // Returns the number of bytes written to out. inUnit is how many input bytes are skipped past an
  // unconvertible sequence: 1 for byte input, sizeof(wchar_t) for wide input. The caller must size
  // out for the whole result, because running out of room throws, as does any error other than
  // EILSEQ.
  std::size_t convert(const char* in, std::size_t inSize, char* out, std::size_t outSize,
                      std::size_t inUnit, const char* replacement, std::size_t replacementSize) {
    // The all-null call resets the conversion state, so nothing left from an earlier call affects
    // this one.
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char* source = const_cast<char*>(in);
    char* target = out;
    std::size_t inLeft = inSize, outLeft = outSize;
    while (inLeft > 0) {
      // A return other than -1 means all remaining input was converted, so the loop ends.
      if (iconv(handle_, &source, &inLeft, &target, &outLeft) != static_cast<std::size_t>(-1)) {
        break;
      }
      if (errno != EILSEQ || outLeft < replacementSize) throw std::runtime_error("iconv failed");
      // On EILSEQ, iconv stops with source pointing at the bad sequence. The replacement is
      // written, inUnit bytes are skipped, and the loop resumes with the rest.
      std::memcpy(target, replacement, replacementSize);
      target += replacementSize;
      outLeft -= replacementSize;
      source += inUnit;
      inLeft -= inUnit;
    }
    return outSize - outLeft;
  }

private:
  iconv_t handle_;
};

class IcuConverter {
public:
  explicit IcuConverter(const char* name) {
    UErrorCode error = U_ZERO_ERROR;
    converter_ = ucnv_open(name, &error);
    if (U_FAILURE(error)) throw std::runtime_error("ucnv_open failed");
    // Sets the substitute ICU writes when a character has no mapping in the target code page.
    ucnv_setSubstChars(converter_, "?", 1, &error);
  }
  ~IcuConverter() { ucnv_close(converter_); }
  IcuConverter(const IcuConverter&) = delete;
  IcuConverter& operator=(const IcuConverter&) = delete;
  UConverter* get() const { return converter_; }

private:
  UConverter* converter_ = nullptr;
};

// Reports throughput against the byte count the caller passes, and labels the run ascii or mixed
// from its argument.
void setLabel(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.SetLabel(inputName(static_cast<int>(state.range(0))));
}

// --- IsUTF8 -------------------------------------------------------------------------------------

void BM_IsUTF8_Ours(benchmark::State& state) {
  const std::string& text = input(static_cast<int>(state.range(0)));
  // The check gets only a C string with no length. Neither input contains a zero byte before its
  // end.
  for (auto _ : state) benchmark::DoNotOptimize(Convert::IsUTF8(text.c_str()));
  setLabel(state, text.size());
}

// ICU's closest check: a preflighting conversion, which validates and counts.
void BM_IsUTF8_Icu(benchmark::State& state) {
  const std::string& text = input(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // ICU calls do nothing while error already holds a failure, so it is reset every iteration.
    // With a null, zero-size destination, the call only validates the input and sets length,
    // leaving U_BUFFER_OVERFLOW_ERROR in error for non-empty input.
    UErrorCode error = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &error);
    benchmark::DoNotOptimize(length);
  }
  setLabel(state, text.size());
}

// --- UTF-8 to wide ------------------------------------------------------------------------------

void BM_UTF8ToUTF16_Ours(benchmark::State& state) {
  const std::string& text = input(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Convert::UTF8ToUTF16(text));
  setLabel(state, text.size());
}

void BM_UTF8ToUTF16_Icu(benchmark::State& state) {
  const std::string& text = input(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // The buffer is allocated inside the loop, so ICU pays a per-call allocation just as the
    // library call that returns a fresh string does.
    std::u16string out(text.size(), u'\0');
    UErrorCode error = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(out.data(), static_cast<int32_t>(out.size()), &length, text.data(),
                  static_cast<int32_t>(text.size()), &error);
    out.resize(static_cast<std::size_t>(length));
    benchmark::DoNotOptimize(out);
  }
  setLabel(state, text.size());
}

void BM_UTF8ToUTF16_Iconv(benchmark::State& state) {
  const std::string& text = input(static_cast<int>(state.range(0)));
  Iconv converter("WCHAR_T", "UTF-8");
  for (auto _ : state) {
    // One wchar_t per input byte always suffices, since each UTF-8 sequence of one or more bytes
    // yields a single code point.
    std::wstring out(text.size(), L'\0');
    // Invalid bytes are skipped one at a time, each replaced by the first sizeof(wchar_t) bytes of
    // the literal. The byte count returned is turned back into wchar_t units below.
    const std::size_t written =
        converter.convert(text.data(), text.size(), reinterpret_cast<char*>(out.data()),
                          out.size() * sizeof(wchar_t), 1, "\xFD\xFF\0\0", sizeof(wchar_t));
    out.resize(written / sizeof(wchar_t));
    benchmark::DoNotOptimize(out);
  }
  setLabel(state, text.size());
}

// --- wide to UTF-8 ------------------------------------------------------------------------------

void BM_UTF16ToUTF8_Ours(benchmark::State& state) {
  const std::string& text = input(static_cast<int>(state.range(0)));
  // The wide input is prepared once, outside the timed loop, by the library's own conversion.
  const std::wstring wide = Convert::UTF8ToUTF16(text);
  for (auto _ : state) benchmark::DoNotOptimize(Convert::UTF16ToUTF8(wide));
  setLabel(state, text.size());
}

void BM_UTF16ToUTF8_Icu(benchmark::State& state) {
  const std::string& text = input(static_cast<int>(state.range(0)));
  const std::u16string utf16 = toUtf16(text);
  for (auto _ : state) {
    // Three bytes per UTF-16 unit always suffice. A single unit encodes to at most three bytes,
    // and a surrogate pair encodes to four bytes over two units.
    std::string out(utf16.size() * 3, '\0');
    UErrorCode error = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length, utf16.data(),
                static_cast<int32_t>(utf16.size()), &error);
    out.resize(static_cast<std::size_t>(length));
    benchmark::DoNotOptimize(out);
  }
  setLabel(state, text.size());
}

void BM_UTF16ToUTF8_Iconv(benchmark::State& state) {
  const std::string& text = input(static_cast<int>(state.range(0)));
  const std::wstring wide = Convert::UTF8ToUTF16(text);
  Iconv converter("UTF-8", "WCHAR_T");
  for (auto _ : state) {
    // Four UTF-8 bytes per wchar_t element always suffice, since each element holds one code
    // point.
    std::string out(wide.size() * 4, '\0');
    // The input unit here is a whole wchar_t, so an unconvertible element is skipped as one piece
    // and replaced by the three-byte literal.
    out.resize(converter.convert(reinterpret_cast<const char*>(wide.data()),
                                 wide.size() * sizeof(wchar_t), out.data(), out.size(),
                                 sizeof(wchar_t), "\xEF\xBF\xBD", 3));
    benchmark::DoNotOptimize(out);
  }
  setLabel(state, text.size());
}

// --- ANSI (Windows-1252) ------------------------------------------------------------------------

const std::string& ansiInput(int which) {
  // Both 8-bit inputs are built once. The mixed one is whatever the library's own wide-to-8-bit
  // conversion makes of the mixed text, so every converter below reads the same bytes. The ASCII
  // input is used unchanged.
  static const std::string ascii = input(0);
  static const std::string mixed = Convert::UTF16ToASCII(Convert::UTF8ToUTF16(input(1)));
  return which == 0 ? ascii : mixed;
}

void BM_AnsiToUTF16_Ours(benchmark::State& state) {
  const std::string& ansi = ansiInput(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Convert::ASCIIToUTF16(ansi));
  setLabel(state, ansi.size());
}

void BM_AnsiToUTF16_Icu(benchmark::State& state) {
  const std::string& ansi = ansiInput(static_cast<int>(state.range(0)));
  IcuConverter converter("windows-1252");
  for (auto _ : state) {
    // Windows-1252 maps each byte to one UTF-16 unit, so ansi.size() units are enough.
    std::u16string out(ansi.size(), u'\0');
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length =
        ucnv_toUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()), ansi.data(),
                      static_cast<int32_t>(ansi.size()), &error);
    out.resize(static_cast<std::size_t>(length));
    benchmark::DoNotOptimize(out);
  }
  setLabel(state, ansi.size());
}

void BM_AnsiToUTF16_Iconv(benchmark::State& state) {
  const std::string& ansi = ansiInput(static_cast<int>(state.range(0)));
  Iconv converter("WCHAR_T", "CP1252");
  for (auto _ : state) {
    // Each CP1252 byte is one character, so one wchar_t per input byte is enough.
    std::wstring out(ansi.size(), L'\0');
    const std::size_t written =
        converter.convert(ansi.data(), ansi.size(), reinterpret_cast<char*>(out.data()),
                          out.size() * sizeof(wchar_t), 1, "\xFD\xFF\0\0", sizeof(wchar_t));
    out.resize(written / sizeof(wchar_t));
    benchmark::DoNotOptimize(out);
  }
  setLabel(state, ansi.size());
}

void BM_UTF16ToAnsi_Ours(benchmark::State& state) {
  const std::wstring wide = Convert::UTF8ToUTF16(input(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(Convert::UTF16ToASCII(wide));
  // Throughput here is counted in wide units of the input.
  setLabel(state, wide.size());
}

void BM_UTF16ToAnsi_Icu(benchmark::State& state) {
  const std::u16string utf16 = toUtf16(input(static_cast<int>(state.range(0))));
  IcuConverter converter("windows-1252");
  for (auto _ : state) {
    // Twice the unit count leaves room beyond one byte per unit. The string is cut to the length
    // ICU reports.
    std::string out(utf16.size() * 2, '\0');
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length =
        ucnv_fromUChars(converter.get(), out.data(), static_cast<int32_t>(out.size()),
                        utf16.data(), static_cast<int32_t>(utf16.size()), &error);
    out.resize(static_cast<std::size_t>(length));
    benchmark::DoNotOptimize(out);
  }
  setLabel(state, utf16.size());
}

void BM_UTF16ToAnsi_Iconv(benchmark::State& state) {
  const std::wstring wide = Convert::UTF8ToUTF16(input(static_cast<int>(state.range(0))));
  Iconv converter("CP1252", "WCHAR_T");
  for (auto _ : state) {
    // One output byte per wide element. An unmapped element becomes a single question mark, so the
    // output still fits that size.
    std::string out(wide.size(), '\0');
    out.resize(converter.convert(reinterpret_cast<const char*>(wide.data()),
                                 wide.size() * sizeof(wchar_t), out.data(), out.size(),
                                 sizeof(wchar_t), "?", 1));
    benchmark::DoNotOptimize(out);
  }
  setLabel(state, wide.size());
}

}  // namespace

// Argument 0 runs each benchmark on the ASCII input, and argument 1 on the mixed input.
BENCHMARK(BM_IsUTF8_Ours)->Arg(0)->Arg(1);
BENCHMARK(BM_IsUTF8_Icu)->Arg(0)->Arg(1);
BENCHMARK(BM_UTF8ToUTF16_Ours)->Arg(0)->Arg(1);
BENCHMARK(BM_UTF8ToUTF16_Icu)->Arg(0)->Arg(1);
BENCHMARK(BM_UTF8ToUTF16_Iconv)->Arg(0)->Arg(1);
BENCHMARK(BM_UTF16ToUTF8_Ours)->Arg(0)->Arg(1);
BENCHMARK(BM_UTF16ToUTF8_Icu)->Arg(0)->Arg(1);
BENCHMARK(BM_UTF16ToUTF8_Iconv)->Arg(0)->Arg(1);
BENCHMARK(BM_AnsiToUTF16_Ours)->Arg(0)->Arg(1);
BENCHMARK(BM_AnsiToUTF16_Icu)->Arg(0)->Arg(1);
BENCHMARK(BM_AnsiToUTF16_Iconv)->Arg(0)->Arg(1);
BENCHMARK(BM_UTF16ToAnsi_Ours)->Arg(0)->Arg(1);
BENCHMARK(BM_UTF16ToAnsi_Icu)->Arg(0)->Arg(1);
BENCHMARK(BM_UTF16ToAnsi_Iconv)->Arg(0)->Arg(1);
