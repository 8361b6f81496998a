/*
 * Builds property values from numbers, flags or text by turning each into its stored text, and
 * joins that text with the type name when the value is stored.
 */
#include "types/property/property_value.h"

#include <cstdio>

namespace TypesDll::Property {

namespace {

// The printf forms produce ASCII only, so widening byte by byte is exact.
template <class Number>
std::wstring printWide(const char* format, Number value) {
  // A first call with no buffer only measures the text. The second call writes into a buffer one
  // longer, to hold the terminating null, which pop_back then drops.
  const int length = std::snprintf(nullptr, 0, format, value);
  // A formatting error (negative length) or empty output gives the empty text.
  if (length <= 0) return {};
  std::string narrow(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(narrow.data(), narrow.size(), format, value);
  narrow.pop_back();
  return std::wstring(narrow.begin(), narrow.end());
}

}  // namespace

Value::Value(double value, const std::wstring& valueType)
    : data(printWide("%f", value)), valueType(valueType) {}

Value::Value(int value, const std::wstring& valueType)
    : data(printWide("%d", value)), valueType(valueType) {}

Value::Value(bool value, const std::wstring& valueType)
    : data(value ? L"true" : L"false"), valueType(valueType) {}

Value::Value(const std::wstring& value, const std::wstring& valueType)
    : data(value), valueType(valueType) {}

Value::Value(const wchar_t* value, const std::wstring& valueType)
    : data(value ? value : L""), valueType(valueType) {}

std::wstring Value::GetDataToStore() const {
  // With data "5" and type "IfcReal" the stored text is "5#-#IfcReal"; without a type it is just
  // "5".
  if (valueType.empty()) return data;
  return data + L"#-#" + valueType;
}

}  // namespace TypesDll::Property
