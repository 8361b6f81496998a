/*
 * Checks the tokens a Formula produces and the fields each token kind derives from its text.
 * tokensOf runs processFormula(true) and prints every token as kind, text and half-open range, so
 * one string per case pins both the cutting and the positions. Other tests call setText directly
 * on the token classes and compare number conversion with std::stod. The rest check the keyword
 * sets offered for input help and the test for a formula that is one name.
 */
#include "types/property/formula_token.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "property/formula_support.h"

namespace {

using namespace TypesDll::Property;

// Returns the first kind that matches; a token of none of these kinds prints as token.
std::wstring kindOf(const Token& token) {
  if (dynamic_cast<const WhiteSpace*>(&token)) return L"space";
  if (dynamic_cast<const Identifier*>(&token)) return L"name";
  if (dynamic_cast<const Separator*>(&token)) return L"sep";
  if (dynamic_cast<const Operator*>(&token)) return L"op";
  if (dynamic_cast<const FunctionKeyword*>(&token)) return L"fn";
  if (dynamic_cast<const UnitKeyword*>(&token)) return L"unit";
  if (dynamic_cast<const NumericLiteral*>(&token)) return L"num";
  if (dynamic_cast<const StringLiteral*>(&token)) return L"str";
  return L"token";
}

// Each token as kind:text@start-end.
std::wstring tokensOf(const std::wstring& text) {
  Formula formula(Formula::WithParameters, text);
  formula.processFormula(true);
  std::wstring out;
  // Blanks between tokens leave no token behind, as every expected string shows.
  for (const auto& token : formula.tokens) {
    if (!out.empty()) out += L' ';
    out += kindOf(*token) + L":" + token->text + L"@" + std::to_wstring(token->position[0]) + L"-" +
           std::to_wstring(token->position[1]);
  }
  return out;
}

// Words joined by blanks become one name with the blanks kept; a number followed by a name is
// split. A bracketed name's range includes the brackets but its text does not, and a backslash
// lets ] appear inside it. Text after ] joins the name. 1e5 and 12mmx are names, and s is not a
// unit.
TEST(FormulaTokens, TextsAreCutIntoTokensWithTheirRanges) {
  const struct {
    const wchar_t* text;
    const wchar_t* tokens;
  } cases[] = {
      {L"1+2", L"num:1@0-1 op:+@1-2 num:2@2-3"},
      {L"2 m + 30 cm", L"num:2@0-1 unit:m@2-3 op:+@4-5 num:30@6-8 unit:cm@9-11"},
      {L"12mm", L"num:12@0-2 unit:mm@2-4"},
      {L"12mmx", L"name:12mmx@0-5"},
      {L"1.5km2*3", L"num:1.5@0-3 unit:km2@3-6 op:*@6-7 num:3@7-8"},
      {L"sin(30\u00B0)", L"fn:sin@0-3 sep:(@3-4 num:30@4-6 unit:\u00B0@6-7 sep:)@7-8"},
      {L"a<=b!=c", L"name:a@0-1 op:<=@1-3 name:b@3-4 op:!=@4-6 name:c@6-7"},
      {L"  1  ", L"num:1@2-3"},
      {L"Wall height 2", L"name:Wall height 2@0-13"},
      {L"Wall  height", L"name:Wall  height@0-12"},
      {L"1 x", L"num:1@0-1 name:x@2-3"},
      {L"x (y)", L"name:x@0-1 sep:(@2-3 name:y@3-4 sep:)@4-5"},
      {L"[Wall height] * 2", L"name:Wall height@0-13 op:*@14-15 num:2@16-17"},
      {L"[a\\]b]", L"name:a]b@0-6"},
      {L"[a] b", L"name:a b@0-5"},
      {L"\"a(b,c)+d\" + [x+y]", L"str:\"a(b,c)+d\"@0-10 op:+@11-12 name:x+y@13-18"},
      // A quoted text or bracketed name is a token of its own also when no blank follows it.
      {L"1+[a-b]", L"num:1@0-1 op:+@1-2 name:a-b@2-7"},
      {L"2*\"x y\"+\"z\"", L"num:2@0-1 op:*@1-2 str:\"x y\"@2-7 op:+@7-8 str:\"z\"@8-11"},
      // A bracketed name or a quoted text with an escaped quote at the end of the text is closed.
      {L"2*[Width]", L"num:2@0-1 op:*@1-2 name:Width@2-9"},
      {L"1+\"a\\\"b\"", L"num:1@0-1 op:+@1-2 str:\"a\\\"b\"@2-8"},
      {L"If(And(a, b), 1 m, 2 m)",
       L"fn:If@0-2 sep:(@2-3 fn:And@3-6 sep:(@6-7 name:a@7-8 sep:,@8-9 name:b@10-11 sep:)@11-12 "
       L"sep:,@12-13 num:1@14-15 unit:m@16-17 sep:,@17-18 num:2@19-20 unit:m@21-22 sep:)@22-23"},
      {L"1e5", L"name:1e5@0-3"},
      {L"5 s", L"num:5@0-1 name:s@2-3"},
      {L"", L""},
      {L" \t ", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(tokensOf(c.text), c.tokens) << c.text;
}

// setText strips the outer quotes and removes a backslash only where it escapes a quote. Of two
// backslashes before a quote, the first stays and the second escapes the quote. A lone quote gives
// an empty value.
TEST(FormulaTokens, QuotedTextDropsItsQuotesAndTheBackslashOfAnEscapedQuote) {
  const struct {
    const wchar_t* text;
    const wchar_t* value;
  } cases[] = {
      {L"\"abc\"", L"abc"},
      {L"\"a\\\"b\"", L"a\"b"},
      {L"\"a\\b\"", L"a\\b"},
      {L"\"a\\\\\"b\"", L"a\\\"b"},
      {L"\"\"", L""},
      {L"\"", L""},
      {L"\"a\\\"", L"a\\"},  // a backslash before the closing quote stays
  };
  for (const auto& c : cases) {
    StringLiteral literal(FormulaPosition{0, 0});
    literal.setText(c.text);
    EXPECT_EQ(literal.value, c.value);
  }
  // In a full formula the string is the third token after 1 and +, with its escaped quotes
  // resolved.
  Formula formula(Formula::ConstantsOnly, L"1+\"say \\\"hi\\\"\"");
  formula.processFormula(true);
  ASSERT_EQ(formula.tokens.size(), 3u);
  EXPECT_EQ(dynamic_cast<const StringLiteral&>(*formula.tokens[2]).value, L"say \"hi\"");
}

// Exponents print with ^, and mm2 is stored as a length with prefix Milli and exponent 2.
TEST(FormulaTokens, SetTextDerivesTheFieldsOfEachKind) {
  const struct {
    const wchar_t* text;
    const wchar_t* unit;
  } units[] = {
      {L"mm", L"mm"}, {L"m", L"m"},       {L"km2", L"km^2"}, {L"dm3", L"dm^3"},    {L"in2", L"in^2"},
      {L"cm", L"cm"}, {L"ft3", L"ft^3"},  {L"mm3", L"mm^3"}, {L"\u00B0", L"\u00B0"}, {L"rad", L"rad"},
  };
  for (const auto& c : units) {
    UnitKeyword keyword(FormulaPosition{0, 0});
    keyword.setText(c.text);
    EXPECT_EQ(keyword.unit.toString(), c.unit) << c.text;
  }
  UnitKeyword millimetre(FormulaPosition{0, 0});
  millimetre.setText(L"mm2");
  EXPECT_EQ(millimetre.unit.units.at(DimensionEnum::Length).prefix, PrefixEnum::Milli);
  EXPECT_EQ(millimetre.unit.units.at(DimensionEnum::Length).exponent, 2);

  const struct {
    const wchar_t* text;
    int function;
    int arguments;
  } functions[] = {{L"rOuNdDoWn", 19, 1}, {L"pi", 7, 0}, {L"If", 11, 3}, {L"and", 8, 2}, {L"LN", 15, 1}};
  for (const auto& c : functions) {
    FunctionKeyword keyword(FormulaPosition{0, 0});
    keyword.setText(c.text);
    EXPECT_EQ(keyword.function, c.function);
    EXPECT_EQ(keyword.argumentCount, c.arguments);
  }

  // A smaller precedence binds tighter: * and / at 5 before + and - at 6, and comparisons at 9
  // before = and != at 10. ^ at 4 is the only right-associative operator.
  const struct {
    const wchar_t* text;
    int type;
    int precedence;
    bool left;
  } operators[] = {{L"+", 1, 6, true}, {L"-", 2, 6, true},  {L"*", 3, 5, true},  {L"/", 4, 5, true},
                   {L"^", 5, 4, false}, {L"=", 6, 10, true}, {L">", 7, 9, true},  {L">=", 8, 9, true},
                   {L"<", 9, 9, true},  {L"<=", 10, 9, true}, {L"!=", 11, 10, true}};
  for (const auto& c : operators) {
    Operator op(FormulaPosition{0, 0});
    op.setText(c.text);
    EXPECT_EQ(op.type, c.type);
    EXPECT_EQ(op.precedence, c.precedence);
    EXPECT_EQ(op.leftAssociative, c.left);
  }

  const struct {
    const wchar_t* text;
    int type;
  } separators[] = {{L"(", 1}, {L")", 2}, {L",", 3}};
  for (const auto& c : separators) {
    Separator separator(FormulaPosition{0, 0});
    separator.setText(c.text);
    EXPECT_EQ(separator.type, c.type);
  }
}

// Conversion follows std::stod: leading blanks are skipped, text after the number is ignored, and
// hexadecimal and exponents are read. 1e400 throws std::out_of_range.
TEST(FormulaTokens, NumbersConvertAsStodDoesAndItsExceptionsPassThrough) {
  const struct {
    const wchar_t* text;
    double value;
  } cases[] = {{L"12.5", 12.5}, {L"1.", 1.0}, {L"007", 7.0}, {L"+3", 3.0}, {L"-0.25", -0.25},
               {L"0.1", 0.1},   {L"1e3", 1000.0}, {L" 4", 4.0}, {L"12abc", 12.0}, {L"0x10", 16.0},
               {L"123456789012345678901234567890", 123456789012345678901234567890.0}};
  for (const auto& c : cases) {
    NumericLiteral literal(FormulaPosition{0, 0});
    literal.setText(c.text);
    EXPECT_EQ(literal.value, c.value) << c.text;
  }
  NumericLiteral literal(FormulaPosition{0, 0});
  EXPECT_THROW(literal.setText(L"abc"), std::invalid_argument);
  EXPECT_THROW(literal.setText(L"+-1"), std::invalid_argument);
  EXPECT_THROW(literal.setText(L"1e400"), std::out_of_range);

  // A 401-digit literal makes the conversion's std::out_of_range escape processFormula.
  Formula huge(Formula::ConstantsOnly, L"1" + std::wstring(400, L'0') + L" + 1");
  EXPECT_THROW(huge.processFormula(false), std::out_of_range);
}

// Texts the formula scanner never gives, but that a caller may: each converts exactly as std::stod
// converts it, or fails with the exception std::stod throws.
TEST(FormulaTokens, UnusualNumberTextsConvertExactlyAsStod) {
  const std::string texts[] = {
      "",   "+",      "++1",    "2E2", "1.5e", "1-2", "0e5", "0.0E-5",
      "-0", "4e-320", "1e-400", "+.5", "1" + std::string(70, '0'),
  };
  for (const std::string& narrow : texts) {
    const std::wstring text(narrow.begin(), narrow.end());
    NumericLiteral literal(FormulaPosition{0, 0});
    try {
      // stod runs first. If it throws, setText must throw the same type, so the check holds
      // whichever way the C library treats cases such as 4e-320.
      const double expected = std::stod(text);
      literal.setText(text);
      EXPECT_EQ(literal.value, expected) << narrow;
      // -0 equals 0 under EXPECT_EQ, so the sign bit is compared separately.
      EXPECT_EQ(std::signbit(literal.value), std::signbit(expected)) << narrow;
    } catch (const std::invalid_argument&) {
      EXPECT_THROW(literal.setText(text), std::invalid_argument) << narrow;
    } catch (const std::out_of_range&) {
      EXPECT_THROW(literal.setText(text), std::out_of_range) << narrow;
    }
  }
}

// Texts outside the tables leave the fields of a token neutral.
TEST(FormulaTokens, TextsOutsideTheTablesGiveNeutralFields) {
  // Each token is first given a valid text, so the checks show that an unknown text resets the
  // fields rather than keeping the earlier ones.
  Separator separator(FormulaPosition{0, 0});
  separator.setText(L"(");
  separator.setText(L";");
  EXPECT_EQ(separator.type, 0);
  Operator op(FormulaPosition{0, 0});
  op.setText(L"^");
  op.setText(L"%");
  EXPECT_EQ(op.type, 0);
  EXPECT_EQ(op.precedence, 0);
  EXPECT_TRUE(op.leftAssociative);
  FunctionKeyword function(FormulaPosition{0, 0});
  function.setText(L"pi");
  function.setText(L"s\u00EDn");  // only ASCII letters fold
  EXPECT_EQ(function.function, 0);
  // An unknown function keeps 1 as its argument count while its number drops to 0.
  EXPECT_EQ(function.argumentCount, 1);
  // None of these is a unit: an empty text, a digit, a bare prefix, a trailing dot, and an
  // unlisted unit with and without prefix and exponent.
  for (const wchar_t* text : {L"", L"5", L"k", L"m.", L"yd", L"kyd2"}) {
    UnitKeyword unit(FormulaPosition{0, 0});
    unit.setText(text);
    EXPECT_TRUE(unit.unit.isUndefined()) << std::wstring_view(text).size();
  }
}

TEST(FormulaTokens, KeywordSetsForInputHelp) {
  const auto operators = Operator::getStrs();
  EXPECT_EQ(operators, (std::set<std::wstring>{L"<=", L">=", L"!=", L"+", L"-", L"/", L"*", L"^", L"=", L"<", L">"}));
  // The input-help set holds 21 unit texts and omits mm3 and km3, although setText accepts mm3
  // above.
  const auto units = UnitKeyword::getStrs();
  EXPECT_EQ(units.size(), 21u);
  EXPECT_TRUE(units.count(L"\u00B0"));
  EXPECT_TRUE(units.count(L"ft3"));
  EXPECT_FALSE(units.count(L"mm3"));
  EXPECT_FALSE(units.count(L"km3"));
  // Functions are offered as call templates with placeholder arguments, such as Pi() with none.
  const auto functions = FunctionKeyword::getStrs();
  EXPECT_EQ(functions.size(), 19u);
  EXPECT_TRUE(functions.count(L"If(<Condition>, <Value if true>, <Value if false>)"));
  EXPECT_TRUE(functions.count(L"And(<Statement 1>, <Statement 2>)"));
  EXPECT_TRUE(functions.count(L"Pi()"));
}

// True when the tokens amount to a single name, with or without brackets and surrounding blanks; a
// number or a function keyword alone is not a name.
TEST(FormulaTokens, IsIdentifierWhenTheWholeFormulaIsOneName) {
  const struct {
    const wchar_t* text;
    bool identifier;
  } cases[] = {{L"Wall height", true}, {L"[Wall height]", true}, {L" x ", true},
               {L"a + b", false},      {L"12", false},           {L"sin", false}};
  for (const auto& c : cases) {
    Formula formula(Formula::ConstantsOnly, c.text);
    formula.processFormula(true);
    EXPECT_EQ(formula.isIdentifier(), c.identifier) << c.text;
  }
}

}  // namespace
