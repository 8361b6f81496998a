#ifndef TYPES_FILES_DETAIL_TEXT_SEARCH_H
#define TYPES_FILES_DETAIL_TEXT_SEARCH_H

// Whether an ECMAScript regular expression matches anywhere in a text, with the meaning the
// standard library's std::regex gives it, in one pass over the text and with stack use that does
// not depend on the text: the expression becomes an automaton whose states are built as the text
// needs them, so a search of a gigabyte takes no more stack than one of a line.

#include <locale>
#include <memory>
#include <string_view>

#include "types/export.h"

namespace TypesDll::files_detail {

class TYPESDLL_API TextSearch {
public:
  // The expression must be one std::regex accepts. Null when it uses what this search does not
  // cover (back-references, look-aheads, "\u", "[[:name:]]" and the like); the caller then asks
  // the standard library. Character classes (\d, \s, \w) follow the locale, as std::regex's do.
  static std::unique_ptr<TextSearch> compile(std::string_view expression,
                                             const std::locale& locale);
  ~TextSearch();
  TextSearch(const TextSearch&) = delete;
  TextSearch& operator=(const TextSearch&) = delete;

  bool foundIn(std::string_view text);

  struct Automaton;

private:
  explicit TextSearch(std::unique_ptr<Automaton> automaton);
  std::unique_ptr<Automaton> automaton_;
};

}  // namespace TypesDll::files_detail

#endif
