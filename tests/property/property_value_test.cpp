/*
 * Table-driven tests of how Value turns doubles, integers, booleans and text into its data string
 * and stored form, and of four static helpers of Info: protected-name matching, escaping text for
 * storage, decoding it back from a position, and logical equality. Each table row holds both the
 * input and the expected result. Each loop reports the failing row through a trace or a streamed
 * message. The decoding tests also check where the position ends, because a caller resumes parsing
 * from there after one item.
 */
#include "types/property/property_info.h"
#include "types/property/property_value.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using TypesDll::Property::Info;
using TypesDll::Property::Value;

// Doubles print with six decimals in fixed notation: 1e20 gives all twenty-one digits, and
// -0.0000004 rounds to "-0.000000" but keeps its sign. The stored form appends "#-#" and the type,
// and adds nothing when the type is empty.
TEST(PropertyValue, ConstructorsPrintTheValueAndKeepTheType) {
  struct Case {
    Value value;
    std::wstring data;
    std::wstring stored;
  };
  const Case cases[] = {
      {Value(5.0, L"IfcReal"), L"5.000000", L"5.000000#-#IfcReal"},
      {Value(5.0, L""), L"5.000000", L"5.000000"},
      {Value(-0.0000004, L"IfcReal"), L"-0.000000", L"-0.000000#-#IfcReal"},
      {Value(1e20, L""), L"100000000000000000000.000000", L"100000000000000000000.000000"},
      {Value(-42, L"IfcInteger"), L"-42", L"-42#-#IfcInteger"},
      {Value(true, L"IfcBoolean"), L"true", L"true#-#IfcBoolean"},
      {Value(false, L""), L"false", L"false"},
      {Value(L"Oak", L"IfcLabel"), L"Oak", L"Oak#-#IfcLabel"},
  };
  // Besides the printed text, each constructor must leave origin at 0, altData and list empty, and
  // flag false.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.stored));
    EXPECT_EQ(c.value.data, c.data);
    EXPECT_EQ(c.value.GetDataToStore(), c.stored);
    EXPECT_EQ(c.value.origin, 0);
    EXPECT_TRUE(c.value.altData.empty());
    EXPECT_TRUE(c.value.list.empty());
    EXPECT_FALSE(c.value.flag);
  }
}

// Matching ignores case, so "NAME" matches, but it needs the whole name: "price2" and "nam" differ
// only in length and are not protected. The empty name is not protected.
TEST(PropertyInfo, ProtectedParameterNamesIgnoreCaseButNotLength) {
  const std::pair<std::wstring, bool> cases[] = {
      {L"Price", true},        {L"NAME", true},          {L"ArticleNumber", true},
      {L"description", true},  {L"Manufacturer", true},  {L"price2", false},
      {L"nam", false},         {L"", false},             {L"width", false},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(Info::IsProtectedParameter(name), expected) << testing::PrintToString(name);
  }
}

// Each row is a round trip. Encoding gives the stored text, and decoding that text from 0 gives
// back the input with the position at its end. Characters outside the six, such as é and ';', pass
// through unchanged.
TEST(PropertyInfo, StoreFormEscapesTheSixSpecialCharacters) {
  const std::pair<std::wstring, std::wstring> cases[] = {
      {L"{a<b}", L"&beg;a&lt;b&end;"},
      {L"\"x\" & y > z", L"&quot;x&quot; &amp; y &gt; z"},
      {L"plain \u00e9 text;", L"plain \u00e9 text;"},
      {L"", L""},
  };
  for (const auto& [text, stored] : cases) {
    EXPECT_EQ(Info::ConvertToStore(text), stored);
    std::size_t position = 0;
    EXPECT_EQ(Info::ConvertFromStore(stored, position), text);
    EXPECT_EQ(position, stored.size());
  }
}

// An unescaped '{' ends an item, while '}' passes through. Decoding "x{y" from 0 gives "x" and
// stops at 1; from 1 it stops at once with nothing, so the caller must step over the brace. A
// start at or past the end leaves the position where it was.
TEST(PropertyInfo, DecodingStopsBeforeTheNextItem) {
  struct Case {
    std::wstring stored;
    std::size_t start;
    std::wstring decoded;
    std::size_t end;
  };
  const Case cases[] = {
      {L"x{y", 0, L"x", 1},
      {L"x{y", 1, L"", 1},
      {L"x{y", 2, L"y", 3},
      {L"abc", 3, L"", 3},
      {L"abc", 10, L"", 10},
      {L"a&zzz;b", 0, L"ab", 7},           // an unknown entity gives nothing
      {L"a&lt", 0, L"a<", 4},              // an unterminated entity runs to the end
      {L"a&", 0, L"a", 2},
      {L"&amp;&beg;}{rest", 0, L"&{}", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.stored) + " from " + std::to_string(c.start));
    std::size_t position = c.start;
    EXPECT_EQ(Info::ConvertFromStore(c.stored, position), c.decoded);
    EXPECT_EQ(position, c.end);
  }
}

// Each row changes one copy of base, and the comparison runs in both directions, so it must be
// symmetric.
TEST(PropertyInfo, LogicalEqualityComparesEveryFieldButTheUnstoredValueParts) {
  Info base;
  base.name = L"Width";
  base.value = Value(2.0, L"IfcReal");
  base.text3 = L"t";
  base.kind = 2;

  struct Case {
    const char* what;
    void (*change)(Info&);
    bool equal;
  };
  const Case cases[] = {
      {"identical", [](Info&) {}, true},
      {"name", [](Info& i) { i.name = L"width"; }, false},
      {"kind", [](Info& i) { i.kind = 3; }, false},
      {"text3", [](Info& i) { i.text3 = L"u"; }, false},
      {"read-only", [](Info& i) { i.readOnly = true; }, false},
      {"data", [](Info& i) { i.value.data = L"2.1"; }, false},
      {"value type", [](Info& i) { i.value.valueType = L"IfcLabel"; }, false},
      {"origin", [](Info& i) { i.value.origin = 2; }, true},
      {"alternative data", [](Info& i) { i.value.altData = L"x"; }, true},
      {"data and type run together the same way",
       [](Info& i) {
         // Moving the type into data still equals base: both give "2.000000#-#IfcReal" as the
         // stored form, which is what the comparison uses. That is also why origin and altData
         // take no part.
         i.value.data = L"2.000000#-#IfcReal";
         i.value.valueType.clear();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Info other = base;
    c.change(other);
    EXPECT_EQ(base.IsLogicallyEqual(other), c.equal);
    EXPECT_EQ(other.IsLogicallyEqual(base), c.equal);
  }
}

}  // namespace
