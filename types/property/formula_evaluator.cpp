/*
 * Evaluates a parsed Formula from its root without recursion. A Walker keeps an explicit stack of
 * indices into formula.expressions, and a Slot per index holding its visit state, kind, value and
 * pending uses. A node is first opened and its children pushed; when it is on top again with its
 * children Done, evaluateNode takes their values and calls the node's evaluate operation. A node
 * reached from several parents is computed once and its value handed to each. Reaching a node that
 * is still Open, a bad index or an empty entry raises 1982; parameters come from the lookup passed
 * in.
 */
#include "types/property/formula_evaluator.h"

#include <vector>

#include "types/property/detail/expression_kind.h"

namespace TypesDll::Property {
namespace {

using detail::ExpressionKind;

constexpr int notAnExpression = 1982;

using Value = std::shared_ptr<ConstantExpression>;

enum class State : unsigned char { Unvisited, Open, Done };

// uses counts the pushes that reached this index, the root's included, and take counts them down;
// the root's value is never taken, so it is still there to return.
struct Slot {
  Value value;
  std::size_t uses = 0;
  State state = State::Unvisited;
  ExpressionKind kind = ExpressionKind::Other;
};

class Walker {
public:
  Walker(const Formula& formula, const ParameterLookup& lookup)
      : expressions_(formula.expressions), lookup_(lookup), slots_(expressions_.size()) {
    stack_.reserve(16);
  }

  Value run(std::size_t root) {
    push(root, nullptr);
    while (!stack_.empty()) {
      const std::size_t index = stack_.back();
      Slot& slot = slots_[index];
      // A node pushed twice before being evaluated, as the shared operand of a * a, sits twice on
      // the stack; the second copy finds it Done and is dropped.
      if (slot.state == State::Done) {
        stack_.pop_back();
        continue;
      }
      if (slot.state == State::Unvisited) {
        slot.state = State::Open;
        slot.kind = detail::kindOf(expressions_[index].get());
        if (pushChildren(index)) continue;
      }
      // Reached when the children are Done, or at once when nothing new was pushed because there
      // are none or all are Done already.
      Value value = evaluateNode(index);
      Slot& done = slots_[index];
      done.value = std::move(value);
      done.state = State::Done;
      stack_.pop_back();
    }
    return slots_[root].value;
  }

private:
  void push(std::size_t index, const Expression* parent) {
    // An Open node still waits on its children, so reaching it again means the expressions lead
    // back into themselves; the root has no parent, so its error carries no position.
    if (index >= expressions_.size() || !expressions_[index] || slots_[index].state == State::Open) {
      if (parent != nullptr) throw FormulaException(notAnExpression, parent->position);
      throw FormulaException(notAnExpression);
    }
    ++slots_[index].uses;
    if (slots_[index].state == State::Unvisited) stack_.push_back(index);
  }

  // A child's value is dropped once its last parent has taken it, so that a long chain (say of
  // string sums) does not keep every intermediate value alive.
  Value take(std::size_t index) {
    Slot& slot = slots_[index];
    // With two parents the first take copies (uses 2 to 1) and the last moves the value out,
    // leaving the slot empty.
    if (--slot.uses == 0) return std::move(slot.value);
    return slot.value;
  }

  // Pushes the children, last first so that the first is evaluated first. False when there is none.
  bool pushChildren(std::size_t index) {
    const Expression* node = expressions_[index].get();
    const std::size_t before = stack_.size();
    switch (slots_[index].kind) {
      case ExpressionKind::Paren:
        push(static_cast<const ParenExpression*>(node)->inner, node);
        break;
      case ExpressionKind::Unary:
        push(static_cast<const UnaryOperatorExpression*>(node)->operand, node);
        break;
      case ExpressionKind::Binary: {
        const auto* binary = static_cast<const BinaryOperatorExpression*>(node);
        push(binary->right, node);
        push(binary->left, node);
        break;
      }
      case ExpressionKind::Function: {
        const auto& arguments = static_cast<const FunctionExpression*>(node)->arguments;
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) push(*it, node);
        break;
      }
      default:
        break;
    }
    return stack_.size() != before;
  }

  Value evaluateNode(std::size_t index) {
    const Expression* node = expressions_[index].get();
    switch (slots_[index].kind) {
      case ExpressionKind::Number:
      case ExpressionKind::String:
      case ExpressionKind::Boolean:
        // A constant node is its own value, shared with formula.expressions rather than copied.
        return std::static_pointer_cast<ConstantExpression>(expressions_[index]);
      case ExpressionKind::Paren:
        return take(static_cast<const ParenExpression*>(node)->inner);
      case ExpressionKind::Unary: {
        const auto* unary = static_cast<const UnaryOperatorExpression*>(node);
        return unary->evaluate(take(unary->operand));
      }
      case ExpressionKind::Binary: {
        const auto* binary = static_cast<const BinaryOperatorExpression*>(node);
        // Taking left into a variable first fixes the order of the two takes, which call argument
        // evaluation would leave unspecified.
        Value left = take(binary->left);
        return binary->evaluate(std::move(left), take(binary->right));
      }
      case ExpressionKind::Function: {
        const auto* function = static_cast<const FunctionExpression*>(node);
        std::vector<Value> arguments;
        arguments.reserve(function->arguments.size());
        for (const std::size_t argument : function->arguments) arguments.push_back(take(argument));
        return function->evaluate(arguments);
      }
      case ExpressionKind::Parameter: {
        const auto* parameter = static_cast<const ParameterExpression*>(node);
        // Without a lookup, or when it answers null, the parameter is 1982 at its own position; a
        // node shared by several parents is looked up once per run.
        Value value = lookup_ ? lookup_(*parameter) : nullptr;
        if (!value) throw FormulaException(notAnExpression, parameter->position);
        return value;
      }
      default:
        if (auto constant = std::dynamic_pointer_cast<ConstantExpression>(expressions_[index])) return constant;
        throw FormulaException(notAnExpression, node->position);
    }
  }

  // Both are references, so a Walker must not outlive the formula or the lookup; evaluateFormula
  // keeps it local.
  const std::vector<std::shared_ptr<Expression>>& expressions_;
  const ParameterLookup& lookup_;
  std::vector<Slot> slots_;
  std::vector<std::size_t> stack_;
};

}  // namespace

// Each call starts from fresh slots, so nothing is kept between calls and every parameter is
// looked up again.
std::shared_ptr<ConstantExpression> evaluateFormula(const Formula& formula, const ParameterLookup& lookup) {
  Walker walker(formula, lookup);
  return walker.run(formula.root);
}

}  // namespace TypesDll::Property
