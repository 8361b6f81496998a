// Arbitrary bytes into the text conversions and string utilities. Besides finding crashes and
// reads past the end, it compares the fast codecs with plain reference versions written here and
// checks the round trips that must hold.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "types/typesdll.h"

namespace {

using namespace TypesDll;

void check(bool condition) {
  if (!condition) std::abort();
}

// The library's UTF-8 rule, one byte at a time.
bool referenceIsUtf8(std::string_view text) {
  bool sawMultiByte = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const int length = Convert::VRUTF8::GetCharLength(text[i]);
    if (length == 1) {
      ++i;
      continue;
    }
    if (length == 0 || text.size() - i < static_cast<std::size_t>(length)) return false;
    for (int k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += static_cast<std::size_t>(length);
    sawMultiByte = true;
  }
  return sawMultiByte;
}

// Strict UTF-8 decoding with one U+FFFD per maximal subpart, written plainly.
std::wstring referenceDecode(std::string_view text, bool& wellFormed) {
  std::wstring out;
  wellFormed = true;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
      out.push_back(static_cast<wchar_t>(lead));
      continue;
    }
    int needed = 0;
    unsigned lower = 0x80, upper = 0xBF;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      needed = 1;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      needed = 2;
      c = lead & 0x0F;
      lower = lead == 0xE0 ? 0xA0 : 0x80;
      upper = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      needed = 3;
      c = lead & 0x07;
      lower = lead == 0xF0 ? 0x90 : 0x80;
      upper = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
      out.push_back(static_cast<wchar_t>(0xFFFD));
      wellFormed = false;
      continue;
    }
    bool complete = true;
    for (int k = 0; k < needed; ++k) {
      const unsigned byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
      if (i >= text.size() || byte < lower || byte > upper) {
        complete = false;
        break;
      }
      c = (c << 6) | (byte & 0x3F);
      ++i;
      lower = 0x80;
      upper = 0xBF;
    }
    if (!complete) wellFormed = false;
    out.push_back(static_cast<wchar_t>(complete ? c : 0xFFFD));
  }
  return out;
}

// Wide text as UTF-8 sees it: valid pairs joined, everything that is no scalar value U+FFFD.
std::wstring scalarsOf(const std::wstring& wide) {
  std::wstring out;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    auto c = static_cast<std::uint32_t>(wide[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
      const auto low = static_cast<std::uint32_t>(wide[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        out.push_back(static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00)));
        ++i;
        continue;
      }
    }
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    out.push_back(static_cast<wchar_t>(c));
  }
  return out;
}

void checkEightBitSide(const std::string& text) {
  // The C-string forms see the text up to its first NUL.
  const std::string cText(text.c_str());
  check(Convert::IsUTF8(text.c_str()) == referenceIsUtf8(cText));

  std::vector<char> cut(cText.begin(), cText.end());
  cut.push_back('\0');
  Convert::CutInvalidUTF8Chars(cut.data());
  const std::string afterCut(cut.data());
  check(cText.compare(0, afterCut.size(), afterCut) == 0);
  if (referenceIsUtf8(cText)) check(afterCut == cText);

  const std::wstring wide = Convert::UTF8ToUTF16(text);
  bool wellFormed = false;
  const std::wstring decoded = referenceDecode(text, wellFormed);
  if (referenceIsUtf8(text)) {
    check(wide == decoded);
    if (wellFormed) check(Convert::UTF16ToUTF8(wide) == text);  // the identity round trip
  } else {
    // Read as Windows-1252: one unit per byte, the same as UTF-8 for 7-bit bytes.
    check(wide.size() == text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (byte < 0x80 || byte >= 0xA0) check(static_cast<unsigned>(wide[i]) == byte);
    }
    check(Convert::UTF16ToASCII(wide) == text);
    check(Convert::ASCIIToUTF8(text) == Convert::UTF16ToUTF8(wide));
  }
  check(Convert::UTF8ToUTF16(text.c_str()) == Convert::UTF8ToUTF16(cText));
}

void checkWideSide(const std::uint8_t* data, std::size_t size) {
  std::wstring wide(size / sizeof(wchar_t), L'\0');
  std::memcpy(wide.data(), data, wide.size() * sizeof(wchar_t));

  const std::string utf8 = Convert::UTF16ToUTF8(wide);
  bool wellFormed = false;
  check(referenceDecode(utf8, wellFormed) == scalarsOf(wide));
  check(wellFormed);
  check(Convert::UTF8ToUTF16(utf8) == scalarsOf(wide));

  const std::string ansi = Convert::UTF16ToASCII(wide);
  check(ansi.size() == scalarsOf(wide).size());
  bool ok = false;
  const std::string tried = Convert::TryToASCII(wide, &ok);
  if (ok) check(Convert::UTF8ToUTF16(tried) == wide);

  // The binary form keeps every code point and lone surrogate; a high and a low surrogate side
  // by side are a pair in UTF-16 and come back joined, a unit beyond U+10FFFF as U+FFFD.
  std::wstring expected;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const auto c = static_cast<std::uint32_t>(wide[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
      const auto low = static_cast<std::uint32_t>(wide[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        expected.push_back(static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00)));
        ++i;
        continue;
      }
    }
    expected.push_back(static_cast<wchar_t>(c > 0x10FFFF ? 0xFFFDu : c));
  }
  check(Convert::UTF16LEToWide(Convert::WideToUTF16LE(wide)) == expected);
  const std::string bytes(reinterpret_cast<const char*>(data), size & ~std::size_t{1});
  check(Convert::WideToUTF16LE(Convert::UTF16LEToWide(bytes)) == bytes);
}

// format written plainly: each placeholder in turn, then one regular-expression pass that removes
// what is left (a removal can join a new placeholder, which then stays).
std::string referenceFormat(const std::string& pattern, const std::vector<std::string>& renderings) {
  std::string text = pattern;
  for (std::size_t i = 0; i < renderings.size(); ++i) {
    String::Replace(text, "{" + std::to_string(i) + "}", renderings[i]);
  }
  static const std::regex leftover("\\{[0-9]+\\}");
  return std::regex_replace(text, leftover, "");
}

void checkStringUtilities(const std::string& text) {
  const std::size_t half = text.size() / 2;
  const std::string first = text.substr(0, half), second = text.substr(half);
  const std::string formatted = String::format(text, first, 42, 2.5, second, -7LL);
  // The reference's regular expression recurses per digit; keep its input short.
  if (text.size() <= 256) {
    check(formatted == referenceFormat(text, {first, "42", "2.5", second, "-7"}));
  }
  // Decimal numbers as the C formatter writes them, the trailing zeros removed.
  if (text.size() >= sizeof(double)) {
    double value;
    std::memcpy(&value, text.data(), sizeof value);
    char expected[512];
    std::snprintf(expected, sizeof expected, "%f", value);
    String::RemoveZerosFromFloatString(expected);
    check(String::format("{0}", value) == expected);
  }
  const std::wstring wide = Convert::UTF8ToUTF16(text);
  (void)String::format(wide, first, L"w", 1.0f, 18446744073709551615ULL, second, 0, 1, 2, 3, 4,
                       5, 6);
  std::string label = text;
  String::Manipulate(label, text.empty() ? 0 : static_cast<unsigned char>(text[0]));
  std::wstring wideLabel = wide;
  String::Manipulate(wideLabel, 0xFE);

  std::string number = text;
  String::RemoveZerosFromFloatString(number);
  check(text.compare(0, number.size(), number) == 0);

  std::string replaced = text;
  String::Replace(replaced, first.substr(0, 2), "<>");
  const std::string spans =
      String::Replace(text, "[", "]", [](const std::string& inner) { return inner + inner; });
  (void)spans;
  (void)String::trim(text);
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  String::strtrim(buffer.data(), buffer.data());
  (void)String::isContainsNationalAndRegularCharactersOnly(text);
  (void)String::isEqual(text, wide);
  (void)String::findNoCase(text, second.substr(0, 3));

  bool ok = false;
  (void)Convert::StringToPoint(text, &ok);
  (void)Convert::AccurateStringToPoint(text, &ok);
  (void)Convert::HexStringToInt(text, &ok);
  (void)Convert::StringToDouble(text, &ok);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  checkEightBitSide(text);
  checkWideSide(data, size);
  checkStringUtilities(text);
  return 0;
}
