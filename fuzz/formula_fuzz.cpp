// Arbitrary text through Formula::processFormula in both modes (and tokens only), then evaluation of
// whatever parses. Only FormulaException and the std::invalid_argument / std::out_of_range of number
// conversion may leave the library; anything else, a crash or a sanitizer report is a finding.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "types/core/convert.h"
#include "types/property/formula.h"
#include "types/property/formula_evaluator.h"

namespace {

using namespace TypesDll::Property;

std::shared_ptr<ConstantExpression> parameterValue(const ParameterExpression& parameter) {
  // Give different kinds of values so that every evaluation rule is reached.
  switch (parameter.name.size() % 4) {
    case 0: {
      Unit undefined;
      undefined.setUndefined();
      return std::make_shared<NumberConstantExpression>(2.5, undefined, parameter.position);
    }
    case 1:
      return std::make_shared<NumberConstantExpression>(
          -3.0, Unit(SingleUnit(NameEnum::Metre, PrefixEnum::Milli, 1)), parameter.position);
    case 2:
      return std::make_shared<StringConstantExpression>(parameter.name, parameter.position);
    default:
      return std::make_shared<BooleanConstantExpression>(true, parameter.position);
  }
}

void run(const std::wstring& text, int mode, bool tokensOnly) {
  Formula formula(mode, text);
  try {
    formula.processFormula(tokensOnly);
    if (!tokensOnly) evaluateFormula(formula, parameterValue);
  } catch (const FormulaException&) {
  } catch (const std::invalid_argument&) {
  } catch (const std::out_of_range&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::wstring text = TypesDll::Convert::UTF8ToUTF16(bytes);
  run(text, Formula::WithParameters, false);
  run(text, Formula::ConstantsOnly, false);
  run(text, Formula::WithParameters, true);
  return 0;
}
