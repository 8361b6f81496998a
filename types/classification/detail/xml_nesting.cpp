// The element nesting of an XML text as the property tree's reader sees it. The character
// classes and the order of the checks copy the reader's, so that on every text the reader
// accepts up to some point, this count agrees with the reader's depth up to that point.
#include "types/classification/detail/xml_nesting.h"

#include <algorithm>

namespace TypesDll::ItemClassification::detail {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isNameChar(char c) { return c != '\0' && !isSpace(c) && c != '/' && c != '>' && c != '?'; }

bool isAttributeNameChar(char c) { return isNameChar(c) && c != '<' && c != '=' && c != '!'; }

class Scanner {
public:
  explicit Scanner(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

  char at(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  bool startsWith(std::size_t i, std::string_view word) const {
    return text_.substr(std::min(i, text_.size())).substr(0, word.size()) == word;
  }

  // Moves past the next `end`; false when the text ends first.
  bool skipPast(std::size_t& pos, std::string_view end) const {
    const std::size_t found = text_.find(end, std::min(pos, text_.size()));
    if (found == std::string_view::npos) return false;
    pos = found + end.size();
    return true;
  }

  // The position of the next '<' from `pos`; the end of the text when there is none.
  std::size_t nextTag(std::size_t pos) const {
    const std::size_t found = text_.find('<', std::min(pos, text_.size()));
    return found == std::string_view::npos ? text_.size() : found;
  }

  void skipSpace(std::size_t& pos) const {
    while (isSpace(at(pos))) ++pos;
  }

  // A DOCTYPE body after "<!DOCTYPE ": up to '>', with '[' ... ']' blocks nested by count.
  bool skipDoctype(std::size_t& pos) const {
    while (at(pos) != '>') {
      if (at(pos) == '\0') return false;
      if (at(pos) == '[') {
        ++pos;
        int depth = 1;
        while (depth > 0) {
          const char c = at(pos);
          if (c == '\0') return false;
          if (c == '[') ++depth;
          if (c == ']') --depth;
          ++pos;
        }
      } else {
        ++pos;
      }
    }
    ++pos;
    return true;
  }

  // The tag after '<' of an element: name, attributes, then '>' (opens) or "/>" (empty).
  enum class Tag { Opens, Empty, Bad };
  Tag elementTag(std::size_t& pos) const {
    const std::size_t nameStart = pos;
    while (isNameChar(at(pos))) ++pos;
    if (pos == nameStart) return Tag::Bad;
    skipSpace(pos);
    while (isAttributeNameChar(at(pos))) {
      while (isAttributeNameChar(at(pos))) ++pos;
      skipSpace(pos);
      if (at(pos) != '=') return Tag::Bad;
      ++pos;
      skipSpace(pos);
      const char quote = at(pos);
      if (quote != '"' && quote != '\'') return Tag::Bad;
      ++pos;
      while (at(pos) != quote) {
        if (at(pos) == '\0') return Tag::Bad;
        ++pos;
      }
      ++pos;
      skipSpace(pos);
    }
    if (at(pos) == '>') {
      ++pos;
      return Tag::Opens;
    }
    if (at(pos) == '/' && at(pos + 1) == '>') {
      pos += 2;
      return Tag::Empty;
    }
    return Tag::Bad;
  }

  // "</name>" at `pos`, which is just after "</".
  bool closingTag(std::size_t& pos) const {
    while (isNameChar(at(pos))) ++pos;
    skipSpace(pos);
    if (at(pos) != '>') return false;
    ++pos;
    return true;
  }

private:
  std::string_view text_;
};

}  // namespace

std::size_t readerNestingDepth(std::string_view text, std::size_t limit) {
  const Scanner scan(text);
  std::size_t pos = 0;
  std::size_t depth = 0;
  std::size_t deepest = 0;
  while (deepest <= limit) {
    const char c = scan.at(pos);
    if (c == '\0') break;
    if (c != '<') {
      pos = scan.nextTag(pos);  // text; at the top level the reader stops here with an error
      continue;
    }
    const char next = scan.at(pos + 1);
    bool ok = true;
    if (next == '/') {
      pos += 2;
      ok = depth > 0 && scan.closingTag(pos);
      if (ok) --depth;
    } else if (next == '?') {
      pos += 2;
      ok = scan.skipPast(pos, "?>");
    } else if (next == '!') {
      if (scan.startsWith(pos + 2, "--")) {
        pos += 4;
        ok = scan.skipPast(pos, "-->");
      } else if (scan.startsWith(pos + 2, "[CDATA[")) {
        pos += 9;
        ok = scan.skipPast(pos, "]]>");
      } else if (scan.startsWith(pos + 2, "DOCTYPE") && isSpace(scan.at(pos + 9))) {
        pos += 10;
        ok = scan.skipDoctype(pos);
      } else {
        pos += 2;
        ok = scan.skipPast(pos, ">");
      }
    } else {
      ++pos;
      const Scanner::Tag tag = scan.elementTag(pos);
      if (tag == Scanner::Tag::Opens) deepest = std::max(deepest, ++depth);
      ok = tag != Scanner::Tag::Bad;
    }
    if (!ok) break;  // the reader stops here too
  }
  return deepest;
}

}  // namespace TypesDll::ItemClassification::detail
