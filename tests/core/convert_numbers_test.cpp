/*
 * Tests the Convert text functions: reading numbers, booleans, points and times from text with an
 * optional success flag, and writing them back as text, including a bit-exact form for doubles and
 * points. Each read table lists the text, the expected value and the expected flag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include <boost/optional/optional_io.hpp>

#include "types/core/convert.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::Convert;

// One reading case: the input text, the value it must give and the flag it must set.
template <typename T>
struct ReadCase {
  std::string text;
  T value;
  bool ok;
};

// The flag reports a failed read only: a number that ends the text is read with true.
TEST(ConvertNumbers, StringToIntReadsADecimalPrefix) {
  // Reading skips leading spaces and stops at the first character that is not a digit, so "3.9"
  // gives 3 and "0x10" gives 0 with true; one past the int maximum gives 0 and false.
  const ReadCase<int> cases[] = {
      {"12", 12, true},        {"12 ", 12, true},    {"  -7", -7, true},     {"+5", 5, true},
      {"3abc", 3, true},       {"3.9", 3, true},     {"abc", 0, false},      {"", 0, false},
      {" ", 0, false},         {"-", 0, false},      {"2147483647", 2147483647, true},
      {"2147483648", 0, false}, {"-2147483648", std::numeric_limits<int>::min(), true},
      {"0x10", 0, true},
  };
  for (const auto& c : cases) {
    // The flag starts as the opposite of the expected one, so a pass proves the function writes it
    // rather than leaving it alone.
    bool ok = !c.ok;
    EXPECT_EQ(StringToInt(c.text, &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
    // A null flag pointer is accepted and the value is the same.
    EXPECT_EQ(StringToInt(c.text, nullptr), c.value);
  }
}

TEST(ConvertNumbers, StringToBoolReadsOnlyZeroAndOne) {
  // Only 0 and 1 count; "2", "-1" and "true" give false with a failed flag, while "1x" reads its
  // leading 1.
  const ReadCase<bool> cases[] = {
      {"0", false, true}, {"1", true, true},   {" 1 ", true, true}, {"2", false, false},
      {"-1", false, false}, {"true", false, false}, {"", false, false}, {"1x", true, true},
  };
  for (const auto& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(StringToBool(c.text, &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

TEST(ConvertNumbers, SixtyFourBitReads) {
  // The exact 64-bit limits read, and one past the top gives 0 with a failed flag.
  const ReadCase<long long> signedCases[] = {
      {"9223372036854775807", 9223372036854775807LL, true},
      {"-9223372036854775808", std::numeric_limits<long long>::min(), true},
      {"9223372036854775808", 0, false},
      {"x", 0, false},
  };
  for (const auto& c : signedCases) {
    bool ok = !c.ok;
    EXPECT_EQ(StringToInt64(c.text, &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  const ReadCase<unsigned long long> unsignedCases[] = {
      {"18446744073709551615", 18446744073709551615ULL, true},
      {"18446744073709551616", 0, false},
      {"42 rest", 42, true},
      {"", 0, false},
  };
  for (const auto& c : unsignedCases) {
    bool ok = !c.ok;
    EXPECT_EQ(StringToUInt64(c.text, &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
    // StringToUInt gives the same values as the 64-bit unsigned read for these texts, including
    // its maximum.
    EXPECT_EQ(StringToUInt(c.text, nullptr), c.value) << c.text;
  }
}

TEST(ConvertNumbers, HexStringToIntReadsBase16WithOptionalPrefix) {
  // The prefix may be upper or lower case and spaces around the digits are skipped; "80000000"
  // overflows int and fails, while "-1" reads as -1.
  const ReadCase<int> cases[] = {
      {"ff", 255, true},        {"FF", 255, true},     {"0xff", 255, true},
      {"0X1A", 26, true},       {"7fffffff", 0x7FFFFFFF, true},
      {"80000000", 0, false},   {"g", 0, false},       {"", 0, false},
      {" 10 ", 16, true},       {"-1", -1, true},
  };
  for (const auto& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(HexStringToInt(c.text, &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

TEST(ConvertNumbers, StringToDoubleReadsDecimalAndExponent) {
  // A comma is not a decimal point, so "1,5" reads 1.0 with true; an exponent too large, as in
  // "1e999", gives 0 with a failed flag.
  const ReadCase<double> cases[] = {
      {"1.5", 1.5, true},   {" -2.25e2", -225.0, true}, {"1e-3x", 0.001, true},
      {".5", 0.5, true},    {"1,5", 1.0, true},         {"abc", 0.0, false},
      {"", 0.0, false},     {"1e999", 0.0, false},
  };
  for (const auto& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(StringToDouble(c.text, &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

TEST(ConvertNumbers, AccurateDoubleTextKeepsEveryBit) {
  EXPECT_EQ(DoubleToAccurateString(1.0), "4607182418800017408");
  EXPECT_EQ(DoubleToAccurateString(0.1), "4591870180066957722");
  bool ok = false;
  const double back = AccurateStringToDouble("4591870180066957722", &ok);
  EXPECT_TRUE(ok);
  // The text read back must give the same eight bytes as 0.1, not just an equal value.
  EXPECT_EQ(std::memcmp(&back, "\x9a\x99\x99\x99\x99\x99\xb9\x3f", 8), 0);
  // Negative zero, a subnormal, the largest double and infinity must all come back bit for bit;
  // NaN is only checked to stay NaN.
  for (const double value : {-0.0, 1e-310, 1.7976931348623157e308, -3.25,
                             std::numeric_limits<double>::infinity()}) {
    const double read = AccurateStringToDouble(DoubleToAccurateString(value));
    EXPECT_EQ(std::memcmp(&read, &value, sizeof value), 0) << value;
  }
  const double nan = AccurateStringToDouble(DoubleToAccurateString(std::nan("")));
  EXPECT_TRUE(std::isnan(nan));
  EXPECT_EQ(AccurateStringToDouble("nothing", &ok), 0.0);
  EXPECT_FALSE(ok);
}

TEST(ConvertNumbers, StringToPointReadsThreeComponentsWithSeparators) {
  struct Case {
    std::string text;
    Point_base point;
    bool ok;
  };
  // Any non-numeric run separates components and a trailing separator is allowed; a missing or
  // unreadable component fails, and it and the components after it are 0, as "1;a;3" gives {1, 0,
  // 0}.
  const Case cases[] = {
      {"1;2.5;-3", {1, 2.5, -3}, true},
      {"1;2.5;-3;", {1, 2.5, -3}, true},
      {" 1 , 2 , 3 ", {1, 2, 3}, true},
      {"1x2y3z", {1, 2, 3}, true},
      {"1;2", {1, 2, 0}, false},
      {"1;a;3", {1, 0, 0}, false},
      {"1;1e999;3", {1, 0, 0}, false},
      {"", {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(StringToPoint(c.text, &ok), c.point) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

TEST(ConvertNumbers, AccurateStringToPointTriesBitPatternsThenNumbers) {
  struct Case {
    std::string text;
    Point_base point;
    bool ok;
  };
  // The bit-pattern form is read first and plain numbers are the fallback; "4607182418800017408 2"
  // has only two fields, so it fails with the first field's decimal value and the other two
  // components 0.
  const Case cases[] = {
      {"4607182418800017408 0 13830554455654793216", {1, 0, -1}, true},
      {"1.5;2;3", {1.5, 2, 3}, true},
      {"1.5;2", {1.5, 2, 0}, false},
      {"4607182418800017408 2", {4607182418800017408.0, 0, 0}, false},
      {"", {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    bool ok = !c.ok;
    EXPECT_EQ(AccurateStringToPoint(c.text, &ok), c.point) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
  const Point_base point(0.1, -2.75, 1e300);
  EXPECT_EQ(AccurateStringToPoint(PointToAccurateString(point)), point);
  EXPECT_EQ(PointToAccurateString({1, 0, -1}), "4607182418800017408 0 13830554455654793216");
}

TEST(ConvertNumbers, DoubleToStringUsesSixSignificantDigits) {
  struct Case {
    double value;
    const char* text;
  };
  // Six significant digits, with exponent form for 1234567 and 0.00001 but fixed form for 0.0001
  // and 123456.
  const Case cases[] = {
      {0.1, "0.1"},           {2.0, "2"},          {1234567.0, "1.23457e+06"},
      {0.00001, "1e-05"},     {-0.5, "-0.5"},      {123456.0, "123456"},
      {0.0001, "0.0001"},     {0.0, "0"},          {1.0 / 3.0, "0.333333"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DoubleToString(c.value), c.text);
    // The wide text equals the UTF-16 form of the narrow one.
    EXPECT_EQ(DoubleToStringW(c.value), UTF8ToUTF16(c.text));
  }
  EXPECT_EQ(PointToString({1, 2.5, -3}), "1;2.5;-3");
}

TEST(ConvertNumbers, IntegerTexts) {
  int error = -1;
  EXPECT_EQ(IntToString(-42, &error), "-42");
  // The error output is set to 0 on success.
  EXPECT_EQ(error, 0);
  EXPECT_EQ(IntToString(std::numeric_limits<int>::min()), "-2147483648");
  EXPECT_EQ(IntToStringW(17, &error), L"17");

  struct Case {
    int value;
    const char* text;
  };
  // Hex text is upper case after "0x" and padded to at least six digits; longer values widen, as
  // 19088743 gives seven digits, and -1 shows all 32 bits.
  const Case cases[] = {
      {255, "0x0000FF"}, {0, "0x000000"}, {19088743, "0x1234567"}, {-1, "0xFFFFFFFF"},
      {0x7FFFFFFF, "0x7FFFFFFF"},
  };
  for (const Case& c : cases) {
    bool ok = false;
    EXPECT_EQ(IntToHexString(c.value, &ok), c.text);
    EXPECT_TRUE(ok);
    EXPECT_EQ(IntToHexStringW(c.value, nullptr), UTF8ToUTF16(c.text));
  }
}

TEST(ConvertNumbers, OptionalDoubles) {
  // NaN stands for no value in both directions.
  EXPECT_FALSE(DoubleToOptional(std::nan("")));
  EXPECT_EQ(DoubleToOptional(2.5), boost::optional<double>(2.5));
  EXPECT_TRUE(std::isnan(OptionalToDouble(boost::none)));
  EXPECT_EQ(OptionalToDouble(boost::optional<double>(-1.0)), -1.0);
}

// The tests run with TZ=UTC.
TEST(ConvertNumbers, TimeToStringWritesLocalDateAndTime) {
  struct Case {
    long long t;
    const char* text;
  };
  // 951782400 checks a leap day and 4102444799 the last second of 2099.
  const Case cases[] = {
      {0, "1970-01-01 00:00:00"},
      {1700000000, "2023-11-14 22:13:20"},
      {951782400, "2000-02-29 00:00:00"},
      {4102444799LL, "2099-12-31 23:59:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeToString(c.t), c.text);
    EXPECT_EQ(TimeToWString(c.t), UTF8ToUTF16(c.text));
  }
}

TEST(ConvertNumbers, TimeToStringOfATimeLocalTimeRejectsIsEmpty) {
  // A time outside the range the local-time conversion accepts gives an empty text for both the
  // narrow and the wide form.
  EXPECT_EQ(TimeToString(std::numeric_limits<long long>::max()), "");
  EXPECT_EQ(TimeToWString(std::numeric_limits<long long>::min()), L"");
}

}  // namespace
