/*
 * Checks a single parameter entity: its defaults, the value string chosen by valueKind, the
 * tooltip built from host dialog texts, and equality over texts, kind and the value of that kind.
 * It also covers merge, clear and the binary record. The record holds name, text2 and text3 as
 * length-prefixed texts, then a 4-byte kind, text4 and three flag bytes, then a value whose form
 * depends on the kind. Save and load are checked for exact bytes, for round trips and for every
 * truncation, and a failed load keeps the fields it read before the failure.
 */
#include "types/property/parameter_entity.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "types/core/message_text.h"
#include "types/property/alias_parameters.h"
#include "types/property/macro_parameter.h"

namespace {

using TypesDll::MEMBuffer;
using TypesDll::Parameters::AliasParameters;
using TypesDll::Parameters::Entity;
using TypesDll::Parameters::MacroParameter;
using Bytes = std::vector<unsigned char>;

Bytes written(const MEMBuffer& buffer) {
  return Bytes(buffer.getBuffer(), buffer.getBuffer() + buffer.getWritePosition());
}

Entity sample() {
  Entity entity;
  entity.name = "Width";
  entity.text2 = "t2";
  entity.text3 = "7";
  entity.text4 = "mm";
  entity.valueKind = Entity::Double;
  entity.doubleValue = 2.5;
  return entity;
}

// These are the defaults that a new entity, clear and a load that fails early all leave: text3 is
// "-1", the kind is Double, visible starts true and the other flags start false.
void expectDefault(const Entity& entity) {
  EXPECT_EQ(entity.name, "");
  EXPECT_EQ(entity.text2, "");
  EXPECT_EQ(entity.text3, "-1");
  EXPECT_EQ(entity.valueKind, Entity::Double);
  EXPECT_EQ(entity.text4, "");
  EXPECT_EQ(entity.intValue, 0);
  EXPECT_EQ(entity.doubleValue, 0.0);
  EXPECT_EQ(entity.stringValue, "");
  EXPECT_FALSE(entity.flag1);
  EXPECT_TRUE(entity.visible);
  EXPECT_FALSE(entity.flag3);
}

TEST(ParameterEntity, ANewEntityHoldsTheDefaults) {
  const Entity entity;
  expectDefault(entity);
  // The default kind is Double, so the value string is the zero double printed with six decimals.
  EXPECT_EQ(entity.getValueAsString(), "0.000000");
}

TEST(ParameterEntity, ValueAsStringFollowsTheKind) {
  struct Case {
    int kind;
    std::string expected;
  };
  // Kinds 0, 1 and 2 pick intValue, doubleValue and stringValue; kind 5 and the out-of-range -1
  // give an empty string.
  const Case cases[] = {{0, "-17"}, {1, "2.500000"}, {2, "text"}, {5, ""}, {-1, ""}};
  Entity entity;
  entity.intValue = -17;
  entity.doubleValue = 2.5;
  entity.stringValue = "text";
  for (const Case& c : cases) {
    entity.valueKind = c.kind;
    EXPECT_EQ(entity.getValueAsString(), c.expected) << c.kind;
  }
  // The typed getters return their own field whatever the kind is, here the last case's -1.
  EXPECT_EQ(entity.getIntegerValue(), -17);
  EXPECT_EQ(entity.getDoubleValue(), 2.5);
  EXPECT_EQ(entity.getStringValue(), "text");
}

TEST(ParameterEntity, ToolTipUsesTheHostsDialogTexts) {
  using TypesDll::String::StaticFunctions;
  // The hook is a static shared by every test in the process. Its id 81 text precedes the name and
  // its id 141 text precedes the value, and it is reset to null below so later tests see no hook.
  StaticFunctions::_fnfromDlgW = [](int id, unsigned long long) -> std::wstring {
    return id == 81 ? L"Param\u00e8tre" : id == 141 ? L"Wert" : L"?";
  };
  Entity entity = sample();
  // The wide label comes out as UTF-8, so è shows as its two bytes; the text4 unit and the
  // visibility are appended in parentheses.
  EXPECT_EQ(entity.getToolTipText(), "Param\xC3\xA8tre: Width Wert: 2.500000 (mm, visible)");
  entity.visible = false;
  EXPECT_EQ(entity.getToolTipText(), "Param\xC3\xA8tre: Width Wert: 2.500000 (mm, not visible)");
  StaticFunctions::_fnfromDlgW = nullptr;
  // With no hook both labels are empty, but the rest of the text is built the same way.
  EXPECT_EQ(entity.getToolTipText(), ": Width : 2.500000 (mm, not visible)");
}

TEST(ParameterEntity, EqualityComparesTextsKindAndTheValueOfTheKind) {
  struct Case {
    const char* what;
    void (*change)(Entity&);
    bool equal;
  };
  // The sample has kind Double, so changing intValue or stringValue leaves it equal, and the flags
  // never count.
  const Case cases[] = {
      {"identical", [](Entity&) {}, true},
      {"name", [](Entity& e) { e.name = "width"; }, false},
      {"text2", [](Entity& e) { e.text2 = "x"; }, false},
      {"text3", [](Entity& e) { e.text3 = "-1"; }, false},
      {"text4", [](Entity& e) { e.text4 = "cm"; }, false},
      {"kind", [](Entity& e) { e.valueKind = 0; }, false},
      {"double value", [](Entity& e) { e.doubleValue = 2.6; }, false},
      {"values of other kinds", [](Entity& e) { e.intValue = 3; e.stringValue = "s"; }, true},
      {"flags", [](Entity& e) { e.flag1 = e.flag3 = true; e.visible = false; }, true},
  };
  // Each change is applied to a copy of the sample and compared in both directions, so equality
  // must be symmetric.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Entity other = sample();
    c.change(other);
    EXPECT_EQ(sample() == other, c.equal);
    EXPECT_EQ(other == sample(), c.equal);
  }
}

TEST(ParameterEntity, EqualityOfValuesPerKind) {
  struct Case {
    int kind;
    void (*change)(Entity&);
    bool equal;
  };
  // Kind 0 compares only intValue, kind 2 only stringValue, and kind 5 compares no value at all.
  const Case cases[] = {
      {0, [](Entity& e) { e.intValue = 1; }, false},
      {0, [](Entity& e) { e.doubleValue = 1; }, true},
      {2, [](Entity& e) { e.stringValue = "b"; }, false},
      {2, [](Entity& e) { e.intValue = 1; }, true},
      {5, [](Entity& e) { e.intValue = 1; e.doubleValue = 1; e.stringValue = "b"; }, true},
  };
  for (const Case& c : cases) {
    Entity a;
    a.valueKind = c.kind;
    a.stringValue = "a";
    Entity b = a;
    c.change(b);
    EXPECT_EQ(a == b, c.equal) << c.kind;
  }
  Entity nan;
  nan.doubleValue = std::numeric_limits<double>::quiet_NaN();
  // A default entity has kind Double and compares doubleValue with ==, so a NaN value makes the
  // entity unequal to itself.
  EXPECT_FALSE(nan == nan);
}

TEST(ParameterEntity, MergeCopiesTheValuesOnly) {
  Entity source = sample();
  source.valueKind = Entity::Text;
  source.intValue = 4;
  source.stringValue = "four";
  Entity target;
  target.name = "Target";
  target.valueKind = Entity::Integer;
  // Merge copies all three value fields whatever the kinds are, while the target keeps its name
  // and its Integer kind; doubleValue 2.5 comes from the sample.
  source.merge(target);
  EXPECT_EQ(target.name, "Target");
  EXPECT_EQ(target.valueKind, Entity::Integer);
  EXPECT_EQ(target.intValue, 4);
  EXPECT_EQ(target.doubleValue, 2.5);
  EXPECT_EQ(target.stringValue, "four");
}

TEST(ParameterEntity, ClearMakesTheEntityEqualToANewOne) {
  Entity entity = sample();
  entity.flag1 = entity.flag3 = true;
  entity.visible = false;
  entity.stringValue = "s";
  entity.intValue = 9;
  entity.clear();
  expectDefault(entity);
  // The flags set above are not compared by ==, which is why expectDefault also checks them
  // directly.
  EXPECT_TRUE(entity == Entity());
}

TEST(ParameterEntity, HolderRecordsResetTheirOwnFields) {
  MacroParameter macro;
  // MacroParameter is an Entity, so its base part is set from the sample to check that its clear
  // resets both the base fields and value1 to value3 and text.
  static_cast<Entity&>(macro) = sample();
  macro.value1 = 1;
  macro.value2 = 2;
  macro.value3 = 3;
  macro.text = "t";
  macro.clear();
  expectDefault(macro);
  EXPECT_EQ(macro.value1 + macro.value2 + macro.value3, 0);
  EXPECT_EQ(macro.text, "");

  AliasParameters alias;
  alias.leadingBlock.fill(0x5A);
  alias.text1 = "a";
  alias.value = 8;
  alias.text2 = "b";
  alias.parameters.resize(3);
  alias.clear();
  EXPECT_EQ(alias.text1, "");
  EXPECT_EQ(alias.value, 0);
  EXPECT_EQ(alias.text2, "");
  EXPECT_TRUE(alias.parameters.empty());
  // The clear of AliasParameters resets its texts, value and parameter list but leaves
  // leadingBlock as it was filled.
  for (unsigned char byte : alias.leadingBlock) EXPECT_EQ(byte, 0x5A);
}

TEST(ParameterEntity, RecordLayoutPerKind) {
  // Each text is a 4-byte little-endian length followed by its bytes, and the untouched text3 is
  // stored as "-1".
  const Bytes header = {
      1, 0, 0, 0, 'N',       // name
      2, 0, 0, 0, 'a', 'b',  // text2
      2, 0, 0, 0, '-', '1',  // text3
  };
  const Bytes afterKind = {
      0, 0, 0, 0,  // text4 (empty)
      1, 0, 1,     // flag1, visible, flag3
  };
  struct Case {
    int kind;
    Bytes kindBytes;
    Bytes value;
  };
  // Integer writes 4 bytes, Double 8 and Text a length-prefixed string, while kinds 5 and -1 write
  // nothing after the flags.
  const Case cases[] = {
      {0, {0, 0, 0, 0}, {0xFE, 0xFF, 0xFF, 0xFF}},
      {1, {1, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0x04, 0x40}},
      {2, {2, 0, 0, 0}, {3, 0, 0, 0, 'x', 'y', 'z'}},
      {5, {5, 0, 0, 0}, {}},
      {-1, {0xFF, 0xFF, 0xFF, 0xFF}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Entity entity;
    entity.name = "N";
    entity.text2 = "ab";
    entity.valueKind = c.kind;
    entity.intValue = -2;
    entity.doubleValue = 2.5;
    entity.stringValue = "xyz";
    entity.flag1 = true;
    entity.visible = false;
    // The flags are written in the order flag1, visible, flag3, so these values give 1, 0, 1.
    entity.flag3 = true;
    MEMBuffer buffer;
    ASSERT_TRUE(entity.save(buffer));
    Bytes expected = header;
    expected.insert(expected.end(), c.kindBytes.begin(), c.kindBytes.end());
    expected.insert(expected.end(), afterKind.begin(), afterKind.end());
    expected.insert(expected.end(), c.value.begin(), c.value.end());
    EXPECT_EQ(written(buffer), expected);

    MEMBuffer stored = buffer;
    Entity loaded;
    ASSERT_TRUE(loaded.load(stored));
    EXPECT_TRUE(loaded == entity);
    // The flags are checked one by one because == ignores them.
    EXPECT_EQ(loaded.flag1, true);
    EXPECT_EQ(loaded.visible, false);
    EXPECT_EQ(loaded.flag3, true);
    EXPECT_EQ(stored.getReadPosition(), stored.getWritePosition());
  }
}

// A record of any kind cut after any of its bytes does not load; the whole record does.
TEST(ParameterEntity, ARecordCutAnywhereDoesNotLoad) {
  // Kind 5 is included to cover a record that ends at its flags.
  for (const int kind : {int{Entity::Integer}, int{Entity::Double}, int{Entity::Text}, 5}) {
    Entity entity = sample();
    entity.valueKind = kind;
    entity.intValue = 9;
    entity.stringValue = "value";
    MEMBuffer full;
    ASSERT_TRUE(entity.save(full));
    const Bytes bytes = written(full);
    // Every prefix, from empty to one byte short, must fail to load; only the full length loads.
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
      MEMBuffer cut;
      cut.setBuffer(bytes.data(), length);
      Entity loaded;
      EXPECT_EQ(loaded.load(cut), length == bytes.size()) << kind << " " << length;
      if (length == bytes.size()) {
        EXPECT_TRUE(loaded == entity) << kind;
      }
    }
  }
}

TEST(ParameterEntity, LoadStopsAtTheFirstMissingFieldKeepingWhatWasRead) {
  Entity entity = sample();
  entity.valueKind = Entity::Text;
  entity.stringValue = "value";
  MEMBuffer full;
  entity.save(full);
  const Bytes bytes = written(full);
  // Cut points: inside name, after text3, inside kind, before the value, inside the value.
  struct Case {
    std::size_t length;
    std::string name;
    std::string text3;
    int kind;
    std::string text4;
  };
  // The Text value "value" takes 4 + 5 bytes, so this cut ends just before it.
  const std::size_t beforeValue = bytes.size() - 9;
  // Name "Width" takes 4 + 5 bytes, text2 "t2" 4 + 2 and text3 "7" 4 + 1, so 20 bytes end text3.
  // Until the kind is fully read it keeps the default Double (1), and text4 is set only when the
  // cut reaches the value.
  const Case cases[] = {
      {6, "", "-1", 1, ""},
      {4 + 5 + 4 + 2 + 4 + 1, "Width", "7", 1, ""},
      {4 + 5 + 4 + 2 + 4 + 1 + 2, "Width", "7", 1, ""},
      {beforeValue, "Width", "7", 2, "mm"},
      {bytes.size() - 1, "Width", "7", 2, "mm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    MEMBuffer cut;
    cut.setBuffer(bytes.data(), c.length);
    Entity loaded;
    EXPECT_FALSE(loaded.load(cut));
    EXPECT_EQ(loaded.name, c.name);
    EXPECT_EQ(loaded.text3, c.text3);
    EXPECT_EQ(loaded.valueKind, c.kind);
    EXPECT_EQ(loaded.text4, c.text4);
    // A field cut partway is not assigned, so stringValue stays empty even when the cut falls
    // inside it.
    EXPECT_EQ(loaded.stringValue, "");
  }
}

}  // namespace
