// Classification databases in XML through the property tree's reader and writer. Item trees are
// walked with pending lists; only the property tree's own reader, writer and destructor recurse,
// and the nesting they see is limited to File::kMaxNesting.
#include "types/classification/detail/database_xml.h"

#include <algorithm>
#include <exception>
#include <sstream>
#include <utility>
#include <vector>

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include "types/classification/detail/xml_nesting.h"

namespace TypesDll::ItemClassification::detail {
namespace {

namespace pt = boost::property_tree;
using Database::DataEntry;
using Database::File;
using Database::LoadReport;
using Database::Rule;
using Stop = LoadReport::Stop;

// The key under which the property tree's XML reader keeps an element's attributes, as one child
// tree whose children are the attribute names with their text as data.
const std::string kAttributes = pt::xml_parser::xmlattr<std::string>();

// The first child with the key, in file order.
pt::ptree* firstChild(pt::ptree& element, const std::string& key) {
  // A linear scan over the children in file order, so a repeated key answers its first occurrence
  // only.
  for (auto& [childKey, child] : element) {
    if (childKey == key) return &child;
  }
  return nullptr;
}

// The attribute's text, or null when the element does not carry it.
std::string* attribute(pt::ptree& element, const std::string& name) {
  // Attributes take two lookups: the attribute subtree of the element, then the named child of it,
  // whose data holds the text.
  pt::ptree* attributes = firstChild(element, kAttributes);
  if (!attributes) return nullptr;
  pt::ptree* value = firstChild(*attributes, name);
  return value ? &value->data() : nullptr;
}

// Where a load stopped; thrown inside the reader only, caught at its edge.
struct Stopped {
  // Not derived from std::exception, so the catch in readDatabase never takes it; readInto catches
  // it and turns it into the report.
  Stop stop;
  std::string element;
};

std::string takeText(pt::ptree& group, const char* element) {
  pt::ptree* child = firstChild(group, element);
  // Moves the text out of the tree rather than copying it; each required element is taken once per
  // group, and the tree is discarded after the load.
  if (!child) throw Stopped{Stop::MissingElement, element};
  return std::move(child->data());
}

int dateField(pt::ptree& date, const char* name) {
  std::string* text = attribute(date, name);
  // The property tree's own conversion decides what counts as an integer.
  const boost::optional<int> value =
      text ? pt::ptree(*text).get_value_optional<int>() : boost::optional<int>();
  if (!value) throw Stopped{Stop::BadDate, name};
  return *value;
}

std::string headerField(pt::ptree& header, const char* name) {
  std::string* text = attribute(header, name);
  if (!text) throw Stopped{Stop::MissingHeaderAttribute, name};
  return std::move(*text);
}

// Appends the "Node" elements below `list` to `root`, keeping file order at every level.
void readItems(pt::ptree& list, DataEntry& root) {
  // Built once, so the key comparisons in the loop below create no strings.
  static const std::string kNode = "Node";
  static const std::string kCode = "Code";
  static const std::string kDescription = "Description";
  // Each pending pair is an XML element and the item that receives its Node children.
  std::vector<std::pair<pt::ptree*, DataEntry*>> pending{{&list, &root}};
  std::vector<pt::ptree*> elements;
  while (!pending.empty()) {
    const auto [element, parent] = pending.back();
    pending.pop_back();
    elements.clear();
    for (auto& [key, child] : *element) {
      if (key == kNode) elements.push_back(&child);
    }
    // `first` lets a second ListOfNodes, or a second DataSet of the same group, append after the
    // items already read instead of overwriting them.
    const std::size_t first = parent->children.size();
    // With the space reserved, emplace_back below never reallocates, so the item addresses pushed
    // into pending stay valid until they are visited.
    parent->children.reserve(first + elements.size());
    for (pt::ptree* node : elements) {
      DataEntry& entry = parent->children.emplace_back();
      // A Node without Code or Description keeps that field empty; neither is required.
      if (std::string* code = attribute(*node, kCode)) entry.code = std::move(*code);
      if (std::string* text = attribute(*node, kDescription)) entry.description = std::move(*text);
    }
    // Pushed in reverse so the first node is popped first; the item order itself comes from the
    // indices and does not depend on this.
    for (std::size_t i = elements.size(); i-- > 0;) {
      pending.emplace_back(elements[i], &parent->children[first + i]);
    }
  }
}

void readDataSet(pt::ptree& dataSet, Rule& rule) {
  // HeaderName is optional, but once present it needs both attributes.
  if (pt::ptree* header = firstChild(dataSet, "HeaderName")) {
    rule.data.headerCode = headerField(*header, "Code");
    rule.data.headerDescription = headerField(*header, "Description");
  }
  if (pt::ptree* list = firstChild(dataSet, "ListOfNodes")) readItems(*list, rule.data.root);
}

// The rule is returned only when every step succeeds; a thrown Stopped drops the partly read
// group, and the order of the takeText calls decides which missing element is reported first.
Rule readGroup(pt::ptree& group) {
  Rule rule;
  ClassificationReference& reference = rule.reference;
  rule.relAssociatesClassificationName = takeText(group, "RelAssociatesClassificationName");
  reference.location = takeText(group, "ClassificationReferenceLocation");
  reference.classification.source = takeText(group, "ClassificationSource");
  reference.classification.name = takeText(group, "ClassificationName");
  reference.classification.edition = takeText(group, "ClassificationEdition");
  // Each ClassificationDate element overwrites the date; a group without one keeps the empty date.
  for (auto& [key, child] : group) {
    if (key != "ClassificationDate") continue;
    Date& date = reference.classification.date;
    date.day = dateField(child, "Day");
    date.month = dateField(child, "Month");
    date.year = dateField(child, "Year");
  }
  rule.name = takeText(group, "Name");
  rule.description = takeText(group, "Description");
  for (auto& [key, child] : group) {
    if (key != "Type") continue;
    for (auto& [typeKey, className] : child) {
      if (typeKey == "ClassName") rule.classNames.push_back(std::move(className.data()));
    }
  }
  for (auto& [key, child] : group) {
    if (key == "DataSet") readDataSet(child, rule);
  }
  return rule;
}

void describe(LoadReport& report) {
  // For the third group this is "group 3: "; outside groups it adds nothing.
  const std::string where = report.group ? "group " + std::to_string(report.group) + ": " : "";
  switch (report.stop) {
    case Stop::None:
      report.message.clear();
      break;
    case Stop::CannotRead:
      report.message = "the file cannot be read";
      break;
    case Stop::MalformedXml:
      // report.message already holds the parser's own text here, so this prefix assumes describe
      // runs once per load.
      report.message =
          "malformed XML at line " + std::to_string(report.line) + ": " + report.message;
      break;
    case Stop::TooDeep:
      report.message = "elements nest deeper than " + std::to_string(File::kMaxNesting) + " levels";
      break;
    case Stop::NoClassification:
      report.message = "no Classification element";
      break;
    case Stop::MissingElement:
      report.message = where + "the required element " + report.element + " is missing";
      break;
    case Stop::BadDate:
      report.message = where + "the ClassificationDate attribute " + report.element +
                       " is missing or not an integer";
      break;
    case Stop::MissingHeaderAttribute:
      report.message = where + "the HeaderName attribute " + report.element + " is missing";
      break;
  }
}

void readInto(std::string&& text, File& file, LoadReport& report) {
  // Checked before parsing, because read_xml recurses once per nesting level; `text` is still
  // whole here, as it is moved only below.
  if (readerNestingDepth(text, File::kMaxNesting) > File::kMaxNesting) {
    report.stop = Stop::TooDeep;
    return;
  }
  pt::ptree document;
  try {
    std::istringstream stream(std::move(text));
    // no_comments keeps XML comments out of the tree, so they never appear as children beside the
    // groups.
    pt::read_xml(stream, document, pt::xml_parser::no_comments);
  } catch (const pt::xml_parser_error& error) {
    report.stop = Stop::MalformedXml;
    report.line = static_cast<long>(error.line());
    report.message = error.message();
    return;
  }
  pt::ptree* root = firstChild(document, "Classification");
  if (!root) {
    report.stop = Stop::NoClassification;
    return;
  }
  if (std::string* name = attribute(*root, "Name")) file.name = std::move(*name);
  for (auto& [key, group] : *root) {
    if (key != "Group") continue;
    // Counted before the group is read, so on failure report.group is the position of the failing
    // Group element among the Group elements, from 1.
    ++report.group;
    try {
      file.rules.push_back(readGroup(group));
    } catch (const Stopped& stopped) {
      report.stop = stopped.stop;
      report.element = stopped.element;
      return;
    }
  }
  // A complete read resets the counter, so describe adds no group prefix.
  report.group = 0;
}

// The item tree's depth below the root: 0 for a root without children.
std::size_t itemDepth(const DataEntry& root) {
  // The root counts as depth 0: root, then "1", then "1.1" gives 2.
  std::size_t deepest = 0;
  std::vector<std::pair<const DataEntry*, std::size_t>> pending{{&root, 0}};
  while (!pending.empty()) {
    const auto [entry, depth] = pending.back();
    pending.pop_back();
    deepest = std::max(deepest, depth);
    for (const DataEntry& child : entry->children) pending.emplace_back(&child, depth + 1);
  }
  return deepest;
}

pt::ptree& addChild(pt::ptree& parent, const std::string& key, std::string data = {}) {
  // push_back appends, so children keep the order in which the writer adds them.
  return parent.push_back(std::make_pair(key, pt::ptree(std::move(data))))->second;
}

void addAttribute(pt::ptree& element, const std::string& name, std::string value) {
  // All attributes of an element go into one attribute subtree, created on first use.
  pt::ptree* attributes = firstChild(element, kAttributes);
  if (!attributes) attributes = &addChild(element, kAttributes);
  addChild(*attributes, name, std::move(value));
}

void writeItems(const DataEntry& root, pt::ptree& list) {
  std::vector<std::pair<const DataEntry*, pt::ptree*>> pending{{&root, &list}};
  while (!pending.empty()) {
    const auto [entry, element] = pending.back();
    pending.pop_back();
    // Each element receives all its Node children in one loop before any of them is filled, so
    // sibling order matches the item order.
    for (const DataEntry& child : entry->children) {
      pt::ptree& node = addChild(*element, "Node");
      addAttribute(node, "Code", child.code);
      addAttribute(node, "Description", child.description);
      if (!child.children.empty()) pending.emplace_back(&child, &node);
    }
  }
}

// The elements are written in the order readGroup reads them; HeaderName and one
// ClassificationDate are always written, so a saved group reloads with the same date and header.
void writeGroup(const Rule& rule, pt::ptree& group) {
  const Classification& classification = rule.reference.classification;
  addChild(group, "RelAssociatesClassificationName", rule.relAssociatesClassificationName);
  addChild(group, "ClassificationReferenceLocation", rule.reference.location);
  addChild(group, "ClassificationSource", classification.source);
  addChild(group, "ClassificationName", classification.name);
  addChild(group, "ClassificationEdition", classification.edition);
  pt::ptree& date = addChild(group, "ClassificationDate");
  addAttribute(date, "Day", std::to_string(classification.date.day));
  addAttribute(date, "Month", std::to_string(classification.date.month));
  addAttribute(date, "Year", std::to_string(classification.date.year));
  addChild(group, "Name", rule.name);
  addChild(group, "Description", rule.description);
  pt::ptree& type = addChild(group, "Type");
  for (const std::string& className : rule.classNames) addChild(type, "ClassName", className);
  pt::ptree& dataSet = addChild(group, "DataSet");
  pt::ptree& header = addChild(dataSet, "HeaderName");
  addAttribute(header, "Code", rule.data.headerCode);
  addAttribute(header, "Description", rule.data.headerDescription);
  writeItems(rule.data.root, addChild(dataSet, "ListOfNodes"));
}

// Levels above the first item: Classification, Group, DataSet, ListOfNodes.
constexpr std::size_t kLevelsAboveItems = 4;

}  // namespace

void readDatabase(std::string&& text, File& file, LoadReport& report) {
  // Both are reset first, so nothing of an earlier load survives a failure.
  file.clear();
  report = LoadReport();
  try {
    readInto(std::move(text), file, report);
  } catch (const std::exception& error) {
    // Memory ran short: the load stops like any other failure, with what was read.
    report.stop = Stop::CannotRead;
    report.message = error.what();
  }
  // Runs on every path, including the catch, so the message always matches `stop`.
  describe(report);
}

bool writeDatabase(const File& file, std::string& text) {
  try {
    for (const Rule& rule : file.rules) {
      // Checked before any tree is built: an item depth of 997 gives 4 + 997 = 1001 > 1000, and
      // nothing is written.
      if (kLevelsAboveItems + itemDepth(rule.data.root) > File::kMaxNesting) return false;
    }
    pt::ptree document;
    pt::ptree& root = addChild(document, "Classification");
    addAttribute(root, "Name", file.name);
    for (const Rule& rule : file.rules) writeGroup(rule, addChild(root, "Group"));
    std::ostringstream stream;
    // One tab per nesting level, with "utf-8" as the declared encoding.
    pt::write_xml(stream, document, pt::xml_writer_make_settings<std::string>('\t', 1, "utf-8"));
    text = std::move(stream).str();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace TypesDll::ItemClassification::detail
