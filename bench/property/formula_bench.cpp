// Formula text to value: tokenise and parse a fresh text, evaluate a parsed formula, and the whole
// path, beside muparser's SetExpr + Eval of the same unit-less formulas (muparser spells If as
// ?:, And as &&, and a bracketed name as a plain variable).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <muParser.h>

#include "types/property/formula.h"
#include "types/property/formula_evaluator.h"

namespace {

using namespace TypesDll::Property;

struct Case {
  const char* label;
  std::wstring ours;
  std::string muparser;  // empty when the formula has units
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all{
      {"arithmetic", L"1 + 2 * 3 - 4 / 5", "1 + 2 * 3 - 4 / 5"},
      {"parentheses", L"(1.5 + 2.25) * (3 - 0.5) / 2 ^ 2", "(1.5 + 2.25) * (3 - 0.5) / 2 ^ 2"},
      {"functions", L"Sqrt(Abs(Sin(0.5) * Cos(0.25)) + Exp(0.1))", "sqrt(abs(sin(0.5) * cos(0.25)) + exp(0.1))"},
      {"if", L"If(2 > 1, 3 * 4, 5)", "2 > 1 ? 3 * 4 : 5"},
      {"if_and", L"If(And(1 < 2, 3 >= 3), 10, 20)", "(1 < 2 && 3 >= 3) ? 10 : 20"},
      {"parameters", L"[Wall height] * 2 + [Width] / 4", "Wall_height * 2 + Width / 4"},
      {"units", L"2 m + 30 cm - 12mm", ""},
      {"unit_product", L"1 m * 2 mm + 3 m2", ""},
      {"unit_if", L"If(1 m > 50 cm, Sqrt(4 m2), 5 mm)", ""},
  };
  return all;
}

std::shared_ptr<ConstantExpression> parameterValue(const ParameterExpression&) {
  Unit undefined;
  undefined.setUndefined();
  return std::make_shared<NumberConstantExpression>(2.5, undefined, FormulaPosition{0, 0});
}

void BM_FormulaParse_Ours(benchmark::State& state) {
  const Case& c = cases()[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    Formula formula(Formula::WithParameters, c.ours);
    formula.processFormula(false);
    benchmark::DoNotOptimize(formula.root);
  }
  state.SetLabel(c.label);
}

void BM_FormulaEvaluate_Ours(benchmark::State& state) {
  const Case& c = cases()[static_cast<std::size_t>(state.range(0))];
  Formula formula(Formula::WithParameters, c.ours);
  formula.processFormula(false);
  const ParameterLookup lookup = parameterValue;
  for (auto _ : state) {
    auto value = evaluateFormula(formula, lookup);
    benchmark::DoNotOptimize(value);
  }
  state.SetLabel(c.label);
}

void BM_FormulaTextToValue_Ours(benchmark::State& state) {
  const Case& c = cases()[static_cast<std::size_t>(state.range(0))];
  const ParameterLookup lookup = parameterValue;
  for (auto _ : state) {
    Formula formula(Formula::WithParameters, c.ours);
    formula.processFormula(false);
    auto value = evaluateFormula(formula, lookup);
    benchmark::DoNotOptimize(value);
  }
  state.SetLabel(c.label);
}

// A fresh parser for every text, as a caller holding no parser state would do.
void BM_FormulaTextToValue_Muparser(benchmark::State& state) {
  const Case& c = cases()[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    mu::Parser parser;
    double wallHeight = 2.5;
    double width = 2.5;
    parser.DefineVar("Wall_height", &wallHeight);
    parser.DefineVar("Width", &width);
    parser.SetExpr(c.muparser);
    benchmark::DoNotOptimize(parser.Eval());
  }
  state.SetLabel(c.label);
}

// One parser kept across texts: SetExpr and Eval only, the cheapest way muparser reads a new text.
void BM_FormulaTextToValue_MuparserReused(benchmark::State& state) {
  const Case& c = cases()[static_cast<std::size_t>(state.range(0))];
  mu::Parser parser;
  double wallHeight = 2.5;
  double width = 2.5;
  parser.DefineVar("Wall_height", &wallHeight);
  parser.DefineVar("Width", &width);
  for (auto _ : state) {
    parser.SetExpr(c.muparser);
    benchmark::DoNotOptimize(parser.Eval());
  }
  state.SetLabel(c.label);
}

void allCases(benchmark::internal::Benchmark* b) {
  for (std::size_t i = 0; i < cases().size(); ++i) b->Arg(static_cast<long>(i));
}

void unitlessCases(benchmark::internal::Benchmark* b) {
  for (std::size_t i = 0; i < cases().size(); ++i) {
    if (!cases()[i].muparser.empty()) b->Arg(static_cast<long>(i));
  }
}

}  // namespace

BENCHMARK(BM_FormulaParse_Ours)->Apply(allCases);
BENCHMARK(BM_FormulaEvaluate_Ours)->Apply(allCases);
BENCHMARK(BM_FormulaTextToValue_Ours)->Apply(allCases);
BENCHMARK(BM_FormulaTextToValue_Muparser)->Apply(unitlessCases);
BENCHMARK(BM_FormulaTextToValue_MuparserReused)->Apply(unitlessCases);
