/*
 * Classifies formula text for a tokenizer without regular expressions or locale: the match
 * functions decide whether a whole piece of text is one token of a kind (whitespace, separator,
 * operator, unit, function name, number, string), and the search functions find the first such
 * token in longer text and report it as a TextMatch of found flag, start and exclusive end. Match
 * and search share the same character helpers, operatorAt among them, so both agree on what an
 * operator is. Every function is pure and keeps no state between calls.
 */
#include "types/property/detail/formula_scanner.h"

#include <array>

namespace TypesDll::Property::detail {
namespace {

bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool isSeparatorChar(wchar_t c) { return c == L'(' || c == L')' || c == L','; }

bool isSingleOperatorChar(wchar_t c) {
  switch (c) {
    case L'+': case L'-': case L'/': case L'*': case L'^': case L'=': case L'<': case L'>':
      return true;
    default:
      return false;
  }
}

// Length of the operator that starts at text[i], or 0.
std::size_t operatorAt(std::wstring_view text, std::size_t i) {
  const wchar_t c = text[i];
  // Only "<=", ">=" and "!=" are two characters long; a lone '!' is not an operator and gives 0.
  if ((c == L'<' || c == L'>' || c == L'!') && i + 1 < text.size() && text[i + 1] == L'=') return 2;
  return isSingleOperatorChar(c) ? 1 : 0;
}

bool isLineTerminator(wchar_t c) {
  return c == L'\n' || c == L'\r' || c == L'\u2028' || c == L'\u2029';
}

wchar_t asciiUpper(wchar_t c) { return c >= L'a' && c <= L'z' ? c - (L'a' - L'A') : c; }

constexpr std::array<std::wstring_view, 19> functionNames{
    L"SIN", L"COS", L"TAN",  L"ASIN", L"ACOS", L"ATAN",  L"PI",      L"AND",      L"OR",        L"NOT",
    L"IF",  L"SQRT", L"EXP", L"LOG",  L"LN",   L"ABS",   L"ROUND",   L"ROUNDUP",  L"ROUNDDOWN"};

}  // namespace

// Space plus tab, line feed, vertical tab, form feed and carriage return (codes 9 to 13).
bool isFormulaSpace(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

bool matchWhitespace(std::wstring_view text) {
  if (text.empty()) return false;
  for (const wchar_t c : text) {
    if (!isFormulaSpace(c)) return false;
  }
  return true;
}

bool matchSeparator(std::wstring_view text) { return text.size() == 1 && isSeparatorChar(text[0]); }

bool matchOperator(std::wstring_view text) {
  // The whole text must be one operator: "<=" passes, but "=<" fails because operatorAt reports
  // length 1, not 2.
  return !text.empty() && text.size() <= 2 && operatorAt(text, 0) == text.size();
}

bool matchUnit(std::wstring_view text) {
  const std::size_t n = text.size();
  if (n == 0) return false;
  // Single-character units are only "m" and the degree sign.
  if (n == 1) return text[0] == L'm' || text[0] == L'\u00B0';
  if (text == L"rad") return true;
  std::wstring_view body = text;
  // A trailing 2 or 3 marks an area or volume and is stripped: "cm2" checks "cm", "ft3" checks
  // "ft", "m3" checks "m".
  if (text[n - 1] == L'2' || text[n - 1] == L'3') body = text.substr(0, n - 1);
  if (body == L"m" || body == L"in" || body == L"ft") return true;
  return body.size() == 2 && body[1] == L'm' &&
         (body[0] == L'm' || body[0] == L'c' || body[0] == L'd' || body[0] == L'k');
}

bool matchFunction(std::wstring_view text) {
  // Names in the table run from 2 ("PI") to 9 ("ROUNDDOWN") characters, so other lengths are
  // refused at once.
  if (text.size() < 2 || text.size() > 9) return false;
  for (const std::wstring_view name : functionNames) {
    if (name.size() != text.size()) continue;
    std::size_t i = 0;
    while (i < name.size() && asciiUpper(text[i]) == name[i]) ++i;
    if (i == name.size()) return true;
  }
  return false;
}

std::size_t numberPrefixLength(std::wstring_view text) {
  std::size_t i = 0;
  // Optional sign, at least one digit, then an optional '.' with any digits: "-12.5" gives 5, "5."
  // gives 2, ".5" and "-" give 0; exponents are not taken.
  if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) ++i;
  const std::size_t digitsStart = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  if (i == digitsStart) return 0;
  if (i < text.size() && text[i] == L'.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
  }
  return i;
}

bool matchNumber(std::wstring_view text) {
  return !text.empty() && numberPrefixLength(text) == text.size();
}

bool matchString(std::wstring_view text) {
  const std::size_t n = text.size();
  if (n < 2 || text[0] != L'"' || text[n - 1] != L'"') return false;
  // Between the quotes: any characters but line terminators, except that the last one may be a
  // line terminator (the optional [^\\] takes it).
  for (std::size_t i = 1; i + 2 < n; ++i) {
    // Checks positions 1 to n-3 only; for "\"a\n\"" only 'a' is checked, so the final line feed is
    // accepted.
    if (isLineTerminator(text[i])) return false;
  }
  return true;
}

TextMatch searchWhitespace(std::wstring_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isFormulaSpace(text[i])) continue;
    std::size_t end = i + 1;
    while (end < text.size() && isFormulaSpace(text[end])) ++end;
    // Returns the whole run of whitespace starting at the first space character; end is exclusive.
    return {true, i, end};
  }
  // No match, including empty text, gives a default TextMatch.
  return {};
}

TextMatch searchSeparator(std::wstring_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (isSeparatorChar(text[i])) return {true, i, i + 1};
  }
  return {};
}

TextMatch searchOperator(std::wstring_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t length = operatorAt(text, i);
    if (length != 0) return {true, i, i + length};
  }
  return {};
}

TextMatch searchQuoteOrBracket(std::wstring_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    // A quote or either square bracket, one character long.
    if (c == L'"' || c == L'[' || c == L']') return {true, i, i + 1};
  }
  return {};
}

}  // namespace TypesDll::Property::detail
