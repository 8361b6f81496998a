/*
 * Derives each kind of token's meaning from its text when the text is set. Operators get type,
 * precedence and associativity from a table, and function keywords get a function and argument
 * count matched regardless of ASCII case. Unit keywords get a unit built from prefix, name and a
 * trailing exponent digit, numeric literals their value, and string literals their content without
 * the enclosing characters. Each setText stores the text first and then recomputes the derived
 * fields from scratch, so a new text fully replaces the old meaning.
 */
#include "types/property/formula_token.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace TypesDll::Property {
namespace {

struct OperatorRow {
  std::wstring_view text;
  int type;
  int precedence;
  bool leftAssociative;
};

// A text must match a row exactly. A lower precedence number binds tighter, and ^ is the only
// right-associative operator.
constexpr OperatorRow operatorTable[] = {
    {L"+", Operator::Plus, 6, true},          {L"-", Operator::Minus, 6, true},
    {L"*", Operator::Multiply, 5, true},      {L"/", Operator::Divide, 5, true},
    {L"^", Operator::Power, 4, false},        {L"=", Operator::Equal, 10, true},
    {L">", Operator::Greater, 9, true},       {L">=", Operator::GreaterEqual, 9, true},
    {L"<", Operator::Less, 9, true},          {L"<=", Operator::LessEqual, 9, true},
    {L"!=", Operator::NotEqual, 10, true},
};

struct FunctionRow {
  std::wstring_view name;
  int function;
  int argumentCount;
};

// Names are upper case because FunctionKeyword::setText upper-cases ASCII letters before matching.
// Sin, SIN and sin therefore all find the same row.
constexpr FunctionRow functionTable[] = {
    {L"SIN", FunctionKeyword::Sin, 1},         {L"COS", FunctionKeyword::Cos, 1},
    {L"TAN", FunctionKeyword::Tan, 1},         {L"ASIN", FunctionKeyword::Asin, 1},
    {L"ACOS", FunctionKeyword::Acos, 1},       {L"ATAN", FunctionKeyword::Atan, 1},
    {L"PI", FunctionKeyword::Pi, 0},           {L"AND", FunctionKeyword::And, 2},
    {L"OR", FunctionKeyword::Or, 2},           {L"NOT", FunctionKeyword::Not, 1},
    {L"IF", FunctionKeyword::If, 3},           {L"SQRT", FunctionKeyword::Sqrt, 1},
    {L"EXP", FunctionKeyword::Exp, 1},         {L"LOG", FunctionKeyword::Log, 1},
    {L"LN", FunctionKeyword::Ln, 1},           {L"ABS", FunctionKeyword::Abs, 1},
    {L"ROUND", FunctionKeyword::Round, 1},     {L"ROUNDUP", FunctionKeyword::RoundUp, 1},
    {L"ROUNDDOWN", FunctionKeyword::RoundDown, 1},
};

const std::set<std::wstring> operatorStrs{L"<=", L">=", L"!=", L"+", L"-", L"/",
                                          L"*",  L"^",  L"=",  L"<", L">"};

const std::set<std::wstring> unitStrs{L"mm",  L"cm",  L"dm",  L"m",   L"km",  L"in",       L"ft",
                                      L"mm2", L"cm2", L"dm2", L"m2",  L"km2", L"in2",      L"ft2",
                                      L"cm3", L"dm3", L"m3",  L"in3", L"ft3", L"\u00B0", L"rad"};

const std::set<std::wstring> functionStrs{
    L"Sin(<Angle>)",
    L"Cos(<Angle>)",
    L"Tan(<Angle>)",
    L"Asin(<Value>)",
    L"Acos(<Value>)",
    L"Atan(<Value>)",
    L"Pi()",
    L"And(<Statement 1>, <Statement 2>)",
    L"Or(<Statement 1>, <Statement 2>)",
    L"Not(<Statement>)",
    L"If(<Condition>, <Value if true>, <Value if false>)",
    L"Sqrt(<Value>)",
    L"Exp(<Value>)",
    L"Log(<Value>)",
    L"Ln(<Value>)",
    L"Abs(<Value>)",
    L"Round(<Value>)",
    L"RoundUp(<Value>)",
    L"RoundDown(<Value>)",
};

// The plain decimal texts that formulas hold are read without going through the C library, which
// is slow and reads the decimal point from the process locale. Anything unusual (a sign other than
// one leading '+' or '-', an exponent outside the normal range, text that is not plain ASCII) goes
// to std::stod, so results and exceptions stay exactly those of std::stod.
bool tryQuickNumber(const std::wstring& text, double& value) {
  char buffer[64];
  // Texts of 64 units or more, and empty ones, go to std::stod.
  if (text.empty() || text.size() >= sizeof buffer) return false;
  std::size_t length = 0;
  // std::from_chars takes no leading '+'; any other misplaced sign makes it fail, and std::stod
  // then decides.
  std::size_t i = text[0] == L'+' && text.size() > 1 && text[1] != L'-' && text[1] != L'+' ? 1 : 0;
  for (; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (!((c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E')) {
      return false;
    }
    // Only ASCII characters reach this cast, so narrowing keeps each one exactly.
    buffer[length++] = static_cast<char>(c);
  }
  double result = 0.0;
  const auto [end, error] = std::from_chars(buffer, buffer + length, result);
  if (error != std::errc() || end != buffer + length) return false;
  // A nonzero subnormal result goes to std::stod. A zero is kept only when no mantissa digit is 1
  // to 9. The scan stops at the exponent, so 0e5 and 0.000 pass and anything else reading as zero
  // falls back.
  if (!std::isnormal(result)) {
    if (result != 0.0) return false;
    // Zero only when every digit is zero, never as the result of an underflow.
    for (std::size_t k = 0; k < length && buffer[k] != 'e' && buffer[k] != 'E'; ++k) {
      if (buffer[k] >= '1' && buffer[k] <= '9') return false;
    }
  }
  value = result;
  return true;
}

}  // namespace

Token::~Token() = default;
WhiteSpace::~WhiteSpace() = default;
Identifier::~Identifier() = default;
Separator::~Separator() = default;
Operator::~Operator() = default;
FunctionKeyword::~FunctionKeyword() = default;
UnitKeyword::~UnitKeyword() = default;
NumericLiteral::~NumericLiteral() = default;
StringLiteral::~StringLiteral() = default;

void Token::setText(const std::wstring& newText) { text = newText; }

void Separator::setText(const std::wstring& newText) {
  Token::setText(newText);
  type = newText == L"(" ? Open : newText == L")" ? Close : newText == L"," ? Comma : 0;
}

void Operator::setText(const std::wstring& newText) {
  Token::setText(newText);
  // Unknown text leaves type 0 and precedence 0, which the parser never combines and finally
  // rejects.
  type = 0;
  precedence = 0;
  leftAssociative = true;
  for (const OperatorRow& row : operatorTable) {
    if (row.text == newText) {
      type = row.type;
      precedence = row.precedence;
      leftAssociative = row.leftAssociative;
      return;
    }
  }
}

// Returns a fresh copy of the set on each call.
const std::set<std::wstring> Operator::getStrs() { return operatorStrs; }

void FunctionKeyword::setText(const std::wstring& newText) {
  Token::setText(newText);
  function = 0;
  argumentCount = 1;
  // Only ASCII letters are upper-cased. An unknown name keeps function 0 and argumentCount 1.
  std::wstring upper = newText;
  for (wchar_t& c : upper) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  for (const FunctionRow& row : functionTable) {
    if (row.name == upper) {
      function = row.function;
      argumentCount = row.argumentCount;
      return;
    }
  }
}

const std::set<std::wstring> FunctionKeyword::getStrs() { return functionStrs; }

void UnitKeyword::setText(const std::wstring& newText) {
  Token::setText(newText);
  std::wstring_view rest = newText;
  int exponent = 1;
  // One trailing digit is the exponent, so m2 is metre squared. A leading c, d, k or m is a prefix
  // unless the rest is just m, so mm is milli-metre and m is metre. Example: cm3 gives Centi,
  // Metre, exponent 3. An unrecognised rest gives NameEnum::None.
  if (!rest.empty() && rest.back() >= L'0' && rest.back() <= L'9') {
    exponent = rest.back() - L'0';
    rest.remove_suffix(1);
  }
  PrefixEnum prefix = PrefixEnum::None;
  if (!rest.empty()) {
    switch (rest.front()) {
      case L'c': prefix = PrefixEnum::Centi; break;
      case L'd': prefix = PrefixEnum::Deci; break;
      case L'k': prefix = PrefixEnum::Kilo; break;
      case L'm': prefix = PrefixEnum::Milli; break;
      default: break;
    }
    if (prefix != PrefixEnum::None) {
      if (rest == L"m") {
        prefix = PrefixEnum::None;
      } else {
        rest.remove_prefix(1);
      }
    }
  }
  NameEnum name = NameEnum::None;
  if (rest == L"m") {
    name = NameEnum::Metre;
  } else if (rest == L"in") {
    name = NameEnum::Inch;
  } else if (rest == L"ft") {
    name = NameEnum::Foot;
  } else if (rest == L"\u00B0") {
    name = NameEnum::Degree;
  } else if (rest == L"rad") {
    name = NameEnum::Radian;
  }
  // The unit is reset, so only the slot for the name's dimension holds the new single unit.
  unit = Unit();
  unit[dimensionOf(name)] = SingleUnit(name, prefix, exponent);
}

const std::set<std::wstring> UnitKeyword::getStrs() { return unitStrs; }

void NumericLiteral::setText(const std::wstring& newText) {
  Token::setText(newText);
  // Text that the quick path declines goes to std::stod, whose exceptions propagate out of
  // setText.
  if (!tryQuickNumber(newText, value)) value = std::stod(newText);
}

void StringLiteral::setText(const std::wstring& newText) {
  Token::setText(newText);
  value.clear();
  // Drops the first and last characters, and a text shorter than two gives an empty value. A
  // backslash directly before a double quote is removed and any other backslash is kept. For
  // example, "a\"b" gives a"b.
  if (newText.size() < 2) return;
  const std::wstring_view inner = std::wstring_view(newText).substr(1, newText.size() - 2);
  value.reserve(inner.size());
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] == L'\\' && i + 1 < inner.size() && inner[i + 1] == L'"') continue;
    value += inner[i];
  }
}

}  // namespace TypesDll::Property
