#ifndef TESTS_CLASSIFICATION_CLASSIFICATION_FIXTURE_H
#define TESTS_CLASSIFICATION_CLASSIFICATION_FIXTURE_H

// The example database of the source tree, and model comparison for the classification tests.

#include <filesystem>
#include <string>

#include "types/classification/database_file.h"

namespace typesdll_test {

// examples/classification/<name> of the source tree.
inline std::filesystem::path exampleFile(const std::string& name) {
  return std::filesystem::path(TYPESDLL_EXAMPLES_DIR) / "classification" / name;
}

// The item tree as text: "code=description(child,child)".
inline std::string itemText(const TypesDll::ItemClassification::Database::DataEntry& entry) {
  std::string out = entry.code + "=" + entry.description;
  if (!entry.children.empty()) {
    out += "(";
    for (const auto& child : entry.children) out += itemText(child) + ",";
    out += ")";
  }
  return out;
}

// Every field of the model as text, so that two models compare in one assertion.
inline std::string modelText(const TypesDll::ItemClassification::Database::File& file) {
  std::string out = "[" + file.name + "]";
  for (const auto& rule : file.rules) {
    out += "\n{" + rule.name + "|" + rule.description + "|" + rule.relAssociatesClassificationName +
           "|" + rule.reference.toString() + "|" + rule.reference.classification.date.toString() +
           "|";
    for (const std::string& className : rule.classNames) out += className + ";";
    out += "|" + rule.data.headerCode + "|" + rule.data.headerDescription + "|" +
           itemText(rule.data.root) + "}";
  }
  return out;
}

}  // namespace typesdll_test

#endif
