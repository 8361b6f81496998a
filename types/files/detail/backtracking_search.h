#ifndef TYPES_FILES_DETAIL_BACKTRACKING_SEARCH_H
#define TYPES_FILES_DETAIL_BACKTRACKING_SEARCH_H

// Whether a compiled std::regex matches anywhere in a text, answered as std::regex_search answers
// it, for expressions that need backtracking (back-references). The standard library's automaton
// is walked in the order its own matcher walks it, but the choices still open are kept on a stack
// in the heap instead of the call stack: the call stack stays the same for a text of a line and
// one of a gigabyte, and only memory bounds how deep the backtracking goes.

#include <memory>
#include <regex>
#include <string_view>

#include "types/export.h"

namespace TypesDll::files_detail {

class TYPESDLL_API BacktrackingSearch {
public:
  // Whether std::regex needs its backtracking matcher for the expression (it has back-references).
  static bool needsBacktracking(const std::regex& expression);

  // The expression must be compiled with std::regex::ECMAScript alone and outlive the search.
  explicit BacktrackingSearch(const std::regex& expression);
  ~BacktrackingSearch();
  BacktrackingSearch(const BacktrackingSearch&) = delete;
  BacktrackingSearch& operator=(const BacktrackingSearch&) = delete;

  // Throws std::bad_alloc when the choices still open no longer fit in memory: the search has
  // then no answer, which is not the same as "not found".
  bool foundIn(std::string_view text);

  struct Matcher;

private:
  std::unique_ptr<Matcher> matcher_;
};

}  // namespace TypesDll::files_detail

#endif
