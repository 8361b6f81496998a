/*
 * Checks the collection of property sets held in a map from key to set, visited in key order.
 * Adding remembers one current common, quantity and product set by key. A new quantity or product
 * set replaces the current one, and a common set replaces it only under the same name. Update
 * replaces the entry of its key or the current set of its type; deletes, erase and intersection
 * adjust the remembered keys, while deleting empty-named sets leaves them stale.
 */
#include "types/property/property_sets.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using TypesDll::Property::Info;
using TypesDll::Property::Set;
using TypesDll::Property::Sets;
using TypesDll::Property::Value;

// Builds a set of the given type whose properties all hold the IfcReal value 1.0; these tests use
// type 5 for ordinary sets.
Set makeSet(const std::wstring& key, const std::wstring& name, int type,
            std::vector<std::wstring> properties = {L"P"}) {
  Set set;
  set.key = key;
  set.name = name;
  set.type = type;
  for (const auto& property : properties) {
    Info info;
    info.name = property;
    info.value = Value(1.0, L"IfcReal");
    set.infos.push_back(info);
  }
  return set;
}

// Returns the keys in the map's iteration order, which the expectations show is sorted.
std::vector<std::wstring> keys(const Sets& sets) {
  std::vector<std::wstring> result;
  sets.for_each([&](const Set& set) { result.push_back(set.key); });
  return result;
}

TEST(PropertySets, EmptyUntilSomethingWasAdded) {
  Sets sets;
  EXPECT_TRUE(sets.Empty());
  sets.sets[L"k"] = makeSet(L"k", L"Filled directly", 5);
  // Filling the map directly does not set defined, so the collection still counts as empty; only
  // Add sets it.
  EXPECT_TRUE(sets.Empty());
  sets.Add(makeSet(L"k2", L"Added", 5));
  EXPECT_TRUE(sets.defined);
  EXPECT_FALSE(sets.Empty());
  sets.sets.clear();
  // Clearing the map makes the collection empty again even though defined stays true.
  EXPECT_TRUE(sets.Empty());
}

TEST(PropertySets, ASecondCommonSetOfTheSameNameReplacesTheFirst) {
  Sets sets;
  sets.Add(makeSet(L"c1", L"Common", Set::Common));
  // Add returns the entry stored in the map. c1 is removed because c2 is a common set with the
  // same name, and c2 becomes the remembered common key.
  Set& stored = sets.Add(makeSet(L"c2", L"Common", Set::Common, {L"Q"}));
  EXPECT_EQ(&stored, &sets.sets.at(L"c2"));
  EXPECT_EQ(keys(sets), std::vector<std::wstring>{L"c2"});
  EXPECT_EQ(sets.commonKey, L"c2");
  Set common;
  ASSERT_TRUE(sets.GetCommonPropertySet(common));
  EXPECT_EQ(common.infos.at(0).name, L"Q");
  EXPECT_EQ(common.type, Set::Common);
}

TEST(PropertySets, ACommonSetOfAnotherNameIsKeptBesideTheCurrentOne) {
  Sets sets;
  sets.Add(makeSet(L"c1", L"Common", Set::Common));
  // A common set with another name is stored with its type changed to CommonNotReplaced, and the
  // remembered common set stays c1.
  Set& stored = sets.Add(makeSet(L"c2", L"Other common", Set::Common));
  EXPECT_EQ(stored.type, Set::CommonNotReplaced);
  EXPECT_EQ(keys(sets), (std::vector<std::wstring>{L"c1", L"c2"}));
  Set common;
  ASSERT_TRUE(sets.GetCommonPropertySet(common));
  EXPECT_EQ(common.key, L"c1");
}

TEST(PropertySets, ReAddingUnderTheSameKeyOverwritesTheEntry) {
  Sets sets;
  sets.Add(makeSet(L"c1", L"Common", Set::Common));
  // With the same key the entry is overwritten even though the name changed, and the common key
  // remains c1.
  sets.Add(makeSet(L"c1", L"Renamed", Set::Common, {L"X", L"Y"}));
  EXPECT_EQ(sets.commonKey, L"c1");
  EXPECT_EQ(sets.sets.at(L"c1").name, L"Renamed");
  EXPECT_EQ(sets.sets.at(L"c1").infos.size(), 2u);
}

TEST(PropertySets, QuantityAndProductSetsAlwaysReplaceTheirPredecessor) {
  Sets sets;
  sets.Add(makeSet(L"q1", L"Quantities", Set::Quantity));
  sets.Add(makeSet(L"p1", L"Own", Set::Product));
  // Quantity and product sets replace their predecessors regardless of name, while the type 5 set
  // is only added.
  sets.Add(makeSet(L"q2", L"Other quantities", Set::Quantity));
  sets.Add(makeSet(L"p2", L"Other own", Set::Product));
  sets.Add(makeSet(L"o1", L"Ordinary", 5));
  EXPECT_EQ(keys(sets), (std::vector<std::wstring>{L"o1", L"p2", L"q2"}));
  Set set;
  ASSERT_TRUE(sets.GetQuantityPropertySet(set));
  EXPECT_EQ(set.key, L"q2");
  // The product getter returns the remembered product set; no common set remains, so the common
  // getter fails.
  ASSERT_TRUE(sets.GetTessaroPropertySet(set));
  EXPECT_EQ(set.key, L"p2");
  EXPECT_FALSE(sets.GetCommonPropertySet(set));
}

TEST(PropertySets, AddingAStoredSetToItselfIsSafe) {
  Sets sets;
  sets.Add(makeSet(L"c1", L"Common", Set::Common));
  Set twin = makeSet(L"c2", L"Common", Set::Common);
  sets.Add(twin);  // replaces c1
  // Both calls receive a reference to the very entry they would replace, and that entry must come
  // through with its data.
  sets.Add(sets.sets.at(L"c2"));
  sets.Update(sets.sets.at(L"c2"));
  EXPECT_EQ(keys(sets), std::vector<std::wstring>{L"c2"});
  EXPECT_EQ(sets.commonKey, L"c2");
  EXPECT_EQ(sets.sets.at(L"c2").name, L"Common");
}

TEST(PropertySets, EraseAndDeleteForgetTheRememberedKey) {
  struct Case {
    const char* what;
    void (*remove)(Sets&);
  };
  // Each way of removing the common set also clears commonKey and leaves the quantity key alone;
  // Erase reports one removed set.
  const Case cases[] = {
      {"Erase", [](Sets& s) { EXPECT_EQ(s.Erase(L"c"), 1u); }},
      {"Delete", [](Sets& s) { s.Delete(s.sets.find(L"c")); }},
      {"DeleteCommonPropertySet", [](Sets& s) { s.DeleteCommonPropertySet(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sets sets;
    sets.Add(makeSet(L"c", L"Common", Set::Common));
    sets.Add(makeSet(L"q", L"Quantities", Set::Quantity));
    c.remove(sets);
    EXPECT_TRUE(sets.commonKey.empty());
    EXPECT_EQ(sets.quantityKey, L"q");
    Set set;
    EXPECT_FALSE(sets.GetCommonPropertySet(set));
    EXPECT_EQ(keys(sets), std::vector<std::wstring>{L"q"});
  }

  Sets sets;
  sets.Add(makeSet(L"q", L"Quantities", Set::Quantity));
  sets.Add(makeSet(L"p", L"Own", Set::Product));
  // Erasing an unknown key removes nothing and returns 0.
  EXPECT_EQ(sets.Erase(L"missing"), 0u);
  sets.DeleteTessaroPropertySet();
  EXPECT_TRUE(sets.productKey.empty());
  sets.DeleteQuantityPropertySet();
  EXPECT_TRUE(sets.quantityKey.empty());
  EXPECT_TRUE(sets.sets.empty());
  sets.DeleteCommonPropertySet();  // nothing remembered: nothing happens
}

TEST(PropertySets, DeletingEmptyNamedSetsKeepsTheKeysAndAStaleCommonKeyIsReplaced) {
  Sets sets;
  sets.Add(makeSet(L"c1", L"", Set::Common));
  sets.Add(makeSet(L"o", L"Named", 5));
  // Removes the set with the empty name but leaves commonKey pointing at the removed key, so the
  // getter fails.
  sets.DeleteEmptyPropertySets();
  EXPECT_EQ(keys(sets), std::vector<std::wstring>{L"o"});
  EXPECT_EQ(sets.commonKey, L"c1");
  Set set;
  EXPECT_FALSE(sets.GetCommonPropertySet(set));

  // A stale common key is treated like none: the new set keeps type Common and becomes the
  // remembered key instead of being marked CommonNotReplaced.
  Set& added = sets.Add(makeSet(L"c2", L"New common", Set::Common));
  EXPECT_EQ(added.type, Set::Common);
  EXPECT_EQ(sets.commonKey, L"c2");
}

TEST(PropertySets, UpdateReplacesTheEntryOfTheKeyOrTheCurrentSetOfTheType) {
  Sets sets;
  sets.Add(makeSet(L"c1", L"Common", Set::Common));
  sets.Add(makeSet(L"q1", L"Quantities", Set::Quantity));
  sets.Add(makeSet(L"o1", L"Ordinary", 5));

  // No entry has key c2, so the update replaces the remembered common set c1 under the new key.
  sets.Update(makeSet(L"c2", L"Renamed common", Set::Common));
  EXPECT_EQ(keys(sets), (std::vector<std::wstring>{L"c2", L"o1", L"q1"}));
  EXPECT_EQ(sets.commonKey, L"c2");
  EXPECT_EQ(sets.sets.at(L"c2").type, Set::Common);  // not CommonNotReplaced: the old one is gone

  // With an existing key the update replaces that entry and the remembered key stays the same.
  sets.Update(makeSet(L"q1", L"Quantities", Set::Quantity, {L"A", L"B"}));
  EXPECT_EQ(sets.quantityKey, L"q1");
  EXPECT_EQ(sets.sets.at(L"q1").infos.size(), 2u);

  // A type 5 set has no current set to replace, so the update only adds it.
  sets.Update(makeSet(L"o2", L"Ordinary too", 5));
  EXPECT_EQ(keys(sets), (std::vector<std::wstring>{L"c2", L"o1", L"o2", L"q1"}));
}

TEST(PropertySets, UpdateUnderANewKeyReplacesTheCurrentSetOfEachTypeOnly) {
  struct Case {
    int type;
    // A member pointer to the remembered key of the case's type, so one loop checks all three
    // types.
    std::wstring Sets::*remembered;
  };
  const Case cases[] = {
      {Set::Common, &Sets::commonKey},
      {Set::Quantity, &Sets::quantityKey},
      {Set::Product, &Sets::productKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Sets sets;
    sets.Add(makeSet(L"old", L"Name", c.type));
    sets.Add(makeSet(L"o", L"Ordinary", 5));
    // The old set of the same type is removed and its remembered key becomes new, while the type 5
    // set stays.
    sets.Update(makeSet(L"new", L"Name", c.type));
    EXPECT_EQ(keys(sets), (std::vector<std::wstring>{L"new", L"o"}));
    EXPECT_EQ(sets.*c.remembered, L"new");

    // No current set of the type, or one whose set is gone: the update only adds.
    Sets none;
    none.Add(makeSet(L"o", L"Ordinary", 5));
    none.Update(makeSet(L"new", L"Name", c.type));
    EXPECT_EQ(keys(none), (std::vector<std::wstring>{L"new", L"o"}));
    Sets stale;
    stale.Add(makeSet(L"gone", L"", c.type));
    // The empty-named set is removed while its key stays remembered.
    stale.DeleteEmptyPropertySets();
    EXPECT_EQ(stale.*c.remembered, L"gone");
    // The stale key points to no entry, so the update only adds and then remembers the new key.
    stale.Update(makeSet(L"new", L"Name", c.type));
    EXPECT_EQ(keys(stale), std::vector<std::wstring>{L"new"});
    EXPECT_EQ(stale.*c.remembered, L"new");
  }
}

TEST(PropertySets, DeletingARememberedSetThatIsGoneChangesNothing) {
  const std::vector<void (*)(Sets&)> deletions = {
      [](Sets& s) { s.DeleteCommonPropertySet(); },
      [](Sets& s) { s.DeleteQuantityPropertySet(); },
      [](Sets& s) { s.DeleteTessaroPropertySet(); },
  };
  // Every remembered set has already been removed as empty-named, so no delete call changes the
  // map or any remembered key.
  for (const auto deletion : deletions) {
    Sets sets;
    sets.Add(makeSet(L"c", L"", Set::Common));
    sets.Add(makeSet(L"q", L"", Set::Quantity));
    sets.Add(makeSet(L"p", L"", Set::Product));
    sets.Add(makeSet(L"o", L"Ordinary", 5));
    sets.DeleteEmptyPropertySets();
    deletion(sets);
    EXPECT_EQ(keys(sets), std::vector<std::wstring>{L"o"});
    EXPECT_EQ(sets.commonKey, L"c");
    EXPECT_EQ(sets.quantityKey, L"q");
    EXPECT_EQ(sets.productKey, L"p");
  }
}

TEST(PropertySets, FindByNameReturnsTheFirstInKeyOrder) {
  Sets sets;
  sets.Add(makeSet(L"b", L"Pset", 5));
  sets.Add(makeSet(L"a", L"PSET", 5));
  sets.Add(makeSet(L"c", L"Pset", 5));
  struct Case {
    std::wstring name;
    bool exactOnly;
    std::wstring key;  // empty for none
  };
  // Keys are visited in the order a, b, c: an exact search passes over a ("PSET") and finds b,
  // while a case-folded search finds a first.
  const Case cases[] = {
      {L"Pset", true, L"b"}, {L"PSET", true, L"a"}, {L"pset", true, L""},
      {L"pset", false, L"a"}, {L"Other", false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.name));
    const auto found = sets.FindByName(c.name, c.exactOnly);
    EXPECT_EQ(found == sets.sets.end() ? L"" : found->first, c.key);
    const Sets& constSets = sets;
    // The const overload must agree on whether something was found.
    EXPECT_EQ(constSets.FindByName(c.name, c.exactOnly) == constSets.sets.end(),
              found == sets.sets.end());
  }
}

TEST(PropertySets, FindFirstByNameSkipsPropertiesWithoutValue) {
  Sets sets;
  Set a = makeSet(L"a", L"A", 5, {L"Width"});
  a.infos[0].value.data.clear();
  Set b = makeSet(L"b", L"B", 5, {L"Width"});
  b.infos[0].value.data.clear();
  b.infos[0].value.altData = L"alt";
  Set c = makeSet(L"c", L"C", 5, {L"Width"});
  sets.Add(c);
  sets.Add(b);
  // The sets are added in reverse so the result shows that key order, not insertion order,
  // decides.
  sets.Add(a);

  Set::const_iterator found;
  // Set a's Width has neither data nor alternative data and is skipped. Set b's has only
  // alternative data, which counts as a value, so b is found before c.
  ASSERT_TRUE(sets.FindFirstByName(L"Width", found));
  EXPECT_EQ(found->value.altData, L"alt");
  // Property names are matched exactly.
  EXPECT_FALSE(sets.FindFirstByName(L"width", found));
  EXPECT_FALSE(sets.FindFirstByName(L"Height", found));
}

TEST(PropertySets, LogicalEqualityMatchesSetsByExactName) {
  Sets a;
  a.Add(makeSet(L"k1", L"One", 5, {L"X"}));
  a.Add(makeSet(L"k2", L"Two", 5, {L"Y"}));
  Sets b;
  b.Add(makeSet(L"z1", L"Two", 5, {L"Y"}));
  b.Add(makeSet(L"z2", L"One", 5, {L"X"}));
  // Sets are paired by exact name, not by key, so different keys and insertion order still compare
  // equal.
  EXPECT_TRUE(a.IsLogicallyEqual(b));

  Sets renamed = b;
  renamed.sets.at(L"z2").name = L"one";
  EXPECT_FALSE(a.IsLogicallyEqual(renamed));
  Sets changed = b;
  changed.sets.at(L"z2").infos[0].value.data = L"2";
  EXPECT_FALSE(a.IsLogicallyEqual(changed));
  Sets smaller = b;
  smaller.Erase(L"z1");
  EXPECT_FALSE(a.IsLogicallyEqual(smaller));
}

TEST(PropertySets, IntersectionRemovesSetsWithoutCounterpartOrLeftEmpty) {
  Sets sets;
  sets.Add(makeSet(L"c", L"Common", Set::Common, {L"A", L"B"}));
  sets.Add(makeSet(L"q", L"Quantities", Set::Quantity, {L"V"}));
  sets.Add(makeSet(L"p", L"Own", Set::Product, {L"X"}));
  Sets other;
  other.Add(makeSet(L"1", L"Common", 5, {L"B", L"C"}));
  Set quantities = makeSet(L"2", L"Quantities", 5, {L"V"});
  quantities.infos[0].value.valueType = L"IfcVolumeMeasure";
  other.Add(quantities);
  other.Add(makeSet(L"3", L"own", 5, {L"X"}));

  // Sets are paired by exact set name, ignoring type. Common keeps only B, and Quantities loses V
  // because its value type differs and is then removed as empty. Own has no counterpart because
  // "own" differs in case.
  sets.IntersectionWith(other);
  EXPECT_EQ(keys(sets), std::vector<std::wstring>{L"c"});
  ASSERT_EQ(sets.sets.at(L"c").infos.size(), 1u);
  EXPECT_EQ(sets.sets.at(L"c").infos[0].name, L"B");
  // Unlike deleting empty-named sets, intersection clears the remembered keys of the sets it
  // removes and keeps the key of the one that stays.
  EXPECT_EQ(sets.commonKey, L"c");
  EXPECT_TRUE(sets.quantityKey.empty());
  EXPECT_TRUE(sets.productKey.empty());
}

}  // namespace
