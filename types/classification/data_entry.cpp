// The item tree: search, visiting and insertion by code, and copies and destruction that walk
// with their own pending lists, so the depth of a tree never reaches the call stack.
#include "types/classification/data_entry.h"

#include <iterator>
#include <stdexcept>
#include <utility>

#include "types/classification/detail/item_search.h"

namespace TypesDll::ItemClassification {

Database::DataEntry* detail::searchItems(Database::DataEntry& start, const std::string& wanted,
                                         bool partial) {
  using Database::DataEntry;
  std::vector<DataEntry*> pending{&start};
  while (!pending.empty()) {
    DataEntry* entry = pending.back();
    pending.pop_back();
    if (entry->code == wanted) return entry;
    if (partial && !entry->code.empty() && wanted.find(entry->code) == std::string::npos) continue;
    for (auto child = entry->children.rbegin(); child != entry->children.rend(); ++child) {
      pending.push_back(&*child);
    }
  }
  return nullptr;
}

namespace Database {
namespace {

using detail::searchItems;

// The codes that addEntry tries, shortest first: `code` up to each separator, then `code` whole.
std::vector<std::string> codePrefixes(const std::string& code, const std::string& separators) {
  std::vector<std::string> prefixes;
  if (!separators.empty()) {
    for (std::size_t at = code.find_first_of(separators); at != std::string::npos;
         at = code.find_first_of(separators, at + 1)) {
      prefixes.push_back(code.substr(0, at));
    }
  }
  prefixes.push_back(code);
  return prefixes;
}

}  // namespace

DataEntry::DataEntry(std::string code, std::string description)
    : code(std::move(code)), description(std::move(description)) {}

DataEntry::DataEntry(const DataEntry& other) : code(other.code), description(other.description) {
  // Each copied item's children are filled completely before any of them is visited, so the
  // addresses kept in the pending list stay valid.
  std::vector<std::pair<const DataEntry*, DataEntry*>> pending{{&other, this}};
  while (!pending.empty()) {
    const auto [from, to] = pending.back();
    pending.pop_back();
    to->children.reserve(from->children.size());
    for (const DataEntry& child : from->children) {
      to->children.emplace_back(child.code, child.description);
    }
    for (std::size_t i = from->children.size(); i-- > 0;) {
      if (!from->children[i].children.empty()) {
        pending.emplace_back(&from->children[i], &to->children[i]);
      }
    }
  }
}

DataEntry& DataEntry::operator=(const DataEntry& other) {
  if (this != &other) *this = DataEntry(other);
  return *this;
}

DataEntry& DataEntry::operator=(DataEntry&& other) noexcept {
  if (this != &other) {
    // The old subtree goes through the destructor's flat walk.
    DataEntry old(std::move(*this));
    code = std::move(other.code);
    description = std::move(other.description);
    children = std::move(other.children);
  }
  return *this;
}

DataEntry::~DataEntry() {
  // Takes the subtree apart level by level: every item is destroyed only after its children were
  // moved out, so no destructor call ever recurses more than one level.
  if (children.empty()) return;
  std::vector<DataEntry> pending = std::move(children);
  while (!pending.empty()) {
    DataEntry last = std::move(pending.back());
    pending.pop_back();
    pending.insert(pending.end(), std::make_move_iterator(last.children.begin()),
                   std::make_move_iterator(last.children.end()));
    last.children.clear();
  }
}

bool DataEntry::empty() const { return code.empty() && description.empty(); }

std::string DataEntry::getVisibleName() const { return code + " " + description; }

DataEntry& DataEntry::findEntry(const std::string& wanted, bool partial) {
  DataEntry* found = searchItems(*this, wanted, partial);
  if (!found) throw std::runtime_error("not found");
  return *found;
}

void DataEntry::forEach(std::function<void(DataEntry&)> fn) {
  std::vector<DataEntry*> pending{this};
  while (!pending.empty()) {
    DataEntry* entry = pending.back();
    pending.pop_back();
    fn(*entry);
    for (auto child = entry->children.rbegin(); child != entry->children.rend(); ++child) {
      pending.push_back(&*child);
    }
  }
}

void DataEntry::addEntry(const std::string& newCode, std::size_t level,
                         const std::string& newDescription, boost::optional<char> separator) {
  if (!separator) return;
  addEntry(newCode, level, newDescription, std::string(1, *separator));
}

void DataEntry::addEntry(const std::string& newCode, std::size_t level,
                         const std::string& newDescription, const std::string& separators) {
  const std::vector<std::string> prefixes = codePrefixes(newCode, separators);
  DataEntry* parent = this;
  // Each step goes one matched prefix deeper, so the loop ends after at most one step per
  // prefix.
  bool deeper = true;
  while (deeper) {
    deeper = false;
    for (const std::string& prefix : prefixes) {
      if (prefix.size() <= level) continue;
      DataEntry* found = searchItems(*parent, prefix, true);
      if (!found || found == parent) continue;
      parent = found;
      level = prefix.size();
      deeper = true;
      break;
    }
  }
  parent->children.emplace_back(newCode, newDescription);
}

void Data::addEntry(const std::string& code, const std::string& description,
                    boost::optional<char> separator) {
  root.addEntry(code, 0, description, separator);
}

void Data::addEntry(const std::string& code, const std::string& description,
                    const std::string& separators) {
  root.addEntry(code, 0, description, separators);
}

}  // namespace Database
}  // namespace TypesDll::ItemClassification
