/*
 * Checks a property set's operations over its list of named infos: finding by name with optional
 * ASCII case folding, a strict merge that only updates existing properties, and a merge that can
 * also append. It also covers logical equality, the user-origin and read-only lookups, and
 * intersection with another set. Each info gets a value built from data and a value type, IfcReal
 * unless given, so tests can vary data and type separately.
 */
#include "types/property/property_set.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using TypesDll::Property::Info;
using TypesDll::Property::Set;
using TypesDll::Property::Value;

Info info(const std::wstring& name, const std::wstring& data, const std::wstring& type = L"IfcReal") {
  Info result;
  result.name = name;
  result.value = Value(data, type);
  return result;
}

// Lists the names in stored order, so the expectations also check order and where entries were
// appended.
std::vector<std::wstring> names(const Set& set) {
  std::vector<std::wstring> result;
  for (const Info& i : set.infos) result.push_back(i.name);
  return result;
}

TEST(PropertySet, FindIsExactFirstAndIgnoresAsciiCaseOnlyWhenAllowed) {
  Set set;
  set.infos = {info(L"Width", L"1"), info(L"width", L"2"), info(L"HÖHE", L"3")};
  struct Case {
    std::wstring name;
    bool exactOnly;
    int expected;  // index into infos, -1 for none
  };
  // An exact match wins even when a case-folded one comes first. Folding applies only without
  // exactOnly and only to ASCII letters, so ö and Ö never match while "hÖhe" finds "HÖHE"; an
  // empty name finds nothing.
  const Case cases[] = {
      {L"Width", true, 0},  {L"width", true, 1},   {L"WIDTH", true, -1},
      {L"WIDTH", false, 0}, {L"höhe", false, -1},  {L"HöHE", false, -1},
      {L"hÖhe", false, 2},  {L"", false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    const auto found = set.Find(c.name, c.exactOnly);
    const int index = found == set.infos.end() ? -1 : static_cast<int>(found - set.infos.begin());
    EXPECT_EQ(index, c.expected);
    const Set& constSet = set;
    // The const overload must return the same position.
    EXPECT_EQ(constSet.Find(c.name, c.exactOnly) - constSet.infos.begin(), found - set.infos.begin());
  }
}

TEST(PropertySet, StrictMergeCopiesOnlyValuesOfExistingProperties) {
  Set target;
  target.infos = {info(L"A", L"1"), info(L"B", L"2")};
  target.infos[0].kind = 7;
  Set source;
  source.infos = {info(L"B", L"20", L"IfcLabel"), info(L"C", L"30"), info(L"a", L"10")};
  source.infos[0].kind = 9;
  source.infos[0].readOnly = true;

  // Only B exists in both sets by exact name, so C is not appended and "a" does not reach "A". B
  // takes the data and the value type, as the stored form joining both shows, but keeps its own
  // kind 0 and stays writable.
  target.StrictMergeFrom(source);
  EXPECT_EQ(names(target), (std::vector<std::wstring>{L"A", L"B"}));
  EXPECT_EQ(target.infos[0].value.data, L"1");
  EXPECT_EQ(target.infos[1].value.GetDataToStore(), L"20#-#IfcLabel");
  EXPECT_EQ(target.infos[1].kind, 0);
  EXPECT_FALSE(target.infos[1].readOnly);
}

TEST(PropertySet, MergeAppendsMissingPropertiesAndOverwritesOnlyWhenAsked) {
  Set source;
  source.infos = {info(L"B", L"20"), info(L"C", L"30")};
  source.infos[0].text3 = L"s";
  source.infos[0].kind = 4;
  source.infos[0].readOnly = true;

  for (const bool overwrite : {false, true}) {
    SCOPED_TRACE(overwrite);
    Set target;
    target.infos = {info(L"A", L"1"), info(L"B", L"2")};
    // C is appended in both runs; only with overwrite does B take the source's value, text3, kind
    // and read-only flag.
    target.MergeFrom(source, overwrite);
    EXPECT_EQ(names(target), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    const Info& b = target.infos[1];
    EXPECT_EQ(b.value.data, overwrite ? L"20" : L"2");
    EXPECT_EQ(b.text3, overwrite ? L"s" : L"");
    EXPECT_EQ(b.kind, overwrite ? 4 : 0);
    EXPECT_EQ(b.readOnly, overwrite);
    EXPECT_EQ(target.infos[2].value.data, L"30");
  }
}

TEST(PropertySet, LogicalEqualityIgnoresKeyAndOrder) {
  Set a;
  a.key = L"k1";
  a.name = L"Pset";
  a.type = 5;
  a.infos = {info(L"A", L"1"), info(L"B", L"2")};
  struct Case {
    const char* what;
    void (*change)(Set&);
    bool equal;
  };
  const Case cases[] = {
      {"other key, other order",
       [](Set& s) {
         s.key = L"k2";
         std::swap(s.infos[0], s.infos[1]);
       },
       true},
      {"name", [](Set& s) { s.name = L"pset"; }, false},
      {"type", [](Set& s) { s.type = 1; }, false},
      {"one property more", [](Set& s) { s.infos.push_back(info(L"C", L"3")); }, false},
      {"one value differs", [](Set& s) { s.infos[1].value.data = L"3"; }, false},
      {"a property renamed", [](Set& s) { s.infos[1].name = L"b"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set b = a;
    c.change(b);
    // Key and property order are ignored, while set name, type, property count, values and
    // property names must all match, checked in both directions.
    EXPECT_EQ(a.IsLogicallyEqual(b), c.equal);
    EXPECT_EQ(b.IsLogicallyEqual(a), c.equal);
  }
}

TEST(PropertySet, DefinedByUserAndReadOnlyAddressPropertiesByExactName) {
  Set set;
  set.infos = {info(L"A", L"1"), info(L"B", L"2")};
  set.infos[1].value.origin = Value::DefinedByUser;

  bool byUser = true;
  // Returns whether the exact name was found and sets the output to whether that value came from
  // the user; the lowercase "b" is not found.
  EXPECT_TRUE(set.isDefinedByUser(L"A", byUser));
  EXPECT_FALSE(byUser);
  EXPECT_TRUE(set.isDefinedByUser(L"B", byUser));
  EXPECT_TRUE(byUser);
  byUser = false;
  EXPECT_FALSE(set.isDefinedByUser(L"b", byUser));
  EXPECT_FALSE(byUser);

  set.SetPropertyToReadOnly(L"B", true);
  // Names are matched exactly, and unknown names are ignored.
  set.SetPropertyToReadOnly(L"a", true);
  set.SetPropertyToReadOnly(L"missing", true);
  EXPECT_FALSE(set.infos[0].readOnly);
  EXPECT_TRUE(set.infos[1].readOnly);
  set.SetPropertyToReadOnly(L"B", false);
  EXPECT_FALSE(set.infos[1].readOnly);
}

TEST(PropertySet, IntersectionKeepsPropertiesWithTheSameNameAndValueType) {
  Set set;
  set.infos = {info(L"A", L"1"), info(L"B", L"2"), info(L"C", L"3"), info(L"D", L"4"),
               info(L"E", L"5")};
  Set other;
  other.infos = {info(L"E", L"50"), info(L"B", L"other value"), info(L"C", L"3", L"IfcLabel"),
                 info(L"d", L"4")};
  // A property stays when the other set has the exact name with the same value type, and it keeps
  // its own value even if the other's data differs. A is missing, C has another type and d differs
  // in case, which leaves B and E in their original order.
  set.IntersectionWith(other);
  EXPECT_EQ(names(set), (std::vector<std::wstring>{L"B", L"E"}));
  EXPECT_EQ(set.infos[0].value.data, L"2");
}

}  // namespace
