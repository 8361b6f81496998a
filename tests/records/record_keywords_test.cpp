/*
 * Checks the three keyword tables for lighting plans, openers and IPC. After Init each keyword's
 * index is its position and its length is kept, lookups match case exactly, and braces open and
 * close. The shared instances are single objects that answer filled without an Init call here.
 * `expectTable` checks a table both ways, keyword to index and index to keyword.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "types/records/ipc_keywords.h"
#include "types/records/lighting_plan_keywords.h"
#include "types/records/opener_keywords.h"

namespace {

// Init gives each keyword its position as index and keeps its length.
void expectTable(const ToolsDll::AML::KeywordsA& table, const std::vector<std::string>& keywords) {
  // size is an int, so the vector's count is cast before comparing.
  ASSERT_EQ(table.size(), static_cast<int>(keywords.size()));
  std::vector<int> lengths;
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    SCOPED_TRACE(keywords[i]);
    const int index = static_cast<int>(i);
    EXPECT_EQ(table.getIndex(keywords[i]), index);
    EXPECT_EQ(table.getKeyword(index), keywords[i]);
    lengths.push_back(static_cast<int>(keywords[i].size()));
  }
  EXPECT_EQ(table.getLengths(), lengths);
  EXPECT_EQ(table.getOpenChar(), '{');
  EXPECT_EQ(table.getCloseChar(), '}');
}

TEST(RecordKeywords, LightingPlan) {
  TypesDll::LightingPlan::Keywords table;
  table.Init();
  expectTable(table, {"E", "LCLS", "LWLS", "LTLS", "LSLS", "LSPLS", "LLTSG", "LCLSi", "LWLSi",
                      "LTLSi", "LSLSi", "LSPLSi", "LATSG", "LTTSG", "LETS"});
  // A lowercase spelling and one with a changed letter case both give -1.
  EXPECT_EQ(table.getIndex("lcls"), -1);
  EXPECT_EQ(table.getIndex("LCLSI"), -1);
}

TEST(RecordKeywords, Openers) {
  TypesDll::Openers::Keywords table;
  table.Init();
  expectTable(table, {"RAS", "RAE", "L", "AO", "D", "TS", "I", "T", "HL", "WCA"});
  EXPECT_EQ(table.getIndex("ras"), -1);
}

TEST(RecordKeywords, Ipc) {
  TypesDll::Ipc::Keywords table;
  table.Init();
  expectTable(table, {"I", "D", "T", "S", "C", "CP", "R", "RT", "RP"});
  EXPECT_EQ(table.getIndex("cp"), -1);
}

TEST(RecordKeywords, SharedInstancesAreFilledOnce) {
  // Two calls give the same object, and each shared table already holds all its keywords without
  // Init being called.
  EXPECT_EQ(&TypesDll::LightingPlan::Keywords::instance(), &TypesDll::LightingPlan::Keywords::instance());
  EXPECT_EQ(TypesDll::LightingPlan::Keywords::instance().getLengths().size(), 15u);
  EXPECT_EQ(TypesDll::Openers::Keywords::instance().getLengths().size(), 10u);
  EXPECT_EQ(TypesDll::Ipc::Keywords::instance().getLengths().size(), 9u);
  EXPECT_EQ(TypesDll::Ipc::Keywords::instance().getIndex("RP"), 8);
}

}  // namespace
