#ifndef TYPES_PROPERTY_PARAMETER_ENTITY_H
#define TYPES_PROPERTY_PARAMETER_ENTITY_H

// One named macro parameter: an integer, a floating-point number or a text, with the texts and
// flags that travel with it, and its stored byte form in a MEMBuffer. Texts are 8-bit (UTF-8 where
// they come from the user interface).

#include <string>

#include "types/export.h"
#include "types/storage/mem_buffer.h"

namespace TypesDll::Parameters {

class TYPESDLL_API Entity {
public:
  // Values of `valueKind`; any other value means the parameter has no value.
  enum ValueKind : int {
    Integer = 0,
    Double = 1,
    Text = 2,
  };

  int getIntegerValue() const { return intValue; }
  double getDoubleValue() const { return doubleValue; }
  const std::string& getStringValue() const { return stringValue; }

  // The value of the kind as text: the integer in decimal, the number with six decimals, the
  // text; empty for a parameter without value.
  std::string getValueAsString() const;
  // "<dialog text 81>: <name> <dialog text 141>: <value> (<text4>, visible|not visible)".
  std::string getToolTipText() const;

  // Equal name, text2, text3, kind and text4, and equal value of that kind (doubles exactly, so
  // NaN is never equal). The flags are not compared.
  bool operator==(const Entity& other) const;

  // Copies the three value fields into `target`; its kind and other fields stay.
  void merge(Entity& target) const;
  // Back to the values of a new entity.
  void clear();

  // The entity record: name, text2, text3, the 32-bit kind, text4, the three flags as one byte
  // each and the value of the kind (32-bit integer, double, text, or nothing). A load that runs
  // out of bytes answers false; the fields read before keep their new values.
  bool load(const MEMBuffer& buffer);
  bool save(MEMBuffer& buffer) const;

  // First search key.
  std::string name;
  // Compared and stored; not otherwise interpreted by the library.
  std::string text2;
  std::string text3 = "-1";
  int valueKind = Double;
  // Second search key; shown in the tool tip.
  std::string text4;
  int intValue = 0;
  double doubleValue = 0.0;
  std::string stringValue;
  // Stored; not otherwise interpreted by the library.
  bool flag1 = false;
  bool visible = true;
  bool flag3 = false;
};

}  // namespace TypesDll::Parameters

#endif
