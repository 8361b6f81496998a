#ifndef TYPES_STORAGE_KEYWORDS_H
#define TYPES_STORAGE_KEYWORDS_H

// Keyword tables name the fields of stored element records. A record is written as short keywords
// and values between braces; each record family keeps its keywords in a table that maps a keyword
// to its field index and knows each keyword's length. Init fills a table once; the lookups are
// what the host's record readers and writers use.

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "types/export.h"

namespace ToolsDll::AML {

template <class Key, class Char>
class keywords_base {
public:
  // Fills the table of the family. A table that is already filled stays as it is, so a host may
  // call Init on the shared instance, which comes back filled.
  virtual void Init() const = 0;
  virtual Char getOpenChar() const = 0;
  virtual Char getCloseChar() const = 0;

  // The field index of the keyword, -1 when the table lacks it. Keywords are case-sensitive.
  int getIndex(const Key& keyword) const {
    std::lock_guard guard(mutex);
    const auto found = keywords.find(keyword);
    return found == keywords.end() ? -1 : found->second;
  }
  // The keyword of a field index; empty when no keyword has it.
  Key getKeyword(int index) const {
    std::lock_guard guard(mutex);
    for (const auto& [keyword, at] : keywords) {
      if (at == index) return keyword;
    }
    return Key();
  }
  // The length of the keyword of a field index; 0 when no keyword has it.
  int getLength(int index) const {
    std::lock_guard guard(mutex);
    if (index < 0 || static_cast<std::size_t>(index) >= lengths.size()) return 0;
    return lengths[static_cast<std::size_t>(index)];
  }
  // The number of keywords.
  int size() const {
    std::lock_guard guard(mutex);
    return static_cast<int>(keywords.size());
  }

  const std::map<Key, int>& getKeywords() const { return keywords; }
  const std::vector<int>& getLengths() const { return lengths; }

protected:
  keywords_base() = default;
  // Not virtual: tables are never deleted through their base.
  ~keywords_base() = default;
  keywords_base(const keywords_base&) = delete;
  keywords_base& operator=(const keywords_base&) = delete;

  // The one process-wide table of a family, filled on first use.
  template <class Table>
  static const Table& filledOnce() {
    static const Table table;
    static std::once_flag filled;
    std::call_once(filled, [] { table.Init(); });
    return table;
  }

  // Gives each keyword its position in the list as index and appends its length; nothing when the
  // table is filled already (a second fill would append a second copy of the lengths).
  template <std::size_t N>
  void fill(const Char* const (&table)[N]) const {
    std::lock_guard guard(mutex);
    if (!lengths.empty()) return;
    for (std::size_t i = 0; i < N; ++i) {
      const Key keyword(table[i]);
      keywords[keyword] = static_cast<int>(i);
      lengths.push_back(static_cast<int>(keyword.size()));
    }
  }

private:
  mutable std::map<Key, int> keywords;
  mutable std::vector<int> lengths;
  mutable std::mutex mutex;
};

// The tables of byte text; records are enclosed in '{' and '}'.
class TYPESDLL_API KeywordsA : public keywords_base<std::string, char> {
public:
  KeywordsA() = default;
  char getOpenChar() const override { return '{'; }
  char getCloseChar() const override { return '}'; }
};

}  // namespace ToolsDll::AML

#endif
