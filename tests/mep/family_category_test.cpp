/*
 * Checks the fixed registry of family categories: numbered entries, each with a name and a group,
 * looked up by number. An entry constructed later with a number already present leaves the first
 * one in place, and an entry with a new number lives only as long as its object. The file also
 * checks which category numbers carry a loss method type parameter.
 */
#include "types/mep/family_category.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace TypesDll::MEP;

TEST(FamilyCategory, RegistryHoldsThe39Categories) {
  const auto& registry = FamilyCategory::getOSTlist();
  ASSERT_EQ(registry.size(), 39u);
  // The registry is ordered by number, so its first entry holds the most negative number and its
  // last the least negative.
  EXPECT_EQ(registry.begin()->first, -2008132);
  EXPECT_EQ(registry.begin()->second->name, "Conduits");
  EXPECT_EQ(registry.rbegin()->first, -2000011);
  EXPECT_EQ(registry.rbegin()->second->name, "Walls");
  // The three counts, 4 + 18 + 17, add up to all 39 entries, so every entry is in one of these
  // three groups.
  int fittings = 0, content = 0, other = 0;
  for (const auto& [id, data] : registry) {
    EXPECT_EQ(id, data->id);
    if (data->group == L"MEP_FITTINGS") ++fittings;
    else if (data->group == L"MEP_CONTENT") ++content;
    else if (data->group.empty()) ++other;
  }
  EXPECT_EQ(fittings, 4);
  EXPECT_EQ(content, 18);
  EXPECT_EQ(other, 17);
}

TEST(FamilyCategory, FindByNumber) {
  const struct {
    long long id;
    const char* name;
    const wchar_t* group;
  } cases[] = {
      {-2008049, "Pipe Fittings", L"MEP_FITTINGS"}, {-2001140, "Mechanical Equipment", L"MEP_CONTENT"},
      {-2008122, "Pipe Insulations", L""},          {-2001000, "Casework", L""},
      {-2008099, "Sprinklers", L"MEP_CONTENT"},     {-2008126, "Cable Tray Fittings", L"MEP_FITTINGS"},
  };
  for (const auto& c : cases) {
    const auto* found = FamilyCategory::find(c.id);
    ASSERT_NE(found, nullptr) << c.id;
    EXPECT_EQ(found->name, c.name);
    EXPECT_EQ(found->group, c.group);
  }
  // Numbers outside the registry, 0 and -1, give null.
  EXPECT_EQ(FamilyCategory::find(0), nullptr);
  EXPECT_EQ(FamilyCategory::find(-1), nullptr);
}

TEST(FamilyCategory, FirstRegistrationWins) {
  const auto* before = FamilyCategory::find(-2008044);
  {
    const FamilyCategory::FamilyCategoryData late(-2008044, "Late Pipes", L"X");
    EXPECT_EQ(FamilyCategory::find(-2008044), before);
  }
  EXPECT_EQ(FamilyCategory::find(-2008044), before);  // the late entry leaves the first in place
  {
    const FamilyCategory::FamilyCategoryData added(-1234, "Added", L"");
    // A number not yet registered is found as the constructed object itself, by address.
    EXPECT_EQ(FamilyCategory::find(-1234), &added);
  }
  EXPECT_EQ(FamilyCategory::find(-1234), nullptr);  // gone with its entry
  EXPECT_EQ(FamilyCategory::getOSTlist().size(), 39u);
}

TEST(FamilyCategory, LossMethodCategories) {
  // Only these four numbers answer true. The sign matters: 2008049 without the minus answers
  // false.
  for (const long long yes : {-2008049LL, -2008055LL, -2008010LL, -2008016LL}) {
    EXPECT_TRUE(hasLossMethodTypeParameter(yes)) << yes;
  }
  for (const long long no : {-2008000LL, -2008044LL, 0LL, -1LL, 2008049LL}) {
    EXPECT_FALSE(hasLossMethodTypeParameter(no)) << no;
  }
}

}  // namespace
