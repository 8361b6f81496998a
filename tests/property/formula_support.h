/*
 * Provides the helpers the formula tests share: parsing a text with Formula, catching a
 * FormulaException as a plain code and position, and rendering a parsed node list back into
 * bracketed text. render walks child indexes recursively from a given node. It uses numberText and
 * operatorText to print leaves and operators compactly.
 */
#ifndef TESTS_PROPERTY_FORMULA_SUPPORT_H
#define TESTS_PROPERTY_FORMULA_SUPPORT_H

// Small helpers shared by the formula tests: parse a text, render a tree, catch a formula error.

#include <array>
#include <optional>
#include <string>

#include "types/property/formula.h"
#include "types/property/formula_evaluator.h"

namespace formula_test {

using namespace TypesDll::Property;

// Code 0 with no position means nothing was raised.
struct Failure {
  int code = 0;
  std::optional<FormulaPosition> position;
};

// Any exception from parsing reaches the test unchanged; the mode defaults to
// Formula::WithParameters.
inline Formula parsed(const std::wstring& text, int mode = Formula::WithParameters) {
  Formula formula(mode, text);
  formula.processFormula(false);
  return formula;
}

// The code and position of the FormulaException that parsing (and, if asked, evaluating) raises;
// code 0 when nothing is raised.
inline Failure failureOf(const std::wstring& text, int mode = Formula::WithParameters, bool evaluate = false) {
  // Only FormulaException is caught here; exceptions of other types pass through to the test.
  try {
    Formula formula(mode, text);
    formula.processFormula(false);
    // When evaluation is asked for, every parameter gets the value 1 with an undefined unit, so a
    // missing lookup value is never the error reported.
    if (evaluate) evaluateFormula(formula, [](const ParameterExpression&) {
      Unit undefined;
      undefined.setUndefined();
      return std::make_shared<NumberConstantExpression>(1.0, undefined, FormulaPosition{0, 0});
    });
  } catch (const FormulaException& error) {
    Failure failure{error.code, std::nullopt};
    if (error.position) failure.position = *error.position;
    return failure;
  }
  return {};
}

inline std::wstring numberText(double value) {
  std::wstring text = std::to_wstring(value);
  while (text.find(L'.') != std::wstring::npos && (text.back() == L'0' || text.back() == L'.')) {
    const bool dot = text.back() == L'.';
    text.pop_back();
    if (dot) break;
  }
  return text;
}

// Indexed by the type numbers Operator::setText assigns, 1 for + up to 11 for !=. Type 0 and
// anything out of range print as ?.
inline const wchar_t* operatorText(int type) {
  static const wchar_t* const texts[] = {L"?", L"+", L"-", L"*", L"/", L"^", L"=", L">", L">=", L"<", L"<=", L"!="};
  return type >= 0 && type <= 11 ? texts[type] : L"?";
}

// Binary nodes as (l op r), unary as (op x), parentheses as [x], calls as #n(args).
inline std::wstring render(const Formula& formula, std::size_t index) {
  // at() throws std::out_of_range for an index outside the list instead of reading past it.
  const Expression* node = formula.expressions.at(index).get();
  if (const auto* n = dynamic_cast<const NumberConstantExpression*>(node)) {
    return n->unit.isUndefined() ? numberText(n->value) : numberText(n->value) + L" " + n->unit.toString();
  }
  if (const auto* s = dynamic_cast<const StringConstantExpression*>(node)) return L"\"" + s->value + L"\"";
  if (const auto* p = dynamic_cast<const ParameterExpression*>(node)) return L"<" + p->name + L">";
  if (const auto* p = dynamic_cast<const ParenExpression*>(node)) return L"[" + render(formula, p->inner) + L"]";
  if (const auto* u = dynamic_cast<const UnaryOperatorExpression*>(node)) {
    return L"(" + std::wstring(operatorText(u->operatorType)) + render(formula, u->operand) + L")";
  }
  if (const auto* b = dynamic_cast<const BinaryOperatorExpression*>(node)) {
    return L"(" + render(formula, b->left) + L" " + operatorText(b->operatorType) + L" " +
           render(formula, b->right) + L")";
  }
  // A call prints its function number rather than its name, followed by each argument rendered in
  // order.
  if (const auto* f = dynamic_cast<const FunctionExpression*>(node)) {
    std::wstring text = L"#" + std::to_wstring(f->function) + L"(";
    for (std::size_t i = 0; i < f->arguments.size(); ++i) {
      if (i > 0) text += L", ";
      text += render(formula, f->arguments[i]);
    }
    return text + L")";
  }
  return L"??";
}

}  // namespace formula_test

#endif
