#include "types/property/formula_evaluator.h"

#include <vector>

namespace TypesDll::Property {
namespace {

constexpr int notAnExpression = 1982;

using Value = std::shared_ptr<ConstantExpression>;

enum class State : unsigned char { Unvisited, Open, Done };

class Walker {
public:
  Walker(const Formula& formula, const ParameterLookup& lookup)
      : expressions_(formula.expressions), lookup_(lookup), values_(expressions_.size()),
        state_(expressions_.size(), State::Unvisited), uses_(expressions_.size(), 0) {}

  Value run(std::size_t root) {
    push(root, nullptr);
    while (!stack_.empty()) {
      const std::size_t index = stack_.back();
      if (state_[index] == State::Done) {
        stack_.pop_back();
        continue;
      }
      const Expression& node = *expressions_[index];
      if (state_[index] == State::Unvisited) {
        state_[index] = State::Open;
        if (pushChildren(node)) continue;
      }
      values_[index] = evaluateNode(index);
      state_[index] = State::Done;
      stack_.pop_back();
    }
    return values_[root];
  }

private:
  void push(std::size_t index, const Expression* parent) {
    if (index >= expressions_.size() || !expressions_[index] || state_[index] == State::Open) {
      if (parent != nullptr) throw FormulaException(notAnExpression, parent->position);
      throw FormulaException(notAnExpression);
    }
    ++uses_[index];
    if (state_[index] == State::Unvisited) stack_.push_back(index);
  }

  // A child's value is dropped once its last parent has taken it, so that a long chain (say of
  // string sums) does not keep every intermediate value alive.
  Value take(std::size_t index) {
    if (--uses_[index] == 0) return std::move(values_[index]);
    return values_[index];
  }

  // Pushes the children still to be evaluated, last first so that the first is evaluated first.
  // False when there is none.
  bool pushChildren(const Expression& node) {
    const std::size_t before = stack_.size();
    if (const auto* paren = dynamic_cast<const ParenExpression*>(&node)) {
      push(paren->inner, &node);
    } else if (const auto* unary = dynamic_cast<const UnaryOperatorExpression*>(&node)) {
      push(unary->operand, &node);
    } else if (const auto* binary = dynamic_cast<const BinaryOperatorExpression*>(&node)) {
      push(binary->right, &node);
      push(binary->left, &node);
    } else if (const auto* function = dynamic_cast<const FunctionExpression*>(&node)) {
      for (auto it = function->arguments.rbegin(); it != function->arguments.rend(); ++it) push(*it, &node);
    }
    return stack_.size() != before;
  }

  Value evaluateNode(std::size_t index) {
    const Expression& node = *expressions_[index];
    if (auto constant = std::dynamic_pointer_cast<ConstantExpression>(expressions_[index])) return constant;
    if (const auto* paren = dynamic_cast<const ParenExpression*>(&node)) return take(paren->inner);
    if (const auto* unary = dynamic_cast<const UnaryOperatorExpression*>(&node)) {
      return unary->evaluate(take(unary->operand));
    }
    if (const auto* binary = dynamic_cast<const BinaryOperatorExpression*>(&node)) {
      Value left = take(binary->left);
      return binary->evaluate(std::move(left), take(binary->right));
    }
    if (const auto* function = dynamic_cast<const FunctionExpression*>(&node)) {
      std::vector<Value> arguments;
      arguments.reserve(function->arguments.size());
      for (const std::size_t argument : function->arguments) arguments.push_back(take(argument));
      return function->evaluate(arguments);
    }
    if (const auto* parameter = dynamic_cast<const ParameterExpression*>(&node)) {
      Value value = lookup_ ? lookup_(*parameter) : nullptr;
      if (!value) throw FormulaException(notAnExpression, parameter->position);
      return value;
    }
    throw FormulaException(notAnExpression, node.position);
  }

  const std::vector<std::shared_ptr<Expression>>& expressions_;
  const ParameterLookup& lookup_;
  std::vector<Value> values_;
  std::vector<State> state_;
  std::vector<std::size_t> stack_;
  std::vector<std::size_t> uses_;
};

}  // namespace

std::shared_ptr<ConstantExpression> evaluateFormula(const Formula& formula, const ParameterLookup& lookup) {
  Walker walker(formula, lookup);
  return walker.run(formula.root);
}

}  // namespace TypesDll::Property
