#ifndef TYPES_CLASSIFICATION_DATA_ENTRY_H
#define TYPES_CLASSIFICATION_DATA_ENTRY_H

// The item tree of a classification database: each item has a code (often dotted levels such as
// "21.1"), a description and its sub-items in file order. Every walk over the tree (search,
// visiting, copying, destruction) keeps its own list of pending items rather than recursing, so
// a tree of any depth is safe to handle.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <boost/optional.hpp>

#include "types/export.h"

namespace TypesDll::ItemClassification::Database {

class TYPESDLL_API DataEntry {
public:
  std::string code;  // empty for a root
  std::string description;
  std::vector<DataEntry> children;

  DataEntry() = default;
  DataEntry(std::string code, std::string description);
  DataEntry(const DataEntry& other);
  DataEntry(DataEntry&& other) noexcept = default;
  DataEntry& operator=(const DataEntry& other);
  DataEntry& operator=(DataEntry&& other) noexcept;
  ~DataEntry();

  // Code and description both empty.
  bool empty() const;
  // code + " " + description.
  std::string getVisibleName() const;

  // The first item, in pre-order, with exactly this code: this item itself when its code matches.
  // With `partial`, a branch whose code is not empty and does not occur inside `code` is not
  // entered. Throws std::runtime_error("not found") when there is none.
  DataEntry& findEntry(const std::string& code, bool partial);
  // Calls fn on this item, then on each child's subtree in order (pre-order).
  void forEach(std::function<void(DataEntry&)> fn);

  // Inserts {code, description} below the deepest existing item whose code is a leading part of
  // `code` cut at a separator ("1.1" goes below "1"); `level` is the length of the code prefix
  // already matched. Without a separator nothing happens. With a set of separators, `code` is cut
  // at each of them; an empty set leaves it whole.
  void addEntry(const std::string& code, std::size_t level, const std::string& description,
                boost::optional<char> separator);
  void addEntry(const std::string& code, std::size_t level, const std::string& description,
                const std::string& separators);
};

// The data set of a group: a header and the root of its item tree.
class TYPESDLL_API Data {
public:
  std::string headerCode;
  std::string headerDescription;
  DataEntry root;  // empty code and description; its children are the top-level items

  void addEntry(const std::string& code, const std::string& description,
                boost::optional<char> separator);
  void addEntry(const std::string& code, const std::string& description,
                const std::string& separators);
};

}  // namespace TypesDll::ItemClassification::Database

#endif
