// `typesdll formula`: evaluates a formula text with units, with parameter values given on the
// command line, and shows a formula error with a caret line under the offending range.
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "types/typesdll.h"

namespace typesdll_tool {
namespace {

using namespace TypesDll;
using namespace TypesDll::Property;

// `parameters` collects every --param in the order given. `constantsOnly` picks
// Formula::ConstantsOnly instead of WithParameters.
struct FormulaOptions {
  std::string text;
  std::vector<std::string> parameters;
  bool constantsOnly = false;
  bool json = false;
};

// Turns a formula error code raised by the library into a short text. Any code not listed falls
// back to the generic "formula error".
const char* meaningOf(int code) {
  switch (code) {
    case 1968: return "this function takes a plain number, not a quantity with a unit";
    case 1969: return "sine, cosine and tangent take an angle";
    case 1970: return "square root of a unit with an odd exponent";
    case 1972: return "a quantity with a unit can only be raised to an integer power";
    case 1973: return "square root of a unit that is not a square";
    case 1974: return "an exponent cannot have a unit";
    case 1975: return "units of different type";
    case 1977: return "parentheses do not balance";
    case 1978: return "operator or function does not apply here";
    case 1979: return "an operator lacks an operand";
    case 1980: return "unmatched [ or ]";
    case 1981: return "unmatched double quote";
    case 1982: return "this cannot stand here (a name where only constants are allowed, a stray token, "
                      "a missing operator, or a parameter without value)";
    case 1983: return "operand of the wrong kind";
    case 1984: return "wrong number of arguments or an empty argument";
    default: return "formula error";
  }
}

std::string numberText(double value) {
  char buffer[64];
  // %.15g keeps at most 15 significant digits and drops trailing zeros. For example, 2.3 prints as
  // "2.3" and 1e20 prints as "1e+20".
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

std::string utf8(const std::wstring& text) { return Convert::UTF16ToUTF8(text); }

// The formula on one line (control characters shown as blanks, so columns stay aligned) and a
// line of carets under the range.
void printCaret(const std::wstring& text, const FormulaPosition& position) {
  std::wstring line = text;
  for (wchar_t& c : line) {
    if (c < L' ') c = L' ';
  }
  // The start is clamped to the line length, so an out-of-range start puts the caret just past the
  // text. A range whose end is not past its start still gets one caret. For example, {4,7} gives
  // four spaces then "^^^", and {5,5} gives a single caret in column 5.
  const std::size_t start = std::min(position[0], line.size());
  const std::size_t width = position[1] > start ? position[1] - start : 1;
  std::cerr << "  " << utf8(line) << "\n  " << std::string(start, ' ') << std::string(width, '^') << "\n";
}

std::string describe(const FormulaException& error) {
  // Builds a one-line message: the code, its meaning, both units when the error carries two, and
  // the character range when one is known.
  std::string message = "formula error " + std::to_string(error.code) + ": " + meaningOf(error.code);
  if (error.firstUnit && error.secondUnit) {
    message += " (" + utf8(error.firstUnit->toString()) + " and " + utf8(error.secondUnit->toString()) + ")";
  }
  if (error.position) {
    message += " at " + std::to_string((*error.position)[0]) + ".." + std::to_string((*error.position)[1]);
  }
  return message;
}

// Builds a Formula in the given mode, processes it, then evaluates it with `lookup` resolving
// parameter names. FormulaException and std::logic_error pass through to the caller.
std::shared_ptr<ConstantExpression> evaluateText(const std::wstring& text, int mode, const ParameterLookup& lookup) {
  Formula formula(mode, text);
  formula.processFormula(false);
  return evaluateFormula(formula, lookup);
}

// Splits each NAME=VALUE at its first '=', so the value may itself contain '='. For example, "Wall
// height=2.5 m" gives the name "Wall height" and the value "2.5 m". An empty name or a missing '='
// is rejected. A repeated name keeps its last value.
std::map<std::wstring, std::shared_ptr<ConstantExpression>> readParameters(const std::vector<std::string>& given) {
  std::map<std::wstring, std::shared_ptr<ConstantExpression>> values;
  for (const std::string& parameter : given) {
    const std::size_t equals = parameter.find('=');
    if (equals == std::string::npos || equals == 0) {
      throw ToolError("--param needs NAME=VALUE, got '" + parameter + "'");
    }
    const std::string name = parameter.substr(0, equals);
    const std::string value = parameter.substr(equals + 1);
    try {
      // A value is evaluated as a constants-only formula with an empty lookup, so a parameter
      // value cannot refer to another parameter.
      values[Convert::UTF8ToUTF16(name)] = evaluateText(Convert::UTF8ToUTF16(value), Formula::ConstantsOnly, {});
    } catch (const FormulaException& error) {
      throw ToolError("value of parameter " + name + " '" + value + "': " + describe(error));
    } catch (const std::logic_error&) {
      throw ToolError("value of parameter " + name + " '" + value + "': number out of range");
    }
  }
  return values;
}

nlohmann::json valueJson(const ConstantExpression& value) {
  // A result is expected to be a number, a string or a boolean. If it is none of these, the
  // reference dynamic_cast at the end throws std::bad_cast, which main reports as an unexpected
  // failure.
  if (const auto* n = dynamic_cast<const NumberConstantExpression*>(&value)) {
    return {{"kind", "number"}, {"value", n->value}, {"unit", utf8(n->unit.toString())}};
  }
  if (const auto* s = dynamic_cast<const StringConstantExpression*>(&value)) {
    return {{"kind", "string"}, {"value", utf8(s->value)}};
  }
  const auto& b = dynamic_cast<const BooleanConstantExpression&>(value);
  return {{"kind", "boolean"}, {"value", b.value}};
}

std::string valueText(const ConstantExpression& value) {
  if (const auto* n = dynamic_cast<const NumberConstantExpression*>(&value)) {
    return numberText(n->value) + " " + utf8(n->unit.toString());
  }
  if (const auto* s = dynamic_cast<const StringConstantExpression*>(&value)) return "\"" + utf8(s->value) + "\"";
  return dynamic_cast<const BooleanConstantExpression&>(value).value ? "true" : "false";
}

void runFormula(const FormulaOptions& options) {
  // Parameters are read before the formula, so a bad --param fails before the formula is looked
  // at.
  const auto parameters = readParameters(options.parameters);
  const std::wstring text = Convert::UTF8ToUTF16(options.text);
  const int mode = options.constantsOnly ? Formula::ConstantsOnly : Formula::WithParameters;
  // The lookup captures the map by reference; the map outlives the evaluation. A name with no
  // matching --param yields nullptr.
  const ParameterLookup lookup = [&parameters](const ParameterExpression& parameter) {
    const auto found = parameters.find(parameter.name);
    return found == parameters.end() ? nullptr : found->second;
  };
  std::shared_ptr<ConstantExpression> value;
  try {
    value = evaluateText(text, mode, lookup);
  } catch (const FormulaException& error) {
    // In JSON mode the error report goes to stdout, and the ToolError below still sends the
    // one-line message to stderr through main. Text mode prints the caret display only when the
    // error has a position.
    if (options.json) {
      nlohmann::json report = {{"formula", options.text}, {"error", error.code}, {"message", meaningOf(error.code)}};
      if (error.position) report["position"] = {(*error.position)[0], (*error.position)[1]};
      if (error.firstUnit) report["firstUnit"] = utf8(error.firstUnit->toString());
      if (error.secondUnit) report["secondUnit"] = utf8(error.secondUnit->toString());
      std::cout << report.dump(2) << "\n";
    } else if (error.position) {
      printCaret(text, *error.position);
    }
    throw ToolError(describe(error));
  } catch (const std::logic_error&) {
    // std::stod's invalid_argument and out_of_range, the only other errors a formula can raise.
    throw ToolError("a number in the formula is out of range");
  }
  if (options.json) {
    // The formula text is added to the value's own object, so success output holds kind, value,
    // unit (for numbers) and formula side by side.
    nlohmann::json report = valueJson(*value);
    report["formula"] = options.text;
    std::cout << report.dump(2) << "\n";
    return;
  }
  std::cout << valueText(*value) << "\n";
}

}  // namespace

void addFormulaCommand(CLI::App& app) {
  auto options = std::make_shared<FormulaOptions>();
  auto* command = app.add_subcommand(
      "formula", "Evaluate a formula with units, such as \"2 m + 30 cm\" or \"If([a] > 1 m, 1, 0)\"");
  command->add_option("text", options->text, "The formula")->required();
  command->add_option("--param", options->parameters,
                      "A parameter value as NAME=VALUE[UNIT], for example \"Wall height=2.5 m\" (repeatable)");
  command->add_flag("--constants-only", options->constantsOnly, "Treat names in the formula as errors");
  command->add_flag("--json", options->json, "Print the result or the error as JSON");
  command->callback([options] { runFormula(*options); });
}

}  // namespace typesdll_tool
