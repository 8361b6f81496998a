/*
 * Tests the reference value types. Date has a ';' reader, an ISO 8601 reader in narrow and wide
 * forms, and an empty test. Classification and ClassificationReference concatenate their fields
 * into text, compare field by field and order by those bytes. ClassificationReferenceList adds
 * erase by code, ordered equality and merge_to. The helpers below fix the classification part, so
 * each test varies only location, code and name.
 */
#include "types/classification/classification_reference.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace TypesDll::ItemClassification;

Date date(int year, int month, int day) {
  Date d;
  d.year = year;
  d.month = month;
  d.day = day;
  return d;
}

// Source "S", edition "E", date 2021;3;7 and name "N" stay fixed, so references differ only in the
// arguments.
ClassificationReference reference(const std::string& location, const std::string& code,
                                  const std::string& name = "n") {
  ClassificationReference r;
  r.location = location;
  r.code = code;
  r.name = name;
  r.classification.source = "S";
  r.classification.edition = "E";
  r.classification.date = date(2021, 3, 7);
  r.classification.name = "N";
  return r;
}

// A default date is all zeros; toString prints year;month;day joined by ';' with no padding, and
// negative values keep their sign.
TEST(ClassificationDate, DefaultIsEmptyAndPrintsZeros) {
  Date d;
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(d.toString(), "0;0;0");
  d = date(2021, 3, 7);
  EXPECT_FALSE(d.empty());
  EXPECT_EQ(d.toString(), "2021;3;7");
  EXPECT_EQ(date(-5, 0, 12).toString(), "-5;0;12");
  d.clear();
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(date(1, 2, 3), date(1, 2, 3));
  EXPECT_FALSE(date(1, 2, 3) == date(1, 2, 4));
}

TEST(ClassificationDate, ReadersChangeOnlyTheFieldsTheyRead) {
  struct Case {
    const char* text;
    bool iso;
    Date expected;  // starting from 1;1;1
  };
  // Each case starts from 1;1;1, so a field the reader never reached still shows 1. "2021;x;7"
  // stops at "x" after setting only the year, and 4294967297 is 2^32 + 1, so its low 32 bits give
  // 1.
  const Case cases[] = {
      {"2021;3;7", false, date(2021, 3, 7)},
      {"7", false, date(7, 1, 1)},
      {" +12; -3;  4xyz", false, date(12, -3, 4)},
      {"2021;x;7", false, date(2021, 1, 1)},
      {"2021 ;3;7", false, date(2021, 1, 1)},  // no white space before a literal
      {";3;7", false, date(1, 1, 1)},
      {"", false, date(1, 1, 1)},
      {"4294967297;0;0", false, date(1, 0, 0)},  // beyond 32 bits: the low 32 bits
      {"2019-05-31T12:30:00", true, date(2019, 5, 31)},
      {"2019-05-31", true, date(2019, 5, 31)},
      {"2019-05", true, date(2019, 5, 1)},
      {"2019/05/31", true, date(2019, 1, 1)},
      {"2019--5-31", true, date(2019, -5, 31)},
      {" \t\n\v\f\r2019-\r5", true, date(2019, 5, 1)},  // C white space before a number
  };
  for (const Case& c : cases) {
    Date d = date(1, 1, 1);
    if (c.iso) {
      d.fromString_ISO8601(std::string(c.text));
    } else {
      d.fromString(c.text);
    }
    EXPECT_EQ(d.toString(), c.expected.toString()) << c.text;
    if (c.iso) {
      // The wide reader gets the same text widened unit by unit, which gives the same characters
      // only because every case text is ASCII.
      Date wide = date(1, 1, 1);
      const std::string narrow = c.text;
      wide.fromString_ISO8601(std::wstring(narrow.begin(), narrow.end()));
      EXPECT_EQ(wide.toString(), c.expected.toString()) << c.text;
    }
  }
}

TEST(ClassificationText, ConcatenatesFieldsWithoutSeparators) {
  const ClassificationReference r = reference("L", "21.1", "Walls");
  // The fields are joined without separators, so "S"+"E" and "SE"+"" would give the same text.
  EXPECT_EQ(r.classification.toString(), "SE2021;3;7N");
  EXPECT_EQ(r.toString(), "L21.1WallsSE2021;3;7N");
}

TEST(ClassificationReference, EqualityLooksAtEveryField) {
  ClassificationReference a = reference("L", "1");
  ClassificationReference b = a;
  EXPECT_TRUE(a == b);
  // Each lambda changes exactly one field; b is reset from a before each change, so any inequality
  // comes from that field alone.
  const std::vector<void (*)(ClassificationReference&)> changes = {
      [](ClassificationReference& r) { r.location = "L2"; },
      [](ClassificationReference& r) { r.code = "2"; },
      [](ClassificationReference& r) { r.name = "n2"; },
      [](ClassificationReference& r) { r.classification.source = "S2"; },
      [](ClassificationReference& r) { r.classification.edition = "E2"; },
      [](ClassificationReference& r) { r.classification.date.year = 2022; },
      [](ClassificationReference& r) { r.classification.date.month = 4; },
      [](ClassificationReference& r) { r.classification.date.day = 8; },
      [](ClassificationReference& r) { r.classification.name = "N2"; },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    b = a;
    changes[i](b);
    EXPECT_FALSE(a == b) << "change " << i;
  }
  // A date is empty only when every field is zero.
  EXPECT_FALSE(date(0, 0, 1).empty());
  EXPECT_FALSE(date(0, 1, 0).empty());
  EXPECT_FALSE(date(1, 0, 0).empty());
  // A cleared reference has empty texts and a zero date, so its whole text is just the date's
  // "0;0;0".
  b.clear();
  EXPECT_TRUE(b.toString() == "0;0;0");
  RelClassificationReference rel;
  rel.relAssociatesClassificationName = "x";
  rel.reference = a;
  rel.clear();
  EXPECT_TRUE(rel.relAssociatesClassificationName.empty());
  EXPECT_TRUE(rel.reference == ClassificationReference());
}

TEST(ClassificationReference, OrderIsTheByteOrderOfTheTexts) {
  // The location decides before the code.
  EXPECT_TRUE(reference("A", "9") < reference("B", "1"));
  EXPECT_FALSE(reference("B", "1") < reference("A", "9"));
  // A prefix is smaller; bytes compare unsigned.
  EXPECT_TRUE(reference("A", "1") < reference("A", "1", "nn"));
  // 'z' is 0x7A and the first byte 0xC3 is larger when read unsigned; read as a signed char it
  // would be negative and sort first.
  EXPECT_TRUE(reference("A", "z") < reference("A", "\xC3\x84"));
  Classification x;
  Classification y;
  x.source = "a";
  y.source = "b";
  EXPECT_TRUE(x < y);
  EXPECT_FALSE(y < x);
  EXPECT_FALSE(x < x);
}

std::string codes(const ClassificationReferenceList& list) {
  std::string out;
  for (const ClassificationReference& r : list) out += r.code + "/" + r.name + " ";
  return out;
}

// erase(code) removes only the first entry with that code; an absent code changes nothing, and the
// iterator overload removes that position.
TEST(ClassificationReferenceList, EraseRemovesOnlyTheFirstMatch) {
  ClassificationReferenceList list;
  list.push_back(reference("L", "1", "a"));
  list.push_back(reference("L", "2", "b"));
  list.push_back(reference("L", "1", "c"));
  list.erase("1");
  EXPECT_EQ(codes(list), "2/b 1/c ");
  list.erase("3");
  EXPECT_EQ(list.size(), 2u);
  list.erase(list.begin());
  EXPECT_EQ(codes(list), "1/c ");
  list.clear();
  EXPECT_TRUE(list.empty());
}

// Equality compares entries position by position, so the same entries in another order, or one
// entry fewer, are not equal.
TEST(ClassificationReferenceList, EqualityNeedsTheSameOrder) {
  ClassificationReferenceList a;
  a.push_back(reference("L", "1"));
  a.push_back(reference("L", "2"));
  ClassificationReferenceList b = a;
  EXPECT_TRUE(a == b);
  std::swap(b[0], b[1]);
  EXPECT_FALSE(a == b);
  b.pop_back();
  EXPECT_FALSE(a == b);
}

// merge_to replaces a target entry that has the same code at its position and appends the others
// in source order; "X" and "x" count as different codes.
TEST(ClassificationReferenceList, MergeReplacesInPlaceAndAppendsTheRest) {
  ClassificationReferenceList source;
  source.push_back(reference("L", "2", "new two"));
  source.push_back(reference("L", "4", "four"));
  source.push_back(reference("L", "x", "ex"));

  ClassificationReferenceList empty;
  source.merge_to(empty);
  EXPECT_TRUE(empty == source);

  ClassificationReferenceList target;
  target.push_back(reference("L", "1", "one"));
  target.push_back(reference("L", "2", "two"));
  target.push_back(reference("L", "X", "big ex"));  // codes match case-sensitively
  source.merge_to(target);
  EXPECT_EQ(codes(target), "1/one 2/new two X/big ex 4/four x/ex ");

  ClassificationReferenceList self;
  self.push_back(reference("L", "1", "a"));
  self.push_back(reference("L", "1", "b"));
  const ClassificationReferenceList before = self;
  // Merging a list into itself, even one with a repeated code, leaves it unchanged.
  self.merge_to(self);
  EXPECT_TRUE(self == before);
}

}  // namespace
