#ifndef TYPES_PROPERTY_PROPERTY_INFO_H
#define TYPES_PROPERTY_PROPERTY_INFO_H

// One named property of a property set, and the escaping used when properties are stored in the
// brace-delimited text form.

#include <cstddef>
#include <string>

#include "types/export.h"
#include "types/property/property_value.h"

namespace TypesDll::Property {

class TYPESDLL_API Info {
public:
  // Equal names, kinds, text3, read-only flags and stored value texts (all compared exactly).
  bool IsLogicallyEqual(const Info& other) const;

  // True for the names articlenumber, description, manufacturer, name and price, in any case.
  static bool IsProtectedParameter(const std::wstring& name);

  // Escapes the characters that have a meaning in the stored form: '"' '&' '<' '>' '{' '}'.
  static std::wstring ConvertToStore(const std::wstring& text);
  // Decodes one stored item from `position` on. Decoding stops at the end of the text or before
  // an unescaped '{', which starts the next item; `position` is left there.
  static std::wstring ConvertFromStore(const std::wstring& text, std::size_t& position);

  // Unique within a set, compared exactly.
  std::wstring name;
  Value value;
  // Compared and merged; not otherwise interpreted by the library.
  std::wstring text3;
  int kind = 0;
  bool readOnly = false;
};

}  // namespace TypesDll::Property

#endif
