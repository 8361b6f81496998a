#ifndef TYPES_CLASSIFICATION_DATABASE_FILE_H
#define TYPES_CLASSIFICATION_DATABASE_FILE_H

// A classification database: an XML file ("Classification" with one "Group" per rule) that
// describes one classification system as groups, each naming the element classes it applies
// to, the classification it belongs to and a tree of items with codes and descriptions.

#include <cstddef>
#include <string>
#include <vector>

#include "types/classification/classification_reference.h"
#include "types/classification/data_entry.h"
#include "types/export.h"

namespace TypesDll::ItemClassification::Database {

// One group of a database.
class TYPESDLL_API Rule {
public:
  std::string name;
  std::string description;
  std::vector<std::string> classNames;  // the element classes the group applies to
  Data data;
  std::string relAssociatesClassificationName;
  // Location and classification of the group; its code and name stay empty.
  ClassificationReference reference;

  // data.root.findEntry(code, false).
  DataEntry& findEntry(const std::string& code);
};

// Where and why a load stopped, for tools that check database files.
struct TYPESDLL_API LoadReport {
  enum class Stop {
    None,                    // the whole file was read
    CannotRead,              // the file could not be read
    MalformedXml,            // `line` and `message` say where and what
    TooDeep,                 // elements nest deeper than File::kMaxNesting
    NoClassification,        // no "Classification" element
    MissingElement,          // `element` names the required element that is missing
    BadDate,                 // a "ClassificationDate" attribute is missing or not an integer
    MissingHeaderAttribute,  // a "HeaderName" attribute is missing
  };
  Stop stop = Stop::None;
  std::size_t group = 0;  // the group being read when the load stopped, from 1; 0 outside groups
  std::string element;    // the missing element or attribute
  long line = 0;          // line of malformed XML, from 1
  std::string message;    // the whole reason as one line

  // True when the load read the whole file.
  bool complete() const { return stop == Stop::None; }
};

class TYPESDLL_API File {
public:
  // The deepest element nesting a file may have (the "Classification" element is level 1, an
  // item of the top level is level 5). Deeper files fail to load rather than exhaust the stack
  // of the XML reader; files deeper than this are not written either.
  static constexpr std::size_t kMaxNesting = 1000;

  std::string name;  // the "Name" attribute of the root element
  std::vector<Rule> rules;

  void clear();
  // No rules.
  bool empty() const;

  // Empties the file, then reads it. Any error (file missing, XML malformed, a required element
  // missing, a date attribute not an integer) ends the load where it happens: the groups read
  // before stay, the group being read is dropped. True when at least one group was read.
  bool load(const std::string& path);
  // The same, and says where and why the load stopped.
  bool load(const std::string& path, LoadReport& report);
  // Writes the file as UTF-8 XML indented by tabs. The bytes go to a new file in the same folder
  // that then replaces `path` in one step, so an existing file stays whole until the new one is
  // complete. False when the file cannot be written; `path` is then unchanged.
  bool save(const std::string& path) const;

  // The item with the code in the first rule, in order, whose tree holds it; `rule` is set to
  // that rule. Throws std::runtime_error("not found") when no rule holds it.
  DataEntry& findEntry(const std::string& code, Rule*& rule);
};

}  // namespace TypesDll::ItemClassification::Database

#endif
