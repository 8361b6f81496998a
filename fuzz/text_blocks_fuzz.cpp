// The text codecs' vector paths against their plain loops: this target builds the codec source a
// second time with the plain loops and compares every answer with the library's own build (SSE2
// blocks and the best vector kernels), and each kernel level of its own build with its Plain
// level, over the input and over a copy repeated past the codecs' steps of 1024 units and 4096
// bytes, so that every block and step boundary meets arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "types/base/detail/text_blocks.h"
#include "types/base/detail/unicode.h"
#include "types/core/convert.h"
#include "types/core/utf16le.h"

#if TYPESDLL_TEXT_SSE2
#error "this target must build the codecs with their plain loops"
#endif

namespace {

using namespace TypesDll;

void check(bool condition) {
  if (!condition) std::abort();
}

constexpr detail::TextKernels kPlain = detail::TextKernels::Plain;

bool runs(detail::TextKernels level) { return level <= detail::bestTextKernels(); }
constexpr detail::TextKernels kVectorLevels[] = {detail::TextKernels::Sse41,
                                                 detail::TextKernels::Avx2};

void compareEightBit(const std::string& text) {
  const std::string cText(text.c_str());
  check(detail::isUtf8(cText) == Convert::IsUTF8(text.c_str()));
  std::wstring plain;
  const detail::EightBitForm form = detail::decodeIfUtf8(text, plain, kPlain);
  bool sevenBit = true;
  for (const char c : text) sevenBit = sevenBit && (static_cast<unsigned char>(c) < 0x80);
  check(form == (sevenBit               ? detail::EightBitForm::Ascii
                 : detail::isUtf8(text) ? detail::EightBitForm::Utf8
                                        : detail::EightBitForm::Other));
  if (form == detail::EightBitForm::Other) {
    plain = detail::decodeWindows1252(text);
    check(Convert::ASCIIToUTF8(text) == detail::encodeUtf8(plain, kPlain));
  } else {
    check(plain == detail::decodeUtf8(text, kPlain));
  }
  check(Convert::UTF8ToUTF16(text) == plain);
  const std::wstring decoded = detail::decodeUtf8(text, kPlain);
  for (const detail::TextKernels level : kVectorLevels) {
    if (!runs(level)) continue;
    check(detail::decodeUtf8(text, level) == decoded);
    std::wstring vector;
    check(detail::decodeIfUtf8(text, vector, level) == form);
    check(form == detail::EightBitForm::Other || vector == plain);
  }
}

void compareWide(const std::wstring& wide) {
  const std::string encoded = detail::encodeUtf8(wide, kPlain);
  check(Convert::UTF16ToUTF8(wide) == encoded);
  for (const detail::TextKernels level : kVectorLevels) {
    if (runs(level)) check(detail::encodeUtf8(wide, level) == encoded);
  }
  check(Convert::UTF16ToASCII(wide) == detail::encodeWindows1252(wide));
  check(Convert::WideToUTF16LE(wide) == detail::encodeUtf16le(wide));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::wstring wide(size / sizeof(wchar_t), L'\0');
  if (!wide.empty()) std::memcpy(wide.data(), data, wide.size() * sizeof(wchar_t));
  // Units below U+10000 as well, which the kernels take (four bytes as a unit are mostly beyond
  // U+10FFFF): each two bytes of the input.
  std::wstring units(size / 2, L'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<wchar_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  compareEightBit(text);
  compareWide(wide);
  compareWide(units);
  if (size == 0) return 0;
  // The first byte shifts the repetitions against the boundaries.
  std::string longText(data[0] % 64, 'a');
  while (longText.size() < 4096 + 128) longText += text;
  compareEightBit(longText);
  for (const std::wstring* piece : {&wide, &units}) {
    std::wstring longWide(data[0] % 16, L'a');
    while (longWide.size() < 1024 + 64)
      longWide += piece->empty() ? std::wstring(L"\u00E9") : *piece;
    compareWide(longWide);
  }
  return 0;
}
