/*
 * Checks the keyword table singleton: 138 keywords at fixed indexes, looked up both from index to
 * text and from text to index, each with a stored length.
 */
#include "types/mep/keywords.h"

#include <gtest/gtest.h>

namespace {

using TypesDll::MEP::Keywords;

TEST(MEPKeywords, Holds138KeywordsInOrder) {
  const Keywords& table = Keywords::instance();
  EXPECT_EQ(table.size(), 138);
  const struct {
    int index;
    const char* keyword;
  } cases[] = {
      {0, "T"},       {1, "I"},      {18, "CH"},       {19, "cel"},    {39, "Li"},    {40, "X_D"},
      {63, "X_V"},    {67, "X_AL3"}, {74, "X_PT"},     {75, "XC_AEL"}, {76, "XC_LSDFL"}, {111, "XC_AV"},
      {112, "P_PP"},  {116, "P_CO"}, {117, "ESP"},     {118, "CE"},    {133, "inT"},  {134, "outT"},
      {135, "bcID"},  {136, "bcIDs"}, {137, "LMP"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table.getKeyword(c.index), c.keyword) << c.index;
    EXPECT_EQ(table.getIndex(c.keyword), c.index);
    EXPECT_EQ(table.getLength(c.index), static_cast<int>(std::string(c.keyword).size()));
  }
  // Lookup is case-sensitive: lowercase t is a keyword of its own at index 29, apart from T at 0.
  // An unknown text answers -1.
  EXPECT_EQ(table.getIndex("t"), 29);  // keywords are case-sensitive
  EXPECT_EQ(table.getIndex("LMQ"), -1);
  EXPECT_EQ(table.getLengths().size(), 138u);
}

}  // namespace
