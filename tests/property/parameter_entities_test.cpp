/*
 * Checks the list of parameter entities: lookup by name plus text4, merging values into matching
 * entries, equality position by position, and the binary list record of an 8-byte count followed
 * by one entity record per entry. The helpers build entities whose three value fields all differ,
 * so a test can see which value a kind uses, and they read back the bytes a save wrote. The load
 * tests copy the written buffer before reading it. They check what the list holds after complete
 * records, after cut records, and after counts that the remaining bytes cannot hold.
 */
#include "types/property/parameter_entities.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using TypesDll::MEMBuffer;
using TypesDll::Parameters::Entities;
using TypesDll::Parameters::Entity;
using Bytes = std::vector<unsigned char>;

// Copies the bytes from the buffer start up to the write position, which is everything the save
// put in; the read position plays no part.
Bytes written(const MEMBuffer& buffer) {
  return Bytes(buffer.getBuffer(), buffer.getBuffer() + buffer.getWritePosition());
}

// Derives all three values from one number so they differ from each other: value 3 gives intValue
// 3, doubleValue 1.5 and stringValue "3".
Entity entity(const std::string& name, const std::string& text4, int kind = Entity::Integer,
              int value = 0) {
  Entity result;
  result.name = name;
  result.text4 = text4;
  result.valueKind = kind;
  result.intValue = value;
  result.doubleValue = value / 2.0;
  result.stringValue = std::to_string(value);
  return result;
}

// Covers the Integer, Double and Text kinds plus kind 5, which stores no value, and gives entries
// 2 and 3 non-default texts and flags so a round trip must carry them.
Entities sampleList() {
  Entities list{entity("A", "", Entity::Integer, 1), entity("B", "mm", Entity::Double, 3),
                entity("C", "x", Entity::Text, 5), entity("D", "", 5, 7)};
  list[2].text2 = "second";
  list[2].text3 = "third";
  list[3].visible = false;
  list[3].flag1 = true;
  return list;
}

TEST(ParameterEntities, FindMatchesNameAndText4) {
  Entities list{entity("W", "a"), entity("W", "b"), entity("H", "a")};
  EXPECT_EQ(list.find("W", "b"), &list[1]);
  EXPECT_EQ(list.find(entity("H", "a")), &list[2]);
  // Both keys must match exactly: an empty text4 does not act as a wildcard, and the name lookup
  // is case-sensitive.
  EXPECT_EQ(list.find("W", ""), nullptr);
  EXPECT_EQ(list.find("w", "a"), nullptr);
  EXPECT_EQ(Entities().find("W", "a"), nullptr);
}

TEST(ParameterEntities, MergeCopiesValuesIntoCounterpartsOnly) {
  const Entities source{entity("W", "a", Entity::Text, 10), entity("Missing", "", Entity::Integer, 9)};
  Entities target{entity("H", "a", Entity::Integer, 1), entity("W", "a", Entity::Integer, 2)};
  // Only W/a has a counterpart, so Missing is not appended and H/a is left as it was. The
  // counterpart keeps its Integer kind but takes the source's values, so intValue becomes 10 and
  // stringValue "10".
  source.merge(target);
  ASSERT_EQ(target.size(), 2u);
  EXPECT_EQ(target[0].intValue, 1);
  EXPECT_EQ(target[1].valueKind, Entity::Integer);
  EXPECT_EQ(target[1].intValue, 10);
  EXPECT_EQ(target[1].stringValue, "10");
}

TEST(ParameterEntities, EqualityIsPositionByPosition) {
  const Entities list = sampleList();
  Entities same = sampleList();
  EXPECT_TRUE(list == same);
  same[3].visible = true;  // flags are not compared
  EXPECT_TRUE(list == same);
  Entities swapped = sampleList();
  // The same entries in another order compare unequal, and a shorter list is unequal from either
  // side.
  std::swap(swapped[0], swapped[1]);
  EXPECT_FALSE(list == swapped);
  Entities shorter = sampleList();
  shorter.pop_back();
  EXPECT_FALSE(list == shorter);
  EXPECT_FALSE(shorter == list);
  EXPECT_TRUE(Entities() == Entities());
}

TEST(ParameterEntities, AnEmptyListIsEightZeroBytes) {
  MEMBuffer buffer;
  buffer.add(std::string("earlier content"));
  // The expectation shows that save writes from the start of the buffer: the earlier string is not
  // among the written bytes, only the eight-byte zero count.
  ASSERT_TRUE(Entities().save(buffer));
  EXPECT_EQ(written(buffer), Bytes(8, 0));

  MEMBuffer stored = buffer;
  // Starts from a filled list so the test proves that load replaces the contents rather than
  // appending to them.
  Entities loaded = sampleList();
  EXPECT_TRUE(loaded.load(stored));
  EXPECT_TRUE(loaded.empty());
}

TEST(ParameterEntities, ListRecordIsTheCountThenTheEntityRecords) {
  Entities list{entity("A", "", Entity::Integer, 1), entity("B", "", 5)};
  MEMBuffer buffer;
  ASSERT_TRUE(list.save(buffer));
  // Each text is a 4-byte length followed by its bytes, so the default text3 "-1" appears as 2 and
  // then '-', '1'.
  const Bytes expected = {
      2, 0, 0, 0, 0, 0, 0, 0,                                      // count
      1, 0, 0, 0, 'A', 0, 0, 0, 0, 2, 0, 0, 0, '-', '1',           // name, text2, text3
      0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0,                 // kind 0, text4, flags, value
      1, 0, 0, 0, 'B', 0, 0, 0, 0, 2, 0, 0, 0, '-', '1',
      5, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0,                             // kind 5: no value
  };
  EXPECT_EQ(written(buffer), expected);
}

TEST(ParameterEntities, SavedListLoadsBackEqual) {
  const Entities list = sampleList();
  MEMBuffer buffer;
  ASSERT_TRUE(list.save(buffer));
  MEMBuffer stored = buffer;
  Entities loaded;
  ASSERT_TRUE(loaded.load(stored));
  EXPECT_TRUE(loaded == list);
  // Flags are checked apart from ==, because equality ignores them; kind 5 has no value, so its
  // value string is empty.
  EXPECT_FALSE(loaded[3].visible);
  EXPECT_TRUE(loaded[3].flag1);
  EXPECT_EQ(loaded[3].getValueAsString(), "");
  // Load must consume exactly the bytes that save wrote.
  EXPECT_EQ(stored.getReadPosition(), stored.getWritePosition());
}

TEST(ParameterEntities, LoadReadsFromTheCurrentReadPosition) {
  MEMBuffer buffer;
  sampleList().save(buffer);
  const Bytes list = written(buffer);
  MEMBuffer combined;
  combined.add(std::int32_t{77});
  combined.add(list.data(), list.size());
  // The raw block's 8-byte length precedes the list: skip it and the integer.
  MEMBuffer stored = combined;
  std::int32_t prefix = 0;
  std::uint64_t length = 0;
  ASSERT_TRUE(stored.get(prefix));
  ASSERT_TRUE(stored.get(length));
  Entities loaded;
  ASSERT_TRUE(loaded.load(stored));
  EXPECT_TRUE(loaded == sampleList());
}

TEST(ParameterEntities, AListCutInTheSecondEntityKeepsTheFirstAndDefaultsTheRest) {
  // The first name is long enough that the bytes could hold three records: the list takes the
  // stored count, and the entries after the failing one keep their defaults.
  const std::string longName(60, 'F');
  Entities list{entity(longName, "a", Entity::Integer, 1), entity("Second", "b", Entity::Integer, 2),
                entity("Third", "c", Entity::Integer, 3)};
  MEMBuffer buffer;
  list.save(buffer);
  const Bytes bytes = written(buffer);
  // End of the first record: count 8, long name 4+60, empty text2 4, text3 "-1" 4+2, kind 4, text4
  // "a" 4+1, three flag bytes and the 4-byte integer, 98 bytes in all.
  const std::size_t firstEnd = 8 + (4 + 60) + 4 + (4 + 2) + 4 + (4 + 1) + 3 + 4;
  MEMBuffer cut;
  // Twelve more bytes cover the second name (4 + 6) and half of text2's length, so the second
  // entity gets its name but keeps the default text3.
  cut.setBuffer(bytes.data(), firstEnd + 12);
  Entities loaded;
  EXPECT_FALSE(loaded.load(cut));
  ASSERT_EQ(loaded.size(), 3u);
  EXPECT_TRUE(loaded[0] == list[0]);
  EXPECT_EQ(loaded[1].name, "Second");
  EXPECT_EQ(loaded[1].text3, "-1");
  EXPECT_TRUE(loaded[2] == Entity());
}

TEST(ParameterEntities, ACountTheBytesCannotHoldFailsWithoutAllocatingForIt) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::vector<std::string> names;  // of the entries after the load
  };
  // When the count exceeds what the bytes hold, the expected names show one entry per record
  // attempted: the records that loaded, then one default or partly read entry for the record that
  // failed. Fewer than 8 bytes leaves the list empty.
  const Case cases[] = {
      {"fewer than 8 bytes", {1, 0, 0, 0, 0, 0, 0}, {}},
      {"huge count, no records", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, {""}},
      {"three claimed, one and a half stored",
       {3, 0, 0, 0, 0, 0, 0, 0,
        1, 0, 0, 0, 'A', 0, 0, 0, 0, 0, 0, 0, 0,
        5, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0,
        1, 0, 0, 0, 'B'},
       {"A", "B"}},
      {"huge count, one record",
       {0, 0, 0, 0, 0, 0, 0, 0x10,                  // 2^60 entities claimed
        1, 0, 0, 0, 'A', 0, 0, 0, 0, 0, 0, 0, 0,    // name, text2, text3
        5, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},           // kind 5, text4, flags
       {"A", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MEMBuffer buffer;
    buffer.setBuffer(c.bytes.data(), c.bytes.size());
    // Starts from the sample list so that leftover entries would show up in the names.
    Entities loaded = sampleList();
    EXPECT_FALSE(loaded.load(buffer));
    std::vector<std::string> names;
    for (const Entity& e : loaded) names.push_back(e.name);
    EXPECT_EQ(names, c.names);
  }
}

}  // namespace
