#ifndef TYPES_CLASSIFICATION_CLASSIFICATION_REFERENCE_H
#define TYPES_CLASSIFICATION_CLASSIFICATION_REFERENCE_H

// References of building elements into external classification systems: the system (source,
// edition, date, name) and one item of it (location, code, name). Plain values: copied, compared
// and printed. Texts are bytes as the databases hold them (UTF-8 in practice); nothing here
// converts them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "types/export.h"

namespace TypesDll::ItemClassification {

// An edition date; all fields zero is the empty date.
class TYPESDLL_API Date {
public:
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;

  void clear();
  bool empty() const;
  bool operator==(const Date& other) const;
  // "year;month;day" in signed decimal: "2021;3;7".
  std::string toString() const;

  // The readers take each field as the C library's scanf takes "%d" (leading white space, an
  // optional sign, decimal digits; a value beyond 32 bits keeps its low 32 bits) and change only
  // the fields they read: a text that stops early leaves the later fields as they were.
  // "%d;%d;%d" into year, month, day.
  void fromString(const std::string& text);
  // "%d-%d-%dT...": year, month, day of an ISO 8601 date-time; what follows the T is ignored.
  void fromString_ISO8601(const std::string& text);
  void fromString_ISO8601(const std::wstring& text);
};

// A classification system.
class TYPESDLL_API Classification {
public:
  std::string source;  // who publishes it
  std::string edition;
  Date date;  // edition date
  std::string name;

  void clear();
  bool operator==(const Classification& other) const;
  // source + edition + date + name, without separators.
  std::string toString() const;
  // Orders by toString() as unsigned bytes.
  bool operator<(const Classification& other) const;
};

// One classified item; its code is the key of a reference.
class TYPESDLL_API ClassificationReference {
public:
  std::string location;  // where the item is described
  std::string code;
  std::string name;  // the item's description
  Classification classification;

  void clear();
  bool operator==(const ClassificationReference& other) const;
  // location + code + name + classification, without separators.
  std::string toString() const;
  // Orders by toString() as unsigned bytes, so the location decides before the code.
  bool operator<(const ClassificationReference& other) const;
};

// A reference with the name of its association.
class TYPESDLL_API RelClassificationReference {
public:
  std::string relAssociatesClassificationName;
  ClassificationReference reference;

  void clear();
};

// References in insertion order.
class TYPESDLL_API ClassificationReferenceList : public std::vector<ClassificationReference> {
public:
  bool empty() const { return std::vector<ClassificationReference>::empty(); }
  void clear() { std::vector<ClassificationReference>::clear(); }
  std::size_t size() const { return std::vector<ClassificationReference>::size(); }
  // Same length and equal element by element; order matters.
  bool operator==(const ClassificationReferenceList& other) const;
  using std::vector<ClassificationReference>::erase;
  // Removes the first reference with exactly this code; nothing happens when there is none.
  void erase(const std::string& code);
  // Each reference of this list, in order, overwrites the first reference of `target` with the
  // same code (case-sensitive), or is appended to `target` when it has none. References of
  // `target` that this list does not name stay as and where they are.
  void merge_to(ClassificationReferenceList& target) const;
};

}  // namespace TypesDll::ItemClassification

#endif
