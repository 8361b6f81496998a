// The text codecs' SSE2 blocks against their plain loops: this target builds the codec source a
// second time with the plain loops and compares every answer with the library's own build, over
// the input and over a copy repeated past the codecs' steps of 1024 units and 4096 bytes, so that
// every block and step boundary meets arbitrary bytes.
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

void compareEightBit(const std::string& text) {
  const std::string cText(text.c_str());
  check(detail::isUtf8(cText) == Convert::IsUTF8(text.c_str()));
  std::wstring plain;
  const detail::EightBitForm form = detail::decodeIfUtf8(text, plain);
  bool sevenBit = true;
  for (const char c : text) sevenBit = sevenBit && (static_cast<unsigned char>(c) < 0x80);
  check(form == (sevenBit                ? detail::EightBitForm::Ascii
                 : detail::isUtf8(text) ? detail::EightBitForm::Utf8
                                        : detail::EightBitForm::Other));
  if (form == detail::EightBitForm::Other) {
    plain = detail::decodeWindows1252(text);
    check(Convert::ASCIIToUTF8(text) == detail::encodeUtf8(plain));
  } else {
    check(plain == detail::decodeUtf8(text));
  }
  check(Convert::UTF8ToUTF16(text) == plain);
}

void compareWide(const std::wstring& wide) {
  check(Convert::UTF16ToUTF8(wide) == detail::encodeUtf8(wide));
  check(Convert::UTF16ToASCII(wide) == detail::encodeWindows1252(wide));
  check(Convert::WideToUTF16LE(wide) == detail::encodeUtf16le(wide));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::wstring wide(size / sizeof(wchar_t), L'\0');
  if (!wide.empty()) std::memcpy(wide.data(), data, wide.size() * sizeof(wchar_t));
  compareEightBit(text);
  compareWide(wide);
  if (size == 0) return 0;
  // The first byte shifts the repetitions against the boundaries.
  std::string longText(data[0] % 64, 'a');
  while (longText.size() < 4096 + 128) longText += text;
  compareEightBit(longText);
  std::wstring longWide(data[0] % 16, L'a');
  while (longWide.size() < 1024 + 64) longWide += wide.empty() ? std::wstring(L"\u00E9") : wide;
  compareWide(longWide);
  return 0;
}
