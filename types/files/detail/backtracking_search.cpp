#include "types/files/detail/backtracking_search.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

// The walk below mirrors, choice for choice, the depth-first matcher of this release of the
// standard library (its order of alternatives, its guard against empty repetitions, its
// look-aheads and captures); another release must be compared with it again before it is used.
#if !defined(__GLIBCXX__) || _GLIBCXX_RELEASE != 12
#error "BacktrackingSearch follows the regular-expression matcher of libstdc++ 12"
#endif

namespace TypesDll::files_detail {
namespace {

using Nfa = std::__detail::_NFA<std::regex_traits<char>>;
using NfaPointer = std::shared_ptr<const Nfa> std::regex::*;
using StateId = std::__detail::_StateIdT;
using ByteSet = std::bitset<256>;

// std::regex keeps its automaton private; an explicit instantiation may name a private member,
// which is the standard way to reach it without touching the library.
NfaPointer automatonMember();
template <NfaPointer Member>
struct AutomatonAccess {
  friend NfaPointer automatonMember() { return Member; }
};
template struct AutomatonAccess<&std::regex::_M_automaton>;

const Nfa& automatonOf(const std::regex& expression) {
  return *(expression.*automatonMember());
}

// How often a repetition has run at the position it last started at: the standard matcher lets
// a repetition run at most twice without reading anything.
struct RepeatCount {
  std::int64_t position = 0;
  std::int32_t count = 0;
};

struct Capture {
  std::int64_t first = 0;
  std::int64_t second = 0;
  bool matched = false;
};

// A choice still open, or a change to take back when the walk returns past it.
enum class StepKind : std::uint8_t {
  Resume,          // go on at `state` from position a
  RepeatLazily,    // a lazy repetition whose shorter way failed: run it once more at a
  RestoreCount,    // the repetition `state` had count {a, small}
  RestoreFirst,    // capture `state` began at a
  RestoreCapture,  // capture `state` was {a, b, small}
  LookaheadFailed, // the look-ahead `state` entered at position a found nothing
  GreedyRun,       // a greedy repetition of one character ran from a to b; count before: {c, small}
  LazyRun,         // a lazy repetition of one character has reached b; count before: {c, small}
};

struct Step {
  StepKind kind;
  std::uint8_t small;
  std::int32_t state;
  std::int64_t a, b, c;
};

// The open choices, in chunks: growing never copies what is there, and memory can be used up to
// its end instead of to half of it.
class StepStack {
public:
  void push(const Step& step) {
    if (size_ == chunks_.size() * kChunk) chunks_.emplace_back(new Step[kChunk]);
    chunks_[size_ / kChunk][size_ % kChunk] = step;
    ++size_;
  }
  bool empty() const { return size_ == 0; }
  Step& top() { return chunks_[(size_ - 1) / kChunk][(size_ - 1) % kChunk]; }
  void pop() { --size_; }
  void clear() { size_ = 0; }

private:
  static constexpr std::size_t kChunk = 1u << 14;
  std::vector<std::unique_ptr<Step[]>> chunks_;
  std::size_t size_ = 0;
};

constexpr int kNotYet = -2;
constexpr int kNone = -1;

}  // namespace

struct BacktrackingSearch::Matcher {
  const Nfa& nfa;
  std::vector<ByteSet> sets;        // the bytes each character state takes, made on first use
  std::vector<char> setKnown;
  std::vector<int> oneCharacterBody;  // per repetition: its state set when it reads one byte
  ByteSet word;
  bool hasLookahead = false;
  ByteSet firstBytes;  // the bytes a match can begin with, when it must read one
  bool mayMatchEmpty = false;
  std::string prefix;  // the bytes every match begins with

  const unsigned char* text = nullptr;
  std::int64_t size = 0;
  bool previousAvailable = false;  // past the first start position

  // The walk of a look-ahead is a matcher of its own, with its own start and counts.
  struct Level {
    std::int64_t begin = 0;
    std::vector<RepeatCount> counts;
  };
  std::vector<Level> levels;
  std::size_t depth = 0;
  std::vector<Capture> captures;
  StepStack steps;

  explicit Matcher(const std::regex& expression)
      : nfa(automatonOf(expression)),
        sets(nfa.size()),
        setKnown(nfa.size(), 0),
        oneCharacterBody(nfa.size(), kNotYet),
        captures(nfa._M_sub_count()) {
    const auto& traits = nfa._M_traits;
    static const char kWord[] = "w";
    const auto wordClass = traits.lookup_classname(kWord, kWord + 1);
    for (int b = 0; b < 256; ++b) word[b] = traits.isctype(static_cast<char>(b), wordClass);
    for (const auto& state : nfa) {
      hasLookahead = hasLookahead || state._M_opcode() == std::__detail::_S_opcode_subexpr_lookahead;
    }
    findFirstBytes();
    findPrefix();
    levels.push_back(Level{0, std::vector<RepeatCount>(nfa.size())});
  }

  const ByteSet& setOf(StateId s) {
    const auto index = static_cast<std::size_t>(s);
    if (!setKnown[index]) {
      for (int b = 0; b < 256; ++b) sets[index][b] = nfa[s]._M_matches(static_cast<char>(b));
      setKnown[index] = 1;
    }
    return sets[index];
  }

  StateId skipDummies(StateId s) const {
    while (s >= 0 && nfa[s]._M_opcode() == std::__detail::_S_opcode_dummy) s = nfa[s]._M_next;
    return s;
  }

  // A superset of the bytes a match can begin with; a start position with another byte cannot
  // begin a match, and trying it changes nothing for the next one.
  void findFirstBytes() {
    std::vector<bool> seen(nfa.size(), false);
    std::vector<StateId> pending{nfa._M_start()};
    while (!pending.empty() && !mayMatchEmpty) {
      const StateId s = pending.back();
      pending.pop_back();
      if (s < 0 || seen[static_cast<std::size_t>(s)]) continue;
      seen[static_cast<std::size_t>(s)] = true;
      const auto& state = nfa[s];
      switch (state._M_opcode()) {
        case std::__detail::_S_opcode_match: firstBytes |= setOf(s); break;
        case std::__detail::_S_opcode_alternative:
        case std::__detail::_S_opcode_repeat:
          pending.push_back(state._M_alt);
          pending.push_back(state._M_next);
          break;
        case std::__detail::_S_opcode_accept:
        case std::__detail::_S_opcode_backref: mayMatchEmpty = true; break;
        default: pending.push_back(state._M_next); break;
      }
    }
  }

  // The single bytes the start of the automaton reads before it can branch.
  void findPrefix() {
    StateId s = skipDummies(nfa._M_start());
    while (s >= 0 && prefix.size() < 256) {
      const auto& state = nfa[s];
      const auto op = state._M_opcode();
      if (op == std::__detail::_S_opcode_match && setOf(s).count() == 1) {
        int byte = 0;
        while (!sets[static_cast<std::size_t>(s)][byte]) ++byte;
        prefix += static_cast<char>(byte);
      } else if (op != std::__detail::_S_opcode_subexpr_begin &&
                 op != std::__detail::_S_opcode_subexpr_end) {
        break;
      }
      s = skipDummies(state._M_next);
    }
  }

  // The byte set of a repetition whose body reads exactly one byte and comes back (x*, [ab]+?,
  // (?:a|b)*), or kNone. Such a repetition is run as one step over the whole run of bytes: the
  // positions it leaves to the rest of the expression, and their order, are the standard
  // matcher's. A body of several alternatives may try one position twice there, which gives the
  // same answer unless a look-ahead has left captures behind in between.
  int bodySet(StateId repeat) {
    int& known = oneCharacterBody[static_cast<std::size_t>(repeat)];
    if (known != kNotYet) return known;
    known = kNone;
    ByteSet bytes;
    int characters = 0;
    std::vector<StateId> pending{nfa[repeat]._M_alt};
    std::vector<StateId> seen;
    while (!pending.empty()) {
      const StateId s = skipDummies(pending.back());
      pending.pop_back();
      if (s < 0) return known;
      if (std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
      seen.push_back(s);
      const auto& state = nfa[s];
      if (state._M_opcode() == std::__detail::_S_opcode_alternative) {
        pending.push_back(state._M_alt);
        pending.push_back(state._M_next);
      } else if (state._M_opcode() == std::__detail::_S_opcode_match &&
                 skipDummies(state._M_next) == repeat) {
        bytes |= setOf(s);
        ++characters;
      } else {
        return known;
      }
    }
    if (characters == 0 || (characters > 1 && hasLookahead)) return known;
    sets[static_cast<std::size_t>(repeat)] = bytes;
    known = static_cast<int>(repeat);
    return known;
  }

  RepeatCount& countOf(StateId repeat) {
    return levels[depth].counts[static_cast<std::size_t>(repeat)];
  }

  void push(StepKind kind, StateId state, std::int64_t a, std::int64_t b = 0, std::int64_t c = 0,
            std::uint8_t small = 0) {
    steps.push(Step{kind, small, static_cast<std::int32_t>(state), a, b, c});
  }

  // One more run of the repetition's body from `at`, as the standard matcher allows it.
  bool repeatOnceMore(StateId repeat, std::int64_t at, StateId& s) {
    RepeatCount& count = countOf(repeat);
    if (count.count != 0 && count.position == at && count.count >= 2) return false;
    push(StepKind::RestoreCount, repeat, count.position, 0, 0,
         static_cast<std::uint8_t>(count.count));
    if (count.count == 0 || count.position != at) {
      count = RepeatCount{at, 1};
    } else {
      ++count.count;
    }
    s = nfa[repeat]._M_alt;
    return true;
  }

  bool atWordBoundary(std::int64_t at) const {
    const bool left = (at != levels[depth].begin || previousAvailable) && word[text[at - 1]];
    const bool right = at != size && word[text[at]];
    return left != right;
  }

  void enterLookahead(std::int64_t at) {
    ++depth;
    if (levels.size() == depth) levels.push_back(Level{0, std::vector<RepeatCount>(nfa.size())});
    levels[depth].begin = at;
  }

  // The look-ahead's walk found a match: its open choices are dropped (the captures it made
  // stay, as in the standard matcher), its counts are put back to their fresh state.
  Step leaveSucceededLookahead() {
    for (;;) {
      const Step step = steps.top();
      steps.pop();
      switch (step.kind) {
        case StepKind::LookaheadFailed: --depth; return step;
        case StepKind::RestoreCount: countOf(step.state) = RepeatCount{step.a, step.small}; break;
        case StepKind::GreedyRun:
        case StepKind::LazyRun: countOf(step.state) = RepeatCount{step.c, step.small}; break;
        default: break;
      }
    }
  }

  // Takes back changes down to the newest open choice and takes it: false when none is left.
  bool backtrack(StateId& s, std::int64_t& at) {
    while (!steps.empty()) {
      Step& step = steps.top();
      const StateId state = step.state;
      switch (step.kind) {
        case StepKind::Resume:
          s = state;
          at = step.a;
          steps.pop();
          return true;
        case StepKind::RepeatLazily: {
          const std::int64_t from = step.a;
          steps.pop();
          if (repeatOnceMore(state, from, s)) {
            at = from;
            return true;
          }
          break;
        }
        case StepKind::RestoreCount:
          countOf(state) = RepeatCount{step.a, step.small};
          steps.pop();
          break;
        case StepKind::RestoreFirst:
          captures[static_cast<std::size_t>(state)].first = step.a;
          steps.pop();
          break;
        case StepKind::RestoreCapture:
          captures[static_cast<std::size_t>(state)] = Capture{step.a, step.b, step.small != 0};
          steps.pop();
          break;
        case StepKind::LookaheadFailed:
          at = step.a;
          steps.pop();
          --depth;
          if (nfa[state]._M_neg) {
            s = nfa[state]._M_next;
            return true;
          }
          break;
        case StepKind::GreedyRun:
          if (step.b == step.a) {
            countOf(state) = RepeatCount{step.c, step.small};
            steps.pop();
            break;
          }
          --step.b;
          countOf(state) = step.b == step.a ? RepeatCount{step.c, step.small}
                                            : RepeatCount{step.b - 1, 1};
          s = nfa[state]._M_next;
          at = step.b;
          return true;
        case StepKind::LazyRun:
          if (step.b < size && sets[static_cast<std::size_t>(state)][text[step.b]]) {
            countOf(state) = RepeatCount{step.b, 1};
            at = ++step.b;
            s = nfa[state]._M_next;
            return true;
          }
          countOf(state) = RepeatCount{step.c, step.small};
          steps.pop();
          break;
      }
    }
    return false;
  }

  // Whether a match begins at `start`.
  bool matchesAt(std::int64_t start) {
    std::fill(captures.begin(), captures.end(), Capture{});
    steps.clear();
    depth = 0;
    levels[0].begin = start;
    StateId s = nfa._M_start();
    std::int64_t at = start;
    for (;;) {
      const auto& state = nfa[s];
      bool advanced = false;
      switch (state._M_opcode()) {
        case std::__detail::_S_opcode_repeat: {
          RepeatCount& count = countOf(s);
          const bool fresh = count.count == 0 || count.position != at;
          const int body = fresh ? bodySet(s) : kNone;
          if (body != kNone && !state._M_neg) {
            const ByteSet& bytes = sets[static_cast<std::size_t>(body)];
            std::int64_t end = at;
            while (end < size && bytes[text[end]]) ++end;
            push(StepKind::GreedyRun, s, at, end, count.position,
                 static_cast<std::uint8_t>(count.count));
            if (end != at) count = RepeatCount{end - 1, 1};
            at = end;
            s = state._M_next;
            advanced = true;
          } else if (body != kNone) {
            push(StepKind::LazyRun, s, at, at, count.position,
                 static_cast<std::uint8_t>(count.count));
            s = state._M_next;
            advanced = true;
          } else if (!state._M_neg) {
            push(StepKind::Resume, state._M_next, at);
            advanced = repeatOnceMore(s, at, s);
          } else {
            push(StepKind::RepeatLazily, s, at);
            s = state._M_next;
            advanced = true;
          }
          break;
        }
        case std::__detail::_S_opcode_alternative:
          push(StepKind::Resume, state._M_next, at);
          s = state._M_alt;
          advanced = true;
          break;
        case std::__detail::_S_opcode_subexpr_begin: {
          Capture& capture = captures[state._M_subexpr];
          push(StepKind::RestoreFirst, static_cast<StateId>(state._M_subexpr), capture.first);
          capture.first = at;
          s = state._M_next;
          advanced = true;
          break;
        }
        case std::__detail::_S_opcode_subexpr_end: {
          Capture& capture = captures[state._M_subexpr];
          push(StepKind::RestoreCapture, static_cast<StateId>(state._M_subexpr), capture.first,
               capture.second, 0, capture.matched ? 1 : 0);
          capture.second = at;
          capture.matched = true;
          s = state._M_next;
          advanced = true;
          break;
        }
        case std::__detail::_S_opcode_line_begin_assertion:
          advanced = at == levels[depth].begin && !previousAvailable;
          s = state._M_next;
          break;
        case std::__detail::_S_opcode_line_end_assertion:
          advanced = at == size;
          s = state._M_next;
          break;
        case std::__detail::_S_opcode_word_boundary:
          advanced = atWordBoundary(at) != state._M_neg;
          s = state._M_next;
          break;
        case std::__detail::_S_opcode_subexpr_lookahead:
          push(StepKind::LookaheadFailed, s, at);
          enterLookahead(at);
          s = state._M_alt;
          advanced = true;
          break;
        case std::__detail::_S_opcode_match:
          if (at < size && setOf(s)[text[at]]) {
            ++at;
            s = state._M_next;
            advanced = true;
          }
          break;
        case std::__detail::_S_opcode_backref: {
          const Capture& capture = captures[state._M_backref_index];
          const std::int64_t length = capture.second - capture.first;
          if (capture.matched && length >= 0 && size - at >= length &&
              std::memcmp(text + capture.first, text + at, static_cast<std::size_t>(length)) == 0) {
            at += length;
            s = state._M_next;
            advanced = true;
          }
          break;
        }
        case std::__detail::_S_opcode_accept: {
          if (depth == 0) return true;
          const Step entered = leaveSucceededLookahead();
          const auto& lookahead = nfa[entered.state];
          advanced = !lookahead._M_neg;
          at = entered.a;
          s = lookahead._M_next;
          break;
        }
        case std::__detail::_S_opcode_dummy:
          s = state._M_next;
          advanced = true;
          break;
        default: break;
      }
      if (!advanced && !backtrack(s, at)) return false;
    }
  }

  // The standard search: every start position in turn, the first one without a character
  // before it.
  bool search(std::string_view where) {
    text = reinterpret_cast<const unsigned char*>(where.data());
    size = static_cast<std::int64_t>(where.size());
    // A failed start position takes back all it changed; a match of the last search did not.
    for (Level& level : levels) std::fill(level.counts.begin(), level.counts.end(), RepeatCount{});
    const std::boyer_moore_horspool_searcher findPrefix(prefix.begin(), prefix.end());
    for (std::int64_t start = 0; start <= size; ++start) {
      if (!prefix.empty()) {
        const char* from = where.data() + start;
        const char* found = std::search(from, where.data() + where.size(), findPrefix);
        if (found == where.data() + where.size()) return false;
        start += found - from;
      } else if (!mayMatchEmpty) {
        while (start < size && !firstBytes[text[start]]) ++start;
        if (start == size) return false;
      }
      previousAvailable = start > 0;
      if (matchesAt(start)) return true;
    }
    return false;
  }
};

bool BacktrackingSearch::needsBacktracking(const std::regex& expression) {
  return automatonOf(expression)._M_has_backref;
}

BacktrackingSearch::BacktrackingSearch(const std::regex& expression)
    : matcher_(std::make_unique<Matcher>(expression)) {}

BacktrackingSearch::~BacktrackingSearch() = default;

bool BacktrackingSearch::foundIn(std::string_view text) { return matcher_->search(text); }

}  // namespace TypesDll::files_detail
