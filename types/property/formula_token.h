#ifndef TYPES_PROPERTY_FORMULA_TOKEN_H
#define TYPES_PROPERTY_FORMULA_TOKEN_H

// The tokens a formula text is cut into. A token is created with its range in the text; setText
// then stores the text and derives the token's own fields from it.

#include <set>
#include <string>

#include "types/export.h"
#include "types/property/formula_exception.h"
#include "types/property/unit.h"

namespace TypesDll::Property {

class TYPESDLL_API Token {
public:
  explicit Token(const FormulaPosition& position) : position(position) {}
  virtual ~Token();

  virtual void setText(const std::wstring& text);

  std::wstring text;
  FormulaPosition position;
};

class TYPESDLL_API WhiteSpace : public Token {
public:
  using Token::Token;
  ~WhiteSpace() override;
};

// A parameter name.
class TYPESDLL_API Identifier : public Token {
public:
  using Token::Token;
  ~Identifier() override;
};

class TYPESDLL_API Separator : public Token {
public:
  enum : int { Open = 1, Close = 2, Comma = 3 };

  using Token::Token;
  ~Separator() override;
  void setText(const std::wstring& text) override;

  int type = 0;
  // Parenthesis depth, set while parsing.
  int level = 0;
};

class TYPESDLL_API Operator : public Token {
public:
  enum : int {
    Plus = 1,
    Minus = 2,
    Multiply = 3,
    Divide = 4,
    Power = 5,
    Equal = 6,
    Greater = 7,
    GreaterEqual = 8,
    Less = 9,
    LessEqual = 10,
    NotEqual = 11,
  };

  using Token::Token;
  ~Operator() override;
  void setText(const std::wstring& text) override;

  // The 11 operator texts.
  static const std::set<std::wstring> getStrs();

  int type = 0;
  // A smaller precedence binds tighter.
  int precedence = 0;
  bool leftAssociative = true;
};

class TYPESDLL_API FunctionKeyword : public Token {
public:
  enum : int {
    Sin = 1,
    Cos = 2,
    Tan = 3,
    Asin = 4,
    Acos = 5,
    Atan = 6,
    Pi = 7,
    And = 8,
    Or = 9,
    Not = 10,
    If = 11,
    Sqrt = 12,
    Exp = 13,
    Log = 14,
    Ln = 15,
    Abs = 16,
    Round = 17,
    RoundUp = 18,
    RoundDown = 19,
  };

  using Token::Token;
  ~FunctionKeyword() override;
  // Matches the name without regard to ASCII case; an unknown name leaves function 0.
  void setText(const std::wstring& text) override;

  // Help texts of the 19 functions, such as "If(<Condition>, <Value if true>, <Value if false>)".
  static const std::set<std::wstring> getStrs();

  int function = 0;
  int argumentCount = 1;
};

class TYPESDLL_API UnitKeyword : public Token {
public:
  using Token::Token;
  ~UnitKeyword() override;
  // "mm" is the millimetre, "m" the metre, "km2" the square kilometre, "°" the degree.
  void setText(const std::wstring& text) override;

  // The unit texts offered for input help (the cubic millimetre and kilometre are read but not
  // offered).
  static const std::set<std::wstring> getStrs();

  Unit unit;
};

class TYPESDLL_API NumericLiteral : public Token {
public:
  using Token::Token;
  ~NumericLiteral() override;
  // Converts as std::stod does, whose std::invalid_argument and std::out_of_range pass through.
  void setText(const std::wstring& text) override;

  double value = 0.0;
};

class TYPESDLL_API StringLiteral : public Token {
public:
  using Token::Token;
  ~StringLiteral() override;
  // Drops the enclosing quotes and the backslash of every \" inside.
  void setText(const std::wstring& text) override;

  std::wstring value;
};

}  // namespace TypesDll::Property

#endif
