// Parsing of a formula's tokens into its expression list: parenthesis levels, primaries, then calls
// and parentheses innermost-last and operators by precedence and associativity. The parse keeps an
// explicit stack of open parentheses instead of recursing, so the depth of nesting is limited only
// by memory.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "types/property/detail/formula_steps.h"
#include "types/property/formula.h"

namespace TypesDll::Property::detail {
namespace {

// Error codes that the parser raises. Each throw decides on its own whether a text range goes with
// the code.
constexpr int unbalancedParentheses = 1977;
constexpr int missingOperand = 1979;
constexpr int misplacedToken = 1982;
constexpr int wrongArguments = 1984;

// These are the precedences the operator table assigns, ordered from tightest to loosest binding:
// ^ is 4, * and / are 5, + and - are 6, the comparisons are 9, and = and != are 10. An operator
// whose precedence is not listed is never combined, and it fails the final check in reduce.
constexpr std::array<int, 5> precedenceLevels{4, 5, 6, 9, 10};

// One entry of the working sequence: a node of the expression list, or a token still to be parsed.
struct Element {
  bool isNode = false;
  TokenKind kind = TokenKind::Operator;
  // The separator and operator fields are copied from the token only for tokens of those kinds.
  // Nodes keep the defaults.
  int separatorType = 0;
  int operatorType = 0;
  int precedence = 0;
  bool leftAssociative = true;
  bool emptyArgument = false;  // for a "(" of a call: one of its arguments is empty
  std::size_t closing = 0;     // for a "(": where its ")" is in the sequence
  std::size_t index = 0;       // node index, or token index for a token
  FormulaPosition position{};
};

// A doubly linked list over the slice of work_ being reduced, indexed from base_. Merging an
// operator with its operands drops them without shifting work_. The value none ends the list at
// either side.
struct Link {
  std::size_t prev;
  std::size_t next;
  bool alive;
};

// Marks a missing neighbour in a Link or a place not yet found. It equals Expression::noIndex.
constexpr std::size_t none = static_cast<std::size_t>(-1);

class Parser {
public:
  // kinds holds one TokenKind per token, parallel to formula.tokens, and parsing starts at token
  // first. Both referenced objects must outlive the parser.
  Parser(Formula& formula, std::size_t first, const std::vector<TokenKind>& kinds)
      : formula_(formula), first_(first), kinds_(kinds) {}

  // The order matters. findGroups relies on the balance that assignLevels checks, and
  // parseSequence relies on the closing places and empty-argument flags that findGroups records.
  // The result is the index of the root node.
  std::size_t run() {
    assignLevels();
    makePrimaries();
    findGroups();
    return parseSequence();
  }

private:
  bool isSeparator(const Element& e, int type) const {
    return !e.isNode && e.kind == TokenKind::Separator && e.separatorType == type;
  }

  // Every node is added only after its children, so a child's index is always below its parent's.
  std::size_t addNode(std::shared_ptr<Expression> node) {
    const std::size_t index = formula_.expressions.size();
    node->index = index;
    formula_.expressions.push_back(std::move(node));
    return index;
  }

  Element nodeElement(std::size_t index) const {
    Element e;
    e.isNode = true;
    e.index = index;
    e.position = formula_.expressions[index]->position;
    return e;
  }

  // Gives every parenthesis its depth and rejects a text whose parentheses do not balance.
  void assignLevels() {
    const auto& tokens = formula_.tokens;
    int depth = 0;
    std::size_t firstSeparator = none;
    std::size_t stoppedAt = none;
    for (std::size_t i = first_; i < tokens.size(); ++i) {
      if (kinds_[i] != TokenKind::Separator) continue;
      auto& separator = static_cast<Separator&>(*tokens[i]);
      if (firstSeparator == none) firstSeparator = i;
      if (separator.type == Separator::Open) {
        // An opening parenthesis takes the depth inside it, and its closing one takes the same
        // value. In ((x)) the levels read 1, 2, 2, 1.
        separator.level = ++depth;
      } else if (separator.type == Separator::Close) {
        separator.level = depth--;
        // A closing parenthesis with no opening one before it stops the scan at once.
        if (depth < 0) {
          stoppedAt = i;
          break;
        }
      }
    }
    if (stoppedAt == none && depth == 0) return;
    // The range runs from the first separator, which may be a comma, to the stray closing
    // parenthesis. When an opening one is left unclosed, it runs to the end of the last token. Any
    // failure implies a separator was seen, so firstSeparator is set.
    const std::size_t end = stoppedAt != none ? tokens[stoppedAt]->position[1] : tokens.back()->position[1];
    throw FormulaException(unbalancedParentheses,
                           FormulaPosition{tokens[firstSeparator]->position[0], end});
  }

  // Turns the tokens from first_ on into the working sequence. Numbers, strings and parameters
  // become nodes at once. Every other token stays an element carrying what the later steps need.
  void makePrimaries() {
    const auto& tokens = formula_.tokens;
    sequence_.reserve(tokens.size() - first_);
    for (std::size_t i = first_; i < tokens.size(); ++i) {
      const Token& token = *tokens[i];
      switch (kinds_[i]) {
        case TokenKind::NumericLiteral: {
          const double value = static_cast<const NumericLiteral&>(token).value;
          std::shared_ptr<NumberConstantExpression> number;
          // A unit keyword as the very next token is folded into the number and skipped, giving
          // one node spanning both tokens. A number without one gets the undefined unit. A unit
          // keyword anywhere else stays a token, which reduce rejects.
          if (i + 1 < tokens.size() && kinds_[i + 1] == TokenKind::UnitKeyword) {
            const auto& unit = static_cast<const UnitKeyword&>(*tokens[i + 1]);
            number = std::make_shared<NumberConstantExpression>(
                value, unit.unit, FormulaPosition{token.position[0], unit.position[1]});
            ++i;
          } else {
            Unit undefined;
            undefined.setUndefined();
            number = std::make_shared<NumberConstantExpression>(value, std::move(undefined), token.position);
          }
          sequence_.push_back(nodeElement(addNode(std::move(number))));
          break;
        }
        case TokenKind::StringLiteral:
          sequence_.push_back(nodeElement(addNode(std::make_shared<StringConstantExpression>(
              static_cast<const StringLiteral&>(token).value, token.position))));
          break;
        case TokenKind::Identifier:
          // Identifiers are parameters and are accepted only in the WithParameters mode.
          if (formula_.mode != Formula::WithParameters) {
            throw FormulaException(misplacedToken, token.position);
          }
          sequence_.push_back(nodeElement(
              addNode(std::make_shared<ParameterExpression>(token.text, token.position))));
          break;
        default: {
          Element e;
          e.kind = kinds_[i];
          e.index = i;
          e.position = token.position;
          if (e.kind == TokenKind::Separator) {
            e.separatorType = static_cast<const Separator&>(token).type;
          } else if (e.kind == TokenKind::Operator) {
            const auto& op = static_cast<const Operator&>(token);
            e.operatorType = op.type;
            e.precedence = op.precedence;
            e.leftAssociative = op.leftAssociative;
          }
          sequence_.push_back(e);
          break;
        }
      }
    }
  }

  // A "(" opens a call when the element just before it is a function keyword token.
  bool opensCall(std::size_t k) const {
    return k > 0 && !sequence_[k - 1].isNode && sequence_[k - 1].kind == TokenKind::FunctionKeyword;
  }

  // Pairs every "(" with its ")" and notes the calls with an empty argument: a comma of the call's
  // own level next to a parenthesis or to another such comma. The parentheses balance
  // (assignLevels).
  void findGroups() {
    std::vector<std::size_t> open;
    for (std::size_t k = 0; k < sequence_.size(); ++k) {
      const Element& e = sequence_[k];
      if (isSeparator(e, Separator::Open)) {
        open.push_back(k);
      } else if (isSeparator(e, Separator::Comma)) {
        // A comma belongs to the innermost open parenthesis, and only a call's commas count here.
        // One directly after the "(" or after another comma marks an empty argument, as in AND(,x)
        // or IF(a,,b).
        if (!open.empty() && opensCall(open.back()) &&
            (isSeparator(sequence_[k - 1], Separator::Open) ||
             isSeparator(sequence_[k - 1], Separator::Comma))) {
          sequence_[open.back()].emptyArgument = true;
        }
      } else if (isSeparator(e, Separator::Close)) {
        // The parentheses balance, so each closing one finds its opening one on the stack.
        const std::size_t o = open.back();
        open.pop_back();
        sequence_[o].closing = k;
        // A comma right before the ")" leaves the last argument empty, as in AND(x,).
        if (opensCall(o) && isSeparator(sequence_[k - 1], Separator::Comma)) sequence_[o].emptyArgument = true;
      }
    }
  }

  // One open parenthesis being parsed. Groups nest as a stack with the innermost last.
  struct Group {
    std::size_t open;       // place of the "(" in the sequence
    std::size_t pieceStart; // where the current argument or content starts in work_
    bool call;
    Element keyword;
    std::vector<std::size_t> arguments;
  };

  // Walks the sequence once, keeping the elements of all unfinished groups one after another in
  // work_. Each finished argument or group is reduced to one node that replaces its elements. As a
  // result, reduce only ever sees operators and operands, never parentheses.
  std::size_t parseSequence() {
    std::vector<Group> groups;
    work_.reserve(sequence_.size());
    for (std::size_t k = 0; k < sequence_.size(); ++k) {
      const Element& e = sequence_[k];
      const std::size_t pieceStart = groups.empty() ? 0 : groups.back().pieceStart;
      if (isSeparator(e, Separator::Open)) {
        Group group{k, 0, false, {}, {}};
        // The keyword must be the last element of the current piece. This holds only when it stood
        // directly before the "(", which matches opensCall in findGroups.
        if (work_.size() > pieceStart && !work_.back().isNode &&
            work_.back().kind == TokenKind::FunctionKeyword) {
          group.call = true;
          group.keyword = work_.back();
          work_.pop_back();
          // An empty argument is refused before anything inside the call is parsed. The range runs
          // from the function name to the call's ")".
          if (e.emptyArgument) {
            throw FormulaException(wrongArguments, FormulaPosition{group.keyword.position[0],
                                                                   sequence_[e.closing].position[1]});
          }
        }
        group.pieceStart = work_.size();
        groups.push_back(std::move(group));
        continue;
      }
      // A call's comma closes one argument: its elements are reduced to one node and removed from
      // work_. A comma in plain parentheses or at the top level is kept, and reduce rejects it
      // later.
      if (isSeparator(e, Separator::Comma) && !groups.empty() && groups.back().call) {
        Group& group = groups.back();
        group.arguments.push_back(reduce(group.pieceStart));
        work_.resize(group.pieceStart);
        continue;
      }
      if (isSeparator(e, Separator::Close)) {
        Group group = std::move(groups.back());
        groups.pop_back();
        std::size_t node;
        if (group.call) {
          // An empty last argument after a comma was refused at the "(" (findGroups).
          if (work_.size() > group.pieceStart) group.arguments.push_back(reduce(group.pieceStart));
          const auto& keyword = static_cast<const FunctionKeyword&>(*formula_.tokens[group.keyword.index]);
          const FormulaPosition range{group.keyword.position[0], e.position[1]};
          // The argument count must match the keyword's own. PI() passes with its empty list,
          // while SIN() has zero arguments against one and fails.
          if (group.arguments.size() != static_cast<std::size_t>(keyword.argumentCount)) {
            throw FormulaException(wrongArguments, range);
          }
          node = addNode(std::make_shared<FunctionExpression>(keyword.function,
                                                              std::move(group.arguments), range));
        } else {
          const std::size_t inner = reduce(group.pieceStart);
          node = addNode(std::make_shared<ParenExpression>(
              inner, FormulaPosition{sequence_[group.open].position[0], e.position[1]}));
        }
        // reduce only adds nodes, so the group's elements still start at pieceStart and are
        // replaced by the single new node.
        work_.resize(group.pieceStart);
        work_.push_back(nodeElement(node));
        continue;
      }
      work_.push_back(e);
    }
    // What remains after the last token is the top level, and it becomes the root.
    return reduce(0);
  }

  // Every element of a reduction that is not a node is an operator.
  bool isOperatorAt(std::size_t j, int precedence) const {
    const Element& e = work_[base_ + j];
    return links_[j].alive && !e.isNode && e.precedence == precedence;
  }

  // Only an operator or an operand after it is unlinked, so the first element never is.
  void unlink(std::size_t j) {
    Link& link = links_[j];
    link.alive = false;
    links_[link.prev].next = link.next;
    if (link.next != none) links_[link.next].prev = link.prev;
  }

  // Parses work_[start..] (no parentheses left in it) into one node and returns its index.
  std::size_t reduce(std::size_t start) {
    const std::size_t count = work_.size() - start;
    // Nothing to parse, as in an empty formula or (), fails without a position.
    if (count == 0) throw FormulaException(misplacedToken);
    if (count == 1) {
      // A lone operator, comma, function or unit name is no expression.
      if (!work_[start].isNode) throw FormulaException(misplacedToken, work_[start].position);
      return work_[start].index;
    }
    // Only nodes and operators may remain. A comma outside a call, a function keyword without "("
    // or a unit keyword not after a number fails here at its own place.
    for (std::size_t j = start; j < work_.size(); ++j) {
      const Element& e = work_[j];
      if (!e.isNode && e.kind != TokenKind::Operator) throw FormulaException(misplacedToken, e.position);
    }

    // base_ and links_ are shared by all calls. reduce never calls itself, so one set is enough.
    base_ = start;
    links_.resize(count);
    for (std::size_t j = 0; j < count; ++j) {
      links_[j] = Link{j == 0 ? none : j - 1, j + 1 == count ? none : j + 1, true};
    }
    auto at = [&](std::size_t j) -> Element& { return work_[base_ + j]; };

    // Unary operators first, so that -2^2 is (-2)^2 and 2*-3 is 2*(-3).
    for (const int precedence : precedenceLevels) {
      for (std::size_t j = 0; j < count; ++j) {
        if (!isOperatorAt(j, precedence)) continue;
        const std::size_t before = links_[j].prev;
        // An operator with a node right before it is binary and is left for the second pass. Any
        // other operator, whatever its type, takes the node after it as its operand.
        // UnaryOperatorExpression::evaluate later refuses types other than + and -.
        if (before != none && at(before).isNode) continue;
        const std::size_t after = links_[j].next;
        // Two operators in a row fail here. In 2*--3 the second - has the first one before it and
        // no node after it.
        if (after == none || !at(after).isNode) {
          throw FormulaException(missingOperand,
                                 FormulaPosition{at(before == none ? j : before).position[0],
                                                 at(after == none ? j : after).position[1]});
        }
        const FormulaPosition range{at(j).position[0], at(after).position[1]};
        const std::size_t node = addNode(
            std::make_shared<UnaryOperatorExpression>(at(j).operatorType, at(after).index, range));
        // The operator's place takes the new node, and its operand is dropped from the list.
        at(j) = nodeElement(node);
        unlink(after);
      }
    }

    // Binary operators come next, one precedence level at a time from tightest, so 1+2*3 becomes
    // 1+(2*3).
    for (const int precedence : precedenceLevels) {
      std::size_t firstOfLevel = none;
      for (std::size_t j = 0; j < count && firstOfLevel == none; ++j) {
        if (isOperatorAt(j, precedence)) firstOfLevel = j;
      }
      if (firstOfLevel == none) continue;
      // Associativity is read from the level's first operator, since the table gives each level
      // one direction. Left-associative levels scan from the left, so 8-4-2 becomes (8-4)-2. The ^
      // level scans from the right, so 2^3^2 becomes 2^(3^2).
      const bool leftToRight = at(firstOfLevel).leftAssociative;
      for (std::size_t step = 0; step < count; ++step) {
        const std::size_t j = leftToRight ? step : count - 1 - step;
        if (!isOperatorAt(j, precedence)) continue;
        const std::size_t before = links_[j].prev;
        const std::size_t after = links_[j].next;
        // A missing operand on either side, as in a trailing 2*, fails with a range over the
        // elements that are there.
        if (before == none || !at(before).isNode || after == none || !at(after).isNode) {
          throw FormulaException(missingOperand,
                                 FormulaPosition{at(before == none ? j : before).position[0],
                                                 at(after == none ? j : after).position[1]});
        }
        const FormulaPosition range{at(before).position[0], at(after).position[1]};
        const std::size_t node = addNode(std::make_shared<BinaryOperatorExpression>(
            at(j).operatorType, at(before).index, at(after).index, range));
        // The result takes the left operand's place, which is where the neighbouring operator on
        // either side looks for its operand.
        at(before) = nodeElement(node);
        unlink(j);
        unlink(after);
      }
    }

    // The survivors, in order, must all be nodes. An operator left here has a precedence outside
    // precedenceLevels.
    for (std::size_t j = 0; j != none; j = links_[j].next) {
      if (!at(j).isNode) throw FormulaException(misplacedToken, at(j).position);
    }
    const std::size_t second = links_[0].next;
    if (second == none) return at(0).index;
    // Two operands with no operator between them: point at where they meet.
    const FormulaPosition& a = at(0).position;
    const FormulaPosition& b = at(second).position;
    // The range takes up to five units from the end of the first operand and from the start of the
    // second. For 12 345, at [0,2] and [3,6], from is 2-2=0 and to is 3+3=6.
    const std::size_t from = a[1] - std::min<std::size_t>(5, a[1] - a[0]);
    const std::size_t to = b[0] + std::min<std::size_t>(5, b[1] - b[0]);
    throw FormulaException(misplacedToken, FormulaPosition{from, to});
  }

  Formula& formula_;
  std::size_t first_;
  const std::vector<TokenKind>& kinds_;
  // The tokens from first_ on, with numbers, strings and parameters already turned into nodes.
  std::vector<Element> sequence_;
  // The elements of unfinished pieces, stored one after another for nested groups.
  std::vector<Element> work_;
  std::size_t base_ = 0;
  std::vector<Link> links_;
};

}  // namespace

// Parses into formula.expressions and sets formula.root to the top node's index. On a
// FormulaException, root is not set, and the nodes added so far stay in the list.
void parseFormula(Formula& formula, std::size_t first, const std::vector<TokenKind>& kinds) {
  Parser parser(formula, first, kinds);
  formula.root = parser.run();
}

}  // namespace TypesDll::Property::detail
