#ifndef TYPES_PROPERTY_PROPERTY_VALUE_H
#define TYPES_PROPERTY_PROPERTY_VALUE_H

// The value of one property of a building element: its text and the name of its type, such as
// "IfcReal", and who set it.

#include <string>
#include <vector>

#include "types/export.h"

namespace TypesDll::Property {

class TYPESDLL_API Value {
public:
  // The `origin` of a value the user defined.
  static constexpr int DefinedByUser = 2;

  Value() = default;
  // The number printed with six decimals: 5 gives "5.000000".
  Value(double value, const std::wstring& valueType);
  Value(int value, const std::wstring& valueType);
  // "true" or "false".
  Value(bool value, const std::wstring& valueType);
  Value(const std::wstring& value, const std::wstring& valueType);
  // Without this a literal text would choose the bool form.
  Value(const wchar_t* value, const std::wstring& valueType);

  // The text under which the value is stored: `data`, followed by "#-#" and the type name when
  // there is one.
  std::wstring GetDataToStore() const;

  std::wstring data;
  // Carried along by copies; not interpreted by the library.
  std::vector<std::wstring> list;
  std::wstring valueType;
  // Carried along by copies; not interpreted by the library.
  std::wstring text2;
  int origin = 0;
  // A second text of the value; a property has a value when `data` or `altData` is not empty.
  std::wstring altData;
  // Carried along by copies; not interpreted by the library.
  bool flag = false;
};

}  // namespace TypesDll::Property

#endif
