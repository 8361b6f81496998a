#include "types/property/formula.h"

#include <string_view>

#include "types/property/detail/formula_scanner.h"
#include "types/property/detail/formula_steps.h"

namespace TypesDll::Property {
namespace detail {
namespace {

constexpr int unmatchedBracket = 1980;
constexpr int unmatchedQuote = 1981;

struct Chunk {
  std::size_t start;
  std::size_t end;
};

bool opensQuoteOrBracket(wchar_t c) { return c == L'"' || c == L'['; }

// Index of the closing quote or bracket of the one that opens `text`; a closing character directly
// after a backslash does not count. 0 when there is none.
std::size_t closingOf(std::wstring_view text) {
  const wchar_t closing = text[0] == L'"' ? L'"' : L']';
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] == closing && text[i - 1] != L'\\') return i;
  }
  return 0;
}

// Rejects the rest of the text, before it is cut, when a quoted text or bracketed name in it is
// never closed or a "]" closes nothing, so that the error points at where the rest begins.
// Counting the quotes and brackets is not enough: "2*[Width]" holds one "[" and one "]" and is
// fine, and so is a quoted \" inside a string. The test walks the rest as the cutting will; once
// it has passed, every later rest passes too, so it runs at most once to the end.
void checkBalance(std::wstring_view rest, const FormulaPosition& position) {
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const wchar_t c = rest[i];
    if (c == L']') throw FormulaException(unmatchedBracket, position);
    if (c != L'"' && c != L'[') continue;
    const std::size_t closing = closingOf(rest.substr(i));
    if (closing == 0) throw FormulaException(c == L'"' ? unmatchedQuote : unmatchedBracket, position);
    i += closing;
  }
}

// Cuts the text into whitespace runs, quoted texts, bracketed names and plain runs between them.
void cutIntoChunks(std::wstring_view text, std::vector<Chunk>& chunks) {
  const std::size_t length = text.size();
  std::size_t offset = 0;
  bool balanceChecked = false;
  bool spaceKnown = false;
  std::size_t spaceStart = 0;
  std::size_t spaceEnd = 0;
  while (offset < length) {
    const std::wstring_view rest = text.substr(offset);
    const FormulaPosition errorPosition{offset, length};
    if (opensQuoteOrBracket(rest[0])) {
      const std::size_t end = closingOf(rest);
      if (end == 0) {
        throw FormulaException(rest[0] == L'"' ? unmatchedQuote : unmatchedBracket, errorPosition);
      }
      chunks.push_back({offset, offset + end + 1});
      offset += end + 1;
      continue;
    }
    // The next run of whitespace is searched once and reused until the cutting has passed it, so
    // that a long text without blanks is not scanned again for every chunk.
    if (!spaceKnown || spaceStart < offset) {
      const detail::TextMatch found = detail::searchWhitespace(rest);
      spaceStart = found.found ? offset + found.start : length;
      spaceEnd = found.found ? offset + found.end : length;
      spaceKnown = true;
    }
    detail::TextMatch space;
    if (spaceStart < length) space = {true, spaceStart - offset, spaceEnd - offset};
    if (!balanceChecked && (!space.found || space.end == rest.size())) {
      checkBalance(rest, errorPosition);
      balanceChecked = true;
    }
    const std::size_t plainEnd = space.found ? space.start : rest.size();
    if (plainEnd > 0) {
      // A quote or bracket inside a plain run starts a chunk of its own, also when no whitespace
      // follows: "1+[a-b]" must read like "1+[a-b] ".
      const detail::TextMatch quote = detail::searchQuoteOrBracket(rest.substr(0, plainEnd));
      if (quote.found) {
        if (quote.start == 0) throw FormulaException(unmatchedBracket, errorPosition);
        chunks.push_back({offset, offset + quote.start});
        offset += quote.start;
        continue;
      }
      chunks.push_back({offset, offset + plainEnd});
    }
    if (space.found) chunks.push_back({offset + space.start, offset + space.end});
    offset += space.found ? space.end : rest.size();
  }
}

// Splits a chunk at every occurrence of a pattern, keeping each occurrence as a chunk.
template <typename Search, typename Emit>
void splitChunk(std::wstring_view text, Chunk chunk, Search search, Emit emit) {
  std::size_t position = chunk.start;
  while (position < chunk.end) {
    const std::wstring_view part = text.substr(position, chunk.end - position);
    const detail::TextMatch match = search(part);
    if (!match.found || (match.start == 0 && match.end == part.size())) {
      emit(Chunk{position, chunk.end});
      return;
    }
    if (match.start > 0) emit(Chunk{position, position + match.start});
    emit(Chunk{position + match.start, position + match.end});
    position += match.end;
  }
}

template <typename T>
std::shared_ptr<Token> makeToken(std::wstring_view text, const Chunk& chunk) {
  auto token = std::make_shared<T>(FormulaPosition{chunk.start, chunk.end});
  token->setText(std::wstring(text.substr(chunk.start, chunk.end - chunk.start)));
  return token;
}

std::wstring bracketedName(std::wstring_view chunk) {
  std::wstring name;
  if (chunk.size() < 2) return name;
  const std::wstring_view inner = chunk.substr(1, chunk.size() - 2);
  name.reserve(inner.size());
  bool scanning = true;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (scanning && inner[i] == L']') {
      if (i > 0 && inner[i - 1] == L'\\') {
        name.pop_back();
      } else {
        scanning = false;
      }
    }
    name += inner[i];
  }
  return name;
}

// Makes the token of one chunk (two for a number written together with its unit).
void addToken(Formula& formula, const Chunk& chunk, std::vector<TokenKind>& kinds) {
  const std::wstring_view text = formula.text;
  auto add = [&](std::shared_ptr<Token> token, TokenKind kind) {
    formula.tokens.push_back(std::move(token));
    kinds.push_back(kind);
  };
  const std::wstring_view part = text.substr(chunk.start, chunk.end - chunk.start);
  if (detail::matchWhitespace(part)) {
    add(makeToken<WhiteSpace>(text, chunk), TokenKind::WhiteSpace);
  } else if (detail::matchSeparator(part)) {
    add(makeToken<Separator>(text, chunk), TokenKind::Separator);
  } else if (detail::matchUnit(part)) {
    add(makeToken<UnitKeyword>(text, chunk), TokenKind::UnitKeyword);
  } else if (detail::matchFunction(part)) {
    add(makeToken<FunctionKeyword>(text, chunk), TokenKind::FunctionKeyword);
  } else if (detail::matchOperator(part)) {
    add(makeToken<Operator>(text, chunk), TokenKind::Operator);
  } else if (detail::matchNumber(part)) {
    add(makeToken<NumericLiteral>(text, chunk), TokenKind::NumericLiteral);
  } else if (detail::matchString(part)) {
    add(makeToken<StringLiteral>(text, chunk), TokenKind::StringLiteral);
  } else if (const std::size_t digits = detail::numberPrefixLength(part);
             digits != 0 && detail::matchUnit(part.substr(digits))) {
    // "12mm" is a number followed by its unit.
    add(makeToken<NumericLiteral>(text, Chunk{chunk.start, chunk.start + digits}), TokenKind::NumericLiteral);
    add(makeToken<UnitKeyword>(text, Chunk{chunk.start + digits, chunk.end}), TokenKind::UnitKeyword);
  } else {
    auto identifier = std::make_shared<Identifier>(FormulaPosition{chunk.start, chunk.end});
    identifier->setText(part.front() == L'[' ? bracketedName(part) : std::wstring(part));
    add(std::move(identifier), TokenKind::Identifier);
  }
}

// Drops whitespace, except that a blank between a name and a following name or number joins them
// into one name: Wall height 2 is the parameter "Wall height 2".
void mergeWhitespace(Formula& formula, std::size_t first, std::vector<TokenKind>& kinds) {
  auto& tokens = formula.tokens;
  std::size_t out = first;
  std::size_t lastMerged = static_cast<std::size_t>(-1);
  const std::size_t count = tokens.size();
  for (std::size_t i = first; i < count; ++i) {
    if (kinds[i] != TokenKind::WhiteSpace) {
      tokens[out] = std::move(tokens[i]);
      kinds[out] = kinds[i];
      ++out;
      continue;
    }
    if (i == first || i + 1 == count) continue;
    if (out > first && kinds[out - 1] == TokenKind::Identifier &&
        (kinds[i + 1] == TokenKind::Identifier || kinds[i + 1] == TokenKind::NumericLiteral)) {
      Token& before = *tokens[out - 1];
      const Token& after = *tokens[i + 1];
      if (out - 1 == lastMerged) {
        // Extending a name merged just before: the token is ours alone, so grow it in place
        // instead of copying an ever longer text for every further word.
        before.text += tokens[i]->text;
        before.text += after.text;
        before.position[1] = after.position[1];
      } else {
        auto merged = std::make_shared<Identifier>(FormulaPosition{before.position[0], after.position[1]});
        merged->setText(before.text + tokens[i]->text + after.text);
        tokens[out - 1] = std::move(merged);
        lastMerged = out - 1;
      }
      ++i;
    }
  }
  tokens.resize(out);
  kinds.resize(out);
}

}  // namespace

void tokenizeFormula(Formula& formula, std::vector<TokenKind>& kinds) {
  const std::size_t first = formula.tokens.size();
  kinds.resize(first, TokenKind::WhiteSpace);
  const std::wstring_view text = formula.text;

  std::vector<Chunk> chunks;
  chunks.reserve(16);
  cutIntoChunks(text, chunks);

  formula.tokens.reserve(first + chunks.size() * 2);
  kinds.reserve(first + chunks.size() * 2);
  // Quoted texts and bracketed names are never split: they may hold ( ) , and operator characters.
  for (const Chunk& chunk : chunks) {
    if (opensQuoteOrBracket(text[chunk.start])) {
      addToken(formula, chunk, kinds);
      continue;
    }
    splitChunk(text, chunk, detail::searchSeparator, [&](Chunk bySeparator) {
      splitChunk(text, bySeparator, detail::searchOperator,
                 [&](Chunk byOperator) { addToken(formula, byOperator, kinds); });
    });
  }
  mergeWhitespace(formula, first, kinds);
}

}  // namespace detail

void Formula::processFormula(bool tokensOnly) {
  std::vector<detail::TokenKind> kinds;
  const std::size_t first = tokens.size();
  detail::tokenizeFormula(*this, kinds);
  if (tokensOnly) return;
  detail::parseFormula(*this, first, kinds);
}

bool Formula::isIdentifier() const {
  return tokens.size() == 1 && dynamic_cast<const Identifier*>(tokens.front().get()) != nullptr;
}

}  // namespace TypesDll::Property
