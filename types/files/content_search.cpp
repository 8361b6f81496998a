// Searching file contents with a regular expression.

// GCC 12 reports false "may be used uninitialized" warnings inside the standard <regex> headers
// when they are inlined under the sanitizers; they are silenced for this file alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <cstdint>
#include <regex>

#include "types/files/path.h"
#include "types/platform/deep_call.h"

namespace TypesDll {

bool File::is_contains(const std::string& path, const std::string& expression,
                       unsigned long long limit) {
  std::string content;
  if (!load_file(path, content, limit)) return false;
  const std::size_t end = content.find('\0');
  if (end != std::string::npos) content.resize(end);
  // The standard matcher recurses about once per character that a repetition runs over, a few
  // hundred bytes of stack each (several times that in instrumented builds): a file of some ten
  // thousand characters would overflow an ordinary thread's stack. The search gets a stack that
  // grows with the text; it is reserved, and only what the recursion reaches is used.
  constexpr std::size_t kStackPerCharacter = 4096;
  constexpr std::size_t kBaseStack = 8u << 20;
  if (content.size() > (SIZE_MAX - kBaseStack) / kStackPerCharacter) return false;
  bool found = false;
  const bool ran = platform::runWithStack(kBaseStack + content.size() * kStackPerCharacter, [&] {
    try {
      const std::regex pattern(expression, std::regex::ECMAScript);
      found = std::regex_search(content, pattern);
    } catch (...) {
      found = false;
    }
  });
  return ran && found;
}

}  // namespace TypesDll
