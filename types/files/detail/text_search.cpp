#include "types/files/detail/text_search.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace TypesDll::files_detail {
namespace {

using ByteSet = std::bitset<256>;

// The meaning of the character classes and of word boundaries, from the locale, as the standard
// library's regular-expression traits take them.
struct Classes {
  ByteSet digit, space, word;

  explicit Classes(const std::locale& locale) {
    const auto& ctype = std::use_facet<std::ctype<char>>(locale);
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      digit[b] = ctype.is(std::ctype_base::digit, c);
      space[b] = ctype.is(std::ctype_base::space, c);
      word[b] = ctype.is(std::ctype_base::alnum, c) || c == '_';
    }
  }

  // \d \D \s \S \w \W
  ByteSet named(char letter) const {
    switch (letter) {
      case 'd': return digit;
      case 'D': return ~digit;
      case 's': return space;
      case 'S': return ~space;
      case 'w': return word;
      default: return ~word;
    }
  }
};

// ---- Syntax tree -------------------------------------------------------------------------------

enum class Kind { Bytes, Concat, Alternate, Repeat, Begin, End, WordBoundary, NotWordBoundary };

struct Tree {
  Kind kind;
  ByteSet bytes;              // Bytes
  std::vector<int> children;  // Concat, Alternate, Repeat (one)
  long min = 0, max = 0;      // Repeat; max < 0: no upper bound
};

// Thrown when the expression uses something this search leaves to the standard library.
struct Unsupported {};

// Reads an expression the way the standard library's ECMAScript grammar does, its quirks
// included ("\cX" is the letter X, quantifiers may follow one another, ']' and '}' are
// ordinary characters).
class Parser {
public:
  Parser(std::string_view text, const Classes& classes) : text_(text), classes_(classes) {}

  int parse(std::vector<Tree>& trees) {
    trees_ = &trees;
    const int root = disjunction();
    if (pos_ != text_.size()) throw Unsupported{};
    return root;
  }

private:
  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }
  char take() {
    if (atEnd()) throw Unsupported{};
    return text_[pos_++];
  }

  int add(Tree tree) {
    trees_->push_back(std::move(tree));
    return static_cast<int>(trees_->size() - 1);
  }
  int bytes(const ByteSet& set) { return add(Tree{Kind::Bytes, set, {}}); }
  int byte(char c) {
    ByteSet set;
    set[static_cast<unsigned char>(c)] = true;
    return bytes(set);
  }

  int disjunction() {
    std::vector<int> alternatives{alternative()};
    while (!atEnd() && peek() == '|') {
      ++pos_;
      alternatives.push_back(alternative());
    }
    if (alternatives.size() == 1) return alternatives[0];
    return add(Tree{Kind::Alternate, {}, std::move(alternatives)});
  }

  int alternative() {
    std::vector<int> terms;
    while (!atEnd() && peek() != '|' && peek() != ')') terms.push_back(term());
    return add(Tree{Kind::Concat, {}, std::move(terms)});
  }

  int term() {
    const char c = take();
    if (c == '^') return add(Tree{Kind::Begin, {}, {}});
    if (c == '$') return add(Tree{Kind::End, {}, {}});
    if (c == '\\' && !atEnd() && (peek() == 'b' || peek() == 'B')) {
      return add(Tree{take() == 'b' ? Kind::WordBoundary : Kind::NotWordBoundary, {}, {}});
    }
    int result = atom(c);
    while (!atEnd()) {
      long min = 0, max = -1;
      const char q = peek();
      if (q == '*') {
        ++pos_;
      } else if (q == '+') {
        ++pos_;
        min = 1;
      } else if (q == '?') {
        ++pos_;
        max = 1;
      } else if (q == '{') {
        ++pos_;
        min = max = count();
        if (!atEnd() && peek() == ',') {
          ++pos_;
          max = !atEnd() && peek() == '}' ? -1 : count();
        }
        if (take() != '}' || (max >= 0 && max < min)) throw Unsupported{};
      } else {
        break;
      }
      if (!atEnd() && peek() == '?') ++pos_;  // lazy: the same texts match
      result = add(Tree{Kind::Repeat, {}, {result}, min, max});
    }
    return result;
  }

  long count() {
    long value = 0;
    bool any = false;
    while (!atEnd() && peek() >= '0' && peek() <= '9') {
      value = value * 10 + (take() - '0');
      if (value > 100000) throw Unsupported{};
      any = true;
    }
    if (!any) throw Unsupported{};
    return value;
  }

  int atom(char c) {
    switch (c) {
      case '.': {
        ByteSet any;
        any.set();
        any['\n'] = any['\r'] = false;
        return bytes(any);
      }
      case '(': {
        if (!atEnd() && peek() == '?') {
          ++pos_;
          if (take() != ':') throw Unsupported{};  // look-aheads
        }
        const int inner = disjunction();
        if (take() != ')') throw Unsupported{};
        return inner;
      }
      case '[': return bracket();
      case '\\': {
        ByteSet set;
        escape(false, set);
        return bytes(set);
      }
      case '^': case '$': case '*': case '+': case '?': case '{': case ')': case '|':
        throw Unsupported{};
      default: return byte(c);
    }
  }

  // Reads what follows a backslash into `set`; true when it names one character (which a range
  // in brackets may use), false for a class such as \d.
  bool escape(bool inBracket, ByteSet& set) {
    const char c = take();
    auto single = [&set](char value) {
      set[static_cast<unsigned char>(value)] = true;
      return true;
    };
    switch (c) {
      case '0': return single('\0');
      case 'f': return single('\f');
      case 'n': return single('\n');
      case 'r': return single('\r');
      case 't': return single('\t');
      case 'v': return single('\v');
      case 'b':
        if (!inBracket) throw Unsupported{};
        return single('\b');
      case 'd': case 'D': case 's': case 'S': case 'w': case 'W':
        set |= classes_.named(c);
        return false;
      case 'c': return single(take());
      case 'x': {
        int value = 0;
        for (int i = 0; i < 2; ++i) {
          const char h = take();
          const int digit = h >= '0' && h <= '9'   ? h - '0'
                            : h >= 'a' && h <= 'f' ? h - 'a' + 10
                            : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                   : -1;
          if (digit < 0) throw Unsupported{};
          value = value * 16 + digit;
        }
        return single(static_cast<char>(value));
      }
      case 'u': case 'B': throw Unsupported{};
      default:
        if (c >= '1' && c <= '9') throw Unsupported{};  // back-references
        return single(c);
    }
  }

  // A bracket expression, read as the standard library reads it: a '-' after a character makes
  // a range (compared as the platform's char values), elsewhere it is itself.
  int bracket() {
    bool negated = false;
    if (!atEnd() && peek() == '^') {
      ++pos_;
      negated = true;
    }
    ByteSet set;
    bool pending = false;  // a character read, not yet added: it may start a range
    char last = 0;
    auto addLast = [&] {
      if (pending) set[static_cast<unsigned char>(last)] = true;
      pending = false;
    };
    auto addRange = [&](char from, char to) {
      if (from > to) throw Unsupported{};
      for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        if (from <= c && c <= to) set[b] = true;
      }
    };
    // Reads one character or class; true and `c` for a character.
    auto item = [&](char first, char& c, ByteSet& classSet) {
      if (first == '\\') {
        ByteSet one;
        if (escape(true, one)) {
          for (int b = 0; b < 256; ++b) {
            if (one[b]) c = static_cast<char>(b);
          }
          return true;
        }
        classSet = one;
        return false;
      }
      if (first == '[' && !atEnd() && (peek() == '.' || peek() == ':' || peek() == '=')) {
        throw Unsupported{};
      }
      c = first;
      return true;
    };
    bool lastWasClass = false;
    for (;;) {
      const char first = take();
      if (first == ']') break;
      if (first == '-') {
        if (!atEnd() && peek() == ']') {
          addLast();
          set['-'] = true;
          ++pos_;
          break;
        }
        if (lastWasClass) throw Unsupported{};
        if (pending) {
          const char next = take();
          char to = '-';
          if (next != '-') {
            ByteSet classSet;
            if (!item(next, to, classSet)) throw Unsupported{};
          }
          addRange(last, to);
          pending = false;
          continue;
        }
        pending = true;
        last = '-';
        continue;
      }
      char c = 0;
      ByteSet classSet;
      if (item(first, c, classSet)) {
        addLast();
        pending = true;
        last = c;
        lastWasClass = false;
      } else {
        addLast();
        set |= classSet;
        lastWasClass = true;
      }
    }
    addLast();
    return bytes(negated ? ~set : set);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  const Classes& classes_;
  std::vector<Tree>* trees_ = nullptr;
};

// ---- Automaton ---------------------------------------------------------------------------------

enum class Op : std::uint8_t { Bytes, Split, Begin, End, WordBoundary, NotWordBoundary, Accept };

struct Node {
  Op op;
  int out = -1;
  int out1 = -1;  // Split
  int set = -1;   // Bytes
};

// States beyond this many come from counted repetitions of large groups; such expressions are
// left to the standard library.
constexpr std::size_t kMaxNodes = 200000;

class Builder {
public:
  Builder(const std::vector<Tree>& trees, std::vector<Node>& nodes, std::vector<ByteSet>& sets)
      : trees_(trees), nodes_(nodes), sets_(sets) {}

  // The first node of the tree followed by `next`.
  int build(int tree, int next) {
    const Tree& t = trees_[tree];
    switch (t.kind) {
      case Kind::Bytes:
        sets_.push_back(t.bytes);
        return add(Node{Op::Bytes, next, -1, static_cast<int>(sets_.size() - 1)});
      case Kind::Concat:
        for (auto child = t.children.rbegin(); child != t.children.rend(); ++child) {
          next = build(*child, next);
        }
        return next;
      case Kind::Alternate: {
        int start = build(t.children.back(), next);
        for (std::size_t i = t.children.size() - 1; i-- > 0;) {
          start = add(Node{Op::Split, build(t.children[i], next), start});
        }
        return start;
      }
      case Kind::Repeat: {
        const int child = t.children[0];
        int start = next;
        if (t.max < 0) {
          const int loop = add(Node{Op::Split, -1, next});
          nodes_[loop].out = build(child, loop);
          start = loop;
        } else {
          for (long i = t.min; i < t.max; ++i) start = add(Node{Op::Split, build(child, start), next});
        }
        for (long i = 0; i < t.min; ++i) start = build(child, start);
        return start;
      }
      case Kind::Begin: return add(Node{Op::Begin, next});
      case Kind::End: return add(Node{Op::End, next});
      case Kind::WordBoundary: return add(Node{Op::WordBoundary, next});
      case Kind::NotWordBoundary: return add(Node{Op::NotWordBoundary, next});
    }
    throw Unsupported{};
  }

private:
  int add(Node node) {
    if (nodes_.size() >= kMaxNodes) throw Unsupported{};
    nodes_.push_back(node);
    return static_cast<int>(nodes_.size() - 1);
  }

  const std::vector<Tree>& trees_;
  std::vector<Node>& nodes_;
  std::vector<ByteSet>& sets_;
};

}  // namespace

// The expression's automaton, run as a deterministic one whose states (sets of nodes) are made
// when the text first leads to them. A state keeps the conditions it cannot yet decide (a word
// boundary or the end, which depend on the next byte) as members; they are decided on the step
// that reads that byte. The start node joins at every position, so one pass finds a match that
// begins anywhere.
struct TextSearch::Automaton {
  std::vector<Node> nodes;
  std::vector<ByteSet> sets;
  ByteSet word;
  int root = -1;

  static constexpr int kUnknown = -1;
  static constexpr int kMatch = -2;
  // About 1 KiB each; beyond this many the states are forgotten and made again as needed.
  static constexpr std::size_t kMaxStates = 4096;

  struct State {
    std::vector<int> members;
    bool previousIsWord = false;
    bool atStart = false;
  };
  std::vector<State> states;
  // The transition of state s on byte b at s * 256 + b: the next state times 256, or kUnknown
  // until the text first takes it. One flat table keeps the loop to one load per byte.
  std::vector<int> next;
  std::unordered_map<std::string, int> known;

  // Marks for the closure walk; a new generation clears them all at once.
  std::vector<unsigned> marks;
  unsigned generation = 0;
  std::vector<int> stack, decided, seeds, members;

  struct Position {
    bool decide;  // false: keep end and word-boundary conditions as members
    bool atStart, previousIsWord, nextIsWord, atEnd;
  };

  // Adds to `out` the byte nodes and undecided conditions reachable from the seeds without
  // reading; true when the accepting node is reachable.
  bool close(const std::vector<int>& from, const Position& at, std::vector<int>& out) {
    if (++generation == 0) {
      std::fill(marks.begin(), marks.end(), 0u);
      generation = 1;
    }
    bool accepted = false;
    stack.assign(from.begin(), from.end());
    while (!stack.empty()) {
      const int n = stack.back();
      stack.pop_back();
      if (marks[n] == generation) continue;
      marks[n] = generation;
      const Node& node = nodes[n];
      bool holds = false;
      switch (node.op) {
        case Op::Bytes: out.push_back(n); continue;
        case Op::Accept: accepted = true; continue;
        case Op::Split:
          stack.push_back(node.out1);
          stack.push_back(node.out);
          continue;
        case Op::Begin: holds = at.atStart; break;
        case Op::End:
        case Op::WordBoundary:
        case Op::NotWordBoundary:
          if (!at.decide) {
            out.push_back(n);
            continue;
          }
          holds = node.op == Op::End ? at.atEnd
                  : node.op == Op::WordBoundary ? at.previousIsWord != at.nextIsWord
                                                : at.previousIsWord == at.nextIsWord;
          break;
      }
      if (holds) stack.push_back(node.out);
    }
    return accepted;
  }

  int stateFor(std::vector<int>& set, bool previousIsWord, bool atStart) {
    std::sort(set.begin(), set.end());
    std::string key(reinterpret_cast<const char*>(set.data()), set.size() * sizeof(int));
    key += static_cast<char>((previousIsWord ? 1 : 0) | (atStart ? 2 : 0));
    const auto found = known.find(key);
    if (found != known.end()) return found->second;
    State state;
    state.members = set;
    state.previousIsWord = previousIsWord;
    state.atStart = atStart;
    states.push_back(std::move(state));
    next.resize(states.size() * 256, kUnknown);
    const int index = static_cast<int>(states.size() - 1);
    known.emplace(std::move(key), index);
    return index;
  }

  // The start state, or kMatch when the expression matches the empty text at the start.
  int start() {
    forget();
    marks.assign(nodes.size(), 0u);
    members.clear();
    if (close({root}, Position{false, true, false, false, false}, members)) return kMatch;
    return stateFor(members, false, true);
  }

  // The state after reading `byte` in state `from`, or kMatch when a match ends here.
  int step(int from, unsigned char byte) {
    const bool nextIsWord = word[byte];
    decided.clear();
    {
      const State& state = states[from];
      const Position here{true, state.atStart, state.previousIsWord, nextIsWord, false};
      if (close(state.members, here, decided)) return kMatch;
    }
    seeds.clear();
    for (const int n : decided) {
      if (nodes[n].op == Op::Bytes && sets[nodes[n].set][byte]) seeds.push_back(nodes[n].out);
    }
    seeds.push_back(root);
    members.clear();
    if (close(seeds, Position{false, false, false, false, false}, members)) return kMatch;
    if (states.size() >= kMaxStates) {
      forget();
      return stateFor(members, nextIsWord, false);
    }
    const int to = stateFor(members, nextIsWord, false);
    next[static_cast<std::size_t>(from) * 256 + byte] = to * 256;
    return to;
  }

  void forget() {
    states.clear();
    known.clear();
    next.clear();
  }

  bool acceptsAtEnd(int from) {
    decided.clear();
    const State& state = states[from];
    return close(state.members, Position{true, state.atStart, state.previousIsWord, false, true},
                 decided);
  }
};

std::unique_ptr<TextSearch> TextSearch::compile(std::string_view expression,
                                                const std::locale& locale) {
  try {
    const Classes classes(locale);
    std::vector<Tree> trees;
    const int tree = Parser(expression, classes).parse(trees);
    auto automaton = std::make_unique<Automaton>();
    automaton->word = classes.word;
    automaton->nodes.push_back(Node{Op::Accept});
    automaton->root = Builder(trees, automaton->nodes, automaton->sets).build(tree, 0);
    return std::unique_ptr<TextSearch>(new TextSearch(std::move(automaton)));
  } catch (const Unsupported&) {
    return nullptr;
  }
}

TextSearch::TextSearch(std::unique_ptr<Automaton> automaton) : automaton_(std::move(automaton)) {}

TextSearch::~TextSearch() = default;

bool TextSearch::foundIn(std::string_view text) {
  Automaton& a = *automaton_;
  const int first = a.start();
  if (first == Automaton::kMatch) return true;
  int offset = first * 256;  // of the current state's transitions
  const int* table = a.next.data();
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    int next = table[offset + byte];
    if (next < 0) {
      const int state = a.step(offset / 256, byte);
      if (state == Automaton::kMatch) return true;
      table = a.next.data();
      next = state * 256;
    }
    offset = next;
  }
  return a.acceptsAtEnd(offset / 256);
}

}  // namespace TypesDll::files_detail
