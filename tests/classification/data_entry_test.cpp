#include "types/classification/data_entry.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

using TypesDll::ItemClassification::Database::Data;
using TypesDll::ItemClassification::Database::DataEntry;

// The tree as "code(child child)" text.
std::string shape(const DataEntry& entry) {
  std::string out = entry.code.empty() ? "root" : entry.code;
  if (!entry.children.empty()) {
    out += "(";
    for (std::size_t i = 0; i < entry.children.size(); ++i) {
      if (i) out += " ";
      out += shape(entry.children[i]);
    }
    out += ")";
  }
  return out;
}

DataEntry sample() {
  DataEntry root;
  DataEntry walls("21", "Walls");
  DataEntry external("21.1", "External");
  external.children.emplace_back("21.1.2", "Curtain");
  walls.children.push_back(external);
  walls.children.emplace_back("21.2", "Internal");
  root.children.push_back(walls);
  root.children.emplace_back("3", "Roofs");
  root.children.emplace_back("21.1.2", "Second");
  return root;
}

// A chain of items, each the only child of the one before.
DataEntry chain(std::size_t depth) {
  DataEntry root;
  DataEntry* at = &root;
  for (std::size_t i = 0; i < depth; ++i) {
    at->children.emplace_back(std::to_string(i), "");
    at = &at->children.back();
  }
  return root;
}

TEST(ClassificationDataEntry, EmptyAndVisibleName) {
  EXPECT_TRUE(DataEntry().empty());
  EXPECT_FALSE(DataEntry("", "x").empty());
  EXPECT_EQ(DataEntry("21", "Walls").getVisibleName(), "21 Walls");
  EXPECT_EQ(DataEntry().getVisibleName(), " ");
}

TEST(ClassificationDataEntry, ExactSearchFindsAnyDepthFirstInPreOrder) {
  DataEntry root = sample();
  EXPECT_EQ(root.findEntry("21.1.2", false).description, "Curtain");
  EXPECT_EQ(root.findEntry("3", false).description, "Roofs");
  EXPECT_EQ(&root.findEntry("", false), &root);
  try {
    root.findEntry("9", false);
    FAIL() << "no exception";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "not found");
  }
}

TEST(ClassificationDataEntry, PartialSearchSkipsBranchesNotInTheCode) {
  DataEntry root = sample();
  // "3" is not part of "21.1.2", so the search never enters it; "21" and "21.1" are.
  EXPECT_EQ(root.findEntry("21.1.2", true).description, "Curtain");
  root.children[0].code = "X";  // the branch holding 21.1.2 is no longer entered
  EXPECT_EQ(root.findEntry("21.1.2", true).description, "Second");
  EXPECT_EQ(root.findEntry("21.1.2", false).description, "Curtain");
  root.children[2].code = "Y";
  EXPECT_THROW(root.findEntry("21.1.2", true), std::runtime_error);
}

TEST(ClassificationDataEntry, ForEachVisitsInPreOrder) {
  DataEntry root = sample();
  std::string order;
  root.forEach([&order](DataEntry& e) { order += (e.code.empty() ? "root" : e.code) + " "; });
  EXPECT_EQ(order, "root 21 21.1 21.1.2 21.2 3 21.1.2 ");
  root.forEach([](DataEntry& e) { e.description = "seen"; });
  EXPECT_EQ(root.findEntry("21.2", false).description, "seen");
}

TEST(ClassificationDataEntry, AddEntryPlacesItemsUnderTheirPrefix) {
  struct Case {
    std::vector<std::string> codes;
    std::string separators;
    std::string expected;
  };
  const Case cases[] = {
      {{"1", "1.1", "1.1.2"}, ".", "root(1(1.1(1.1.2)))"},
      {{"2.1", "2"}, ".", "root(2.1 2)"},
      {{"1", "2", "1.1", "2.1", "1.2.1"}, ".", "root(1(1.1 1.2.1) 2(2.1))"},
      {{"A", "A-1", "A-1/x"}, "-/", "root(A(A-1(A-1/x)))"},
      {{"A", "A-1", "A-1/x"}, "-", "root(A(A-1 A-1/x))"},
      // The whole code is a prefix too: an equal code goes below the item that has it.
      {{"1", "1"}, ".", "root(1(1))"},
      // With no separator in the set the code stays whole.
      {{"1", "1.1"}, "", "root(1 1.1)"},
  };
  for (const Case& c : cases) {
    Data data;
    for (const std::string& code : c.codes) data.addEntry(code, "d" + code, c.separators);
    EXPECT_EQ(shape(data.root), c.expected) << c.separators;
  }
  Data data;
  data.addEntry("1", "one", boost::optional<char>('.'));
  data.addEntry("1.1", "one one", boost::optional<char>('.'));
  data.addEntry("2", "two", boost::none);  // no separator: nothing happens
  EXPECT_EQ(shape(data.root), "root(1(1.1))");
  EXPECT_EQ(data.root.findEntry("1.1", false).description, "one one");
}

TEST(ClassificationDataEntry, CopiesAreDeepAndIndependent) {
  const DataEntry original = sample();
  DataEntry copy = original;
  EXPECT_EQ(shape(copy), shape(original));
  copy.findEntry("21.1.2", false).description = "changed";
  EXPECT_EQ(const_cast<DataEntry&>(original).findEntry("21.1.2", false).description, "Curtain");
  DataEntry assigned("x", "y");
  assigned = original;
  EXPECT_EQ(shape(assigned), shape(original));
  DataEntry moved = std::move(assigned);
  EXPECT_EQ(shape(moved), shape(original));
  moved = moved.children[0];  // assigning a part of itself
  EXPECT_EQ(shape(moved), "21(21.1(21.1.2) 21.2)");

  // Assigning an entry to itself, by copy or by move, keeps it whole.
  DataEntry& same = moved;
  moved = same;
  EXPECT_EQ(shape(moved), "21(21.1(21.1.2) 21.2)");
  moved = std::move(same);
  EXPECT_EQ(shape(moved), "21(21.1(21.1.2) 21.2)");
  EXPECT_EQ(moved.description, "Walls");
}

// A hostile tree far deeper than any stack could recurse through: every walk must still work.
TEST(ClassificationDataEntry, DeepTreesNeedNoDeepStack) {
  const std::size_t depth = 200000;
  DataEntry root = chain(depth);
  const std::string last = std::to_string(depth - 1);
  EXPECT_EQ(root.findEntry(last, false).code, last);
  EXPECT_THROW(root.findEntry("none", false), std::runtime_error);
  std::size_t visited = 0;
  root.forEach([&visited](DataEntry&) { ++visited; });
  EXPECT_EQ(visited, depth + 1);
  DataEntry copy = root;
  EXPECT_EQ(copy.findEntry(last, false).code, last);
  copy = DataEntry();
  root = chain(10);
}

}  // namespace
