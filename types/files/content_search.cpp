// Searching file contents with a regular expression.

// GCC 12 reports false "may be used uninitialized" warnings inside the standard <regex> headers
// when they are inlined under the sanitizers; they are silenced for this file alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string_view>

#include "types/files/detail/backtracking_search.h"
#include "types/files/detail/text_search.h"
#include "types/files/path.h"
#include "types/log/error_log.h"
#include "types/platform/deep_call.h"

namespace TypesDll {
namespace {

enum class Answer { Found, NotFound, OutOfMemory };

struct FreeBytes {
  void operator()(unsigned char* bytes) const { std::free(bytes); }
};

// Reading an expression recurses once per nesting level, here and in the standard library, so
// the search runs on a stack that grows with the expression; the text never adds to it.
constexpr std::size_t kBaseStack = 8u << 20;
constexpr std::size_t kStackPerByte = 4096;

std::size_t stackFor(std::size_t bytes) {
  return bytes > (SIZE_MAX - kBaseStack) / kStackPerByte ? 0 : kBaseStack + bytes * kStackPerByte;
}

Answer search(std::string_view text, const std::string& expression) {
  try {
    // The standard library decides which expressions are valid and what they mean.
    const std::regex valid(expression, std::regex::ECMAScript);
    if (auto own = files_detail::TextSearch::compile(expression, valid.getloc())) {
      return own->foundIn(text) ? Answer::Found : Answer::NotFound;
    }
    // Back-references: the standard library's own automaton, walked with a stack in the heap.
    if (files_detail::BacktrackingSearch::needsBacktracking(valid)) {
      return files_detail::BacktrackingSearch(valid).foundIn(text) ? Answer::Found
                                                                   : Answer::NotFound;
    }
    // What the own automaton leaves out (look-aheads, "\\u", class names): the standard library's
    // breadth-first matcher, which keeps a set of states instead of recursing per character. A
    // leading "[\\s\\S]*" lets one pass from the start find a match anywhere.
    const std::regex anywhere("[\\s\\S]*(?:" + expression + ")",
                              std::regex::ECMAScript | std::regex_constants::__polynomial);
    return std::regex_search(text.data(), text.data() + text.size(), anywhere,
                             std::regex_constants::match_continuous)
               ? Answer::Found
               : Answer::NotFound;
  } catch (const std::bad_alloc&) {
    return Answer::OutOfMemory;
  } catch (...) {
    return Answer::NotFound;  // not an expression
  }
}

}  // namespace

bool File::is_contains(const std::string& path, const std::string& expression,
                       unsigned long long limit) {
  unsigned char* data = nullptr;
  unsigned long long size = 0;
  const bool loaded = load_file(path, data, size, limit);
  // The bytes are searched where they were loaded: a copy would double the memory a large file
  // takes.
  const std::unique_ptr<unsigned char, FreeBytes> owner(data);
  if (!loaded) return false;
  std::string_view content(reinterpret_cast<const char*>(data),
                           data ? static_cast<std::size_t>(size) : 0);
  content = content.substr(0, content.find('\0'));
  Answer answer = Answer::OutOfMemory;  // until the search runs
  const std::size_t stack = stackFor(expression.size());
  if (stack != 0) platform::runWithStack(stack, [&] { answer = search(content, expression); });
  // Memory for the search ran out (or for the thread it runs on): like a file too large to load,
  // there is no answer, and false is all this call can say; the log tells it from "not found".
  if (answer == Answer::OutOfMemory) {
    LogError(("File search: out of memory searching \"" + path + "\" for \"" + expression +
              "\"; answered false")
                 .c_str());
  }
  return answer == Answer::Found;
}

}  // namespace TypesDll
