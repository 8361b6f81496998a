/*
 * Checks the keyword tables that map short text codes to consecutive indices and back. A table is
 * empty until Init fills it; after that getIndex, getKeyword and getLength answer per entry, and
 * getLengths lists every length in index order. The classification table holds ten codes between
 * brace delimiters, and the linker-element table holds ninety-three. The shared instance() tables
 * come back already filled, so a further Init on them, or a second Init on a local table, leaves
 * the entries unchanged. Lookups are exact and case-sensitive; misses answer -1, an empty keyword
 * or a length of 0.
 */
#include "types/storage/keywords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "types/records/linker_element_keywords.h"
#include "types/storage/classification_keywords.h"

namespace {

using ClassificationKeywords = TypesDll::ItemClassification::Keywords;

TEST(Keywords, ClassificationTable) {
  ClassificationKeywords table;
  EXPECT_EQ(table.size(), 0);
  EXPECT_TRUE(table.getLengths().empty());
  table.Init();
  // The vector's order is the index order Init must produce, so "cr" is 0 and "CN" is 9.
  const std::vector<std::string> keywords = {"cr", "L", "R", "N", "S", "E", "y", "m", "d", "CN"};
  ASSERT_EQ(table.size(), 10);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(keywords[i]);
    EXPECT_EQ(table.getIndex(keywords[i]), i);
    EXPECT_EQ(table.getKeyword(i), keywords[i]);
    EXPECT_EQ(table.getLength(i), static_cast<int>(keywords[i].size()));
  }
  EXPECT_EQ(table.getLengths(), (std::vector<int>{2, 1, 1, 1, 1, 1, 1, 1, 1, 2}));
  EXPECT_EQ(table.getOpenChar(), '{');
  EXPECT_EQ(table.getCloseChar(), '}');
}

TEST(Keywords, LookupsOfWhatTheTableLacks) {
  const ClassificationKeywords& table = ClassificationKeywords::instance();
  // These are near-misses of real codes: "n" and "cn" differ from "N" and "CN" only in case, and
  // "cr " has a trailing space, so matching must be exact.
  for (const std::string missing : {"n", "cn", "CR", "", "cr "}) {
    SCOPED_TRACE(missing);
    EXPECT_EQ(table.getIndex(missing), -1);
  }
  // -1 lies below the range, and 10 is one past the last classification index.
  for (const int index : {-1, 10, 1000}) {
    EXPECT_EQ(table.getKeyword(index), "");
    EXPECT_EQ(table.getLength(index), 0);
  }
}

TEST(Keywords, SecondInitLeavesTheTableAsItIs) {
  ClassificationKeywords table;
  table.Init();
  // The map is copied before the second Init so it can be compared after it.
  const auto map = table.getKeywords();
  table.Init();
  EXPECT_EQ(table.getKeywords(), map);
  EXPECT_EQ(table.getLengths(), (std::vector<int>{2, 1, 1, 1, 1, 1, 1, 1, 1, 2}));
}

// The start-up a host follows calls Init on each table it uses; the shared instances come back
// filled already.
TEST(Keywords, InitOfTheSharedInstancesChangesNothing) {
  const ClassificationKeywords& classification = ClassificationKeywords::instance();
  const LinkerElement::Keywords& linker = LinkerElement::Keywords::instance();
  // Init is called through a const reference here, on tables that instance() has already filled.
  classification.Init();
  linker.Init();
  EXPECT_EQ(classification.getLengths().size(), 10u);
  EXPECT_EQ(classification.size(), 10);
  EXPECT_EQ(linker.getLengths().size(), 93u);
  EXPECT_EQ(linker.size(), 93);
  // The last index, 92, belongs to "SMOD", which has four characters.
  EXPECT_EQ(linker.getLength(92), 4);
}

TEST(Keywords, SharedInstancesAreFilledOnce) {
  EXPECT_EQ(&ClassificationKeywords::instance(), &ClassificationKeywords::instance());
  EXPECT_EQ(ClassificationKeywords::instance().getLengths().size(), 10u);
  EXPECT_EQ(LinkerElement::Keywords::instance().getLengths().size(), 93u);
}

TEST(Keywords, LinkerElementTable) {
  LinkerElement::Keywords table;
  table.Init();
  struct Case {
    const char* keyword;
    int index;
  };
  const Case cases[] = {{"cel", 0},    {"ce", 1},     {"EL", 2},    {"E", 3},     {"c", 8},
                        {"TLOCK", 23}, {"TUSRS", 27}, {"TWADE", 36}, {"PVO", 38}, {"SI", 43},
                        {"SSGBC", 55}, {"SICO", 74},  {"SMOD", 92}};
  ASSERT_EQ(table.size(), 93);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    EXPECT_EQ(table.getIndex(c.keyword), c.index);
    EXPECT_EQ(table.getKeyword(c.index), c.keyword);
    EXPECT_EQ(table.getLength(c.index), static_cast<int>(std::string(c.keyword).size()));
  }
  // Only the upper-case "E", at index 3, is a keyword.
  EXPECT_EQ(table.getIndex("e"), -1);
}

}  // namespace
