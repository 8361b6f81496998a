/*
 * Exercises the registry helpers end to end: product-name helpers, narrow and wide string reads
 * and writes, typed values, deletion, copying, type mapping, the step-by-step Enumerator and the
 * one-shot Enumerate. Most tests write through one path, such as WriteString, WriteTypedValue or
 * one character width, and check the result through another, so each write is proven by an
 * independent read. The tests assume they start from an empty tree: one asserts that even Software
 * is absent under HKEY_CURRENT_USER, and others assert exact name counts. Where Windows and Wine
 * order names differently, the expectation branches on runningUnderWine.
 */
#include "types/files/registry.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/registry_fixture.h"
#include "support/wine.h"
#include "types/core/convert.h"
#include "types/core/utf16le.h"
#include "types/files/registry_enumerator.h"
#include "types/files/registry_names.h"
#include "types/files/registry_values.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::Registry;
using typesdll_test::RegistryTest;

// Shared key for most tests; wide calls spell the same path with an L prefix.
constexpr const char* kKey = "Software\\Morvik\\Test";

// Wall-clock seconds since the epoch, the scale of the expiry stamp in time-limited values; two
// calls may straddle a second boundary.
long long now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Collects the names Enumerate reports, in order, by passing 256 (the value getRegSamModifier
// returns). A missing key yields an empty vector, which several tests rely on.
std::vector<std::string> enumerate(HKEY root, const char* subKey, Enumerator::eKeyType kind) {
  std::vector<std::string> names;
  Enumerate(root, subKey, kind, 256, [&names](const char* name) { names.emplace_back(name); });
  return names;
}

// The version goes in as plain decimal with no padding, so 7 gives "QV7" and 2025 gives "QV2025".
TEST(RegistryNames, ProductNamesCarryTheVersionInDecimal) {
  struct Case {
    int version;
    const char* hkeyRoot;
    const char* root;
    const char* executable;
  };
  const Case cases[] = {
      {2025, "Software\\Morvik\\Tessaro.QV2025_SE\\", "Tessaro.QV2025_SE", "TessaroQV2025_SE.exe"},
      {7, "Software\\Morvik\\Tessaro.QV7_SE\\", "Tessaro.QV7_SE", "TessaroQV7_SE.exe"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GET_REGISTRY_HKEY_ROOTNAME(c.version), c.hkeyRoot);
    EXPECT_EQ(GET_REGISTRY_ROOTNAME(c.version), c.root);
    EXPECT_EQ(GET_EXECUTABLE_NAME(c.version), c.executable);
    // The wide helpers are checked against the narrow expectations converted through UTF8ToUTF16,
    // so both widths must agree character for character.
    EXPECT_EQ(GET_REGISTRY_HKEY_ROOTNAMEW(c.version), Convert::UTF8ToUTF16(std::string(c.hkeyRoot)));
    EXPECT_EQ(GET_REGISTRY_ROOTNAMEW(c.version), Convert::UTF8ToUTF16(std::string(c.root)));
    EXPECT_EQ(GET_EXECUTABLE_NAMEW(c.version), Convert::UTF8ToUTF16(std::string(c.executable)));
  }
  std::string title = "Tessaro.QV";
  // The visible title gets " SE" with a space, unlike the "_SE" suffix in key and executable
  // names.
  AppendVisibleSpecialEditionExtensionName(title);
  EXPECT_EQ(title, "Tessaro.QV SE");
}

// The root ends in a backslash, so makeSubKeyVersionSpecific only appends "Settings" and adds no
// separator of its own. setRegistryRoot must run before the version-specific calls, because they
// build on it.
TEST(RegistryNames, SettingsAreStoredAndVersionSpecificKeysFollowTheRootDirectly) {
  EXPECT_EQ(getRegSamModifier(), 256u);
  setRegistryRoot("Software\\Morvik\\Tessaro.QV2025_SE\\");
  EXPECT_EQ(makeSubKeyVersionSpecific("Settings"), "Software\\Morvik\\Tessaro.QV2025_SE\\Settings");
  EXPECT_EQ(makeSubKeyVersionSpecificW(L"Settings"), L"Software\\Morvik\\Tessaro.QV2025_SE\\Settings");
  // The instance key goes in as UTF-8 bytes; the narrow getter returns the same bytes and the wide
  // getter the single decoded character.
  setInstanceKey("Instanz-\xC3\xBC");
  EXPECT_EQ(getInstanceKey(), "Instanz-\xC3\xBC");
  EXPECT_EQ(getInstanceKeyW(), L"Instanz-\u00FC");
  EXPECT_EQ(getRegistryRootW(), L"Software\\Morvik\\Tessaro.QV2025_SE\\");
}

// Key paths and value names match without regard to case, and HKEY_LOCAL_MACHINE holds a tree of
// its own.
TEST_F(RegistryTest, WrittenStringReadsBackInBothWidthsAndNamesIgnoreCase) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, "Name", "value"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "SOFTWARE\\morvik\\TEST", "NAME", "x"), "value");
  EXPECT_EQ(ReadStringW(HKEY_CURRENT_USER, L"software\\Morvik\\Test", L"name", L"x"), L"value");
  EXPECT_EQ(enumerate(HKEY_CURRENT_USER, kKey, Enumerator::Values), std::vector<std::string>{"Name"});
  // Another root is a separate tree.
  EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kKey, "Name", "missing"), "missing");
  // A wide write under "NAME" replaces the value, yet enumeration still shows "Name", so the
  // spelling from the first write is kept.
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, L"Software\\Morvik\\Test", L"NAME", L"second"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "name"), "second");
  EXPECT_EQ(enumerate(HKEY_CURRENT_USER, kKey, Enumerator::Values), std::vector<std::string>{"Name"});
}

// ReadString's default argument is the empty string. A null root handle yields the default rather
// than an error.
TEST_F(RegistryTest, MissingKeyOrValueGivesTheDefault) {
  EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, "No\\Such\\Key", "v", "fallback"), "fallback");
  EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, "No\\Such\\Key", "v"), "");
  EXPECT_EQ(ReadStringW(HKEY_LOCAL_MACHINE, L"No\\Such\\Key", L"v", L"fallback"), L"fallback");
  // An existing key without the requested value also falls back to the default.
  ASSERT_TRUE(WriteString(HKEY_LOCAL_MACHINE, kKey, "other", "1"));
  EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, kKey, "v", "fallback"), "fallback");
  EXPECT_EQ(ReadString(nullptr, kKey, "other", "bad handle"), "bad handle");
}

// None of these calls may create the missing path. Deletes report true when there is nothing to
// remove, CopyKey fails because its source is missing, and the final check that Software is absent
// proves no intermediate key was made.
TEST_F(RegistryTest, ReadingAndDeletingNeverCreateKeys) {
  const char* missing = "Software\\Missing\\Key";
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, missing, "v", "fallback"), "fallback");
  EXPECT_EQ(ReadStringW(HKEY_CURRENT_USER, L"Software\\Missing\\Key", L"v", L"x"), L"x");
  EXPECT_FALSE(ReadStringOptional(HKEY_CURRENT_USER, missing, "v"));
  EXPECT_FALSE(GetKeyType(HKEY_CURRENT_USER, missing, "v"));
  EXPECT_TRUE(enumerate(HKEY_CURRENT_USER, missing, Enumerator::SubKeys).empty());
  EXPECT_TRUE(DeleteValue(HKEY_CURRENT_USER, missing, "v"));
  EXPECT_TRUE(DeleteKey(HKEY_CURRENT_USER, missing));
  EXPECT_FALSE(CopyKey(HKEY_CURRENT_USER, missing, "v", HKEY_CURRENT_USER, "Software\\Target", "v"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software"));
}

// With 256 and a lifetime of 3600, the stored text becomes "-*#<expiry>#*-<text>". A read whose
// last flag is true checks the expiry and strips the wrapper; false returns the stored text
// unchanged.
TEST_F(RegistryTest, TimeLimitedValueLastsUntilItsExpiry) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, "Token", "secret", 256, 3600));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "Token", "gone", 256, true), "secret");
  const std::string stored = ReadString(HKEY_CURRENT_USER, kKey, "Token", "gone", 256, false);
  const std::string prefix = "-*#" + std::to_string(now() + 3600);
  ASSERT_GE(stored.size(), prefix.size());
  // The expiry is now + 3600 give or take the second the test may have crossed.
  EXPECT_EQ(stored.substr(0, 3), "-*#");
  // stoll reads the digits after "-*#" and stops at the first '#', so only the expiry is parsed.
  EXPECT_LE(std::llabs(std::stoll(stored.substr(3)) - (now() + 3600)), 1);
  EXPECT_EQ(stored.substr(stored.find("#*-")), "#*-secret");

  struct Case {
    std::string stored;
    const char* expected;
  };
  // An expired stamp gives the default and a future one the payload. Text without the closing
  // marker, or with the markers anywhere but at the start, is returned whole as ordinary text.
  const Case cases[] = {
      {"-*#" + std::to_string(now() - 10) + "#*-old", "default"},
      {"-*#" + std::to_string(now() + 100) + "#*-fresh", "fresh"},
      {"-*#12345 no end marker", "-*#12345 no end marker"},
      {"plain -*#1#*- inside", "plain -*#1#*- inside"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, "Limited", c.stored.c_str()));
    EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "Limited", "default", 256, true), c.expected)
        << c.stored;
  }
}

// now plus the largest long long would overflow. The stored expiry is capped at that maximum
// instead, so the value never expires.
TEST_F(RegistryTest, HugeLifetimeSaturatesInsteadOfOverflowing) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, "Forever", "x", 256, 0x7FFFFFFFFFFFFFFFLL));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "Forever", "", 256, false),
            "-*#9223372036854775807#*-x");
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "Forever", "gone", 256, true), "x");
}

// An empty optional means the key or value is missing. A stored empty string comes back as an
// engaged optional holding "", in both widths.
TEST_F(RegistryTest, ReadStringOptionalTellsMissingFromEmpty) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, "Empty", ""));
  EXPECT_FALSE(ReadStringOptional(HKEY_CURRENT_USER, kKey, "Missing"));
  EXPECT_FALSE(ReadStringOptional(HKEY_CURRENT_USER, "Software\\Nothing", "Empty"));
  const auto empty = ReadStringOptional(HKEY_CURRENT_USER, kKey, "Empty", 256);
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, "");
  const auto wide = ReadStringOptional(HKEY_CURRENT_USER, L"Software\\Morvik\\Test", L"Empty");
  ASSERT_TRUE(wide);
  EXPECT_EQ(*wide, L"");
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, "Text", "abc"));
  EXPECT_EQ(ReadStringOptional(HKEY_CURRENT_USER, kKey, "Text").value_or("?"), "abc");
}

// DeleteValue answers true when the key is missing or the path is malformed, and false when the
// key exists but lacks the value. The value name matches without regard to case ("V" removes "v"),
// so the final wide delete finds nothing and returns false.
TEST_F(RegistryTest, DeleteValueAnswersPerTheKeyAndTheValue) {
  EXPECT_TRUE(DeleteValue(HKEY_CURRENT_USER, "Software\\NoKey", "v"));
  EXPECT_TRUE(DeleteValue(HKEY_CURRENT_USER, "\\Bad\\\\Path", "v"));
  EXPECT_TRUE(DeleteKey(HKEY_CURRENT_USER, "Software\\NoKey"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, "v", "1"));
  EXPECT_FALSE(DeleteValue(HKEY_CURRENT_USER, kKey, "other"));
  EXPECT_TRUE(DeleteValue(HKEY_CURRENT_USER, kKey, "V"));
  EXPECT_FALSE(ReadStringOptional(HKEY_CURRENT_USER, kKey, "v"));
  EXPECT_FALSE(DeleteValue(HKEY_CURRENT_USER, L"Software\\Morvik\\Test", L"v"));
}

// Deletion is recursive and ignores case, but it removes only the exact path. Siblings whose names
// merely start with "B" ("BB", "B!") survive, and so does the same path under HKEY_LOCAL_MACHINE.
TEST_F(RegistryTest, DeleteKeyRemovesTheWholeTreeAndNothingBesideIt) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "A\\B\\C", "v", "1"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "A\\B", "v", "2"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "A\\BB", "v", "3"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "A\\B!", "v", "4"));
  ASSERT_TRUE(WriteString(HKEY_LOCAL_MACHINE, "A\\B", "v", "5"));
  EXPECT_TRUE(DeleteKey(HKEY_CURRENT_USER, "a\\b"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"A\\B"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"A\\B\\C"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "A\\BB", "v"), "3");
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "A\\B!", "v"), "4");
  EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, "A\\B", "v"), "5");
  // A second delete of the now-missing key still answers true.
  EXPECT_TRUE(DeleteKey(HKEY_CURRENT_USER, "A\\B"));
  EXPECT_TRUE(DeleteKey(HKEY_CURRENT_USER, L"A"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"A"));
  // The root itself is never deleted.
  EXPECT_FALSE(DeleteKey(HKEY_LOCAL_MACHINE, static_cast<const char*>(nullptr)));
  EXPECT_FALSE(DeleteKey(HKEY_LOCAL_MACHINE, ""));
  EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, "A\\B", "v"), "5");
}

TEST_F(RegistryTest, CopyKeyKeepsTypeAndBytes) {
  // The four bytes are 42 in little-endian order, stored as a DWORD.
  TypedValue number{L"Count", REG_DWORD, std::string("\x2A\x00\x00\x00", 4)};
  ASSERT_TRUE(WriteTypedValue(HKEY_LOCAL_MACHINE, L"Source", number));
  // Copies one value under a new name into another root, creating the missing destination keys
  // "Target" and "Deep" on the way.
  ASSERT_TRUE(CopyKey(HKEY_LOCAL_MACHINE, "Source", "Count", HKEY_CURRENT_USER, "Target\\Deep", "Copied"));
  TypedValue copied;
  ASSERT_TRUE(ReadTypedValue(HKEY_CURRENT_USER, L"Target\\Deep", L"Copied", copied));
  EXPECT_EQ(copied.type, REG_DWORD);
  EXPECT_EQ(copied.data, number.data);
  // A missing source value fails the copy, and nothing is created under the requested destination
  // name.
  EXPECT_FALSE(CopyKey(HKEY_LOCAL_MACHINE, "Source", "Missing", HKEY_CURRENT_USER, "Target", "X"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Target\\X"));
}

// Each type is written with the same four zero bytes, so only the type decides the mapping. The
// string family maps to Text, binary to Raw, both DWORD byte orders to DWord, and QWORD to QWord,
// even with only four bytes. REG_NONE and REG_RESOURCE_LIST give none.
TEST_F(RegistryTest, GetKeyTypeMapsEveryRegistryType) {
  struct Case {
    unsigned long type;
    boost::optional<DataTypes> expected;
  };
  const Case cases[] = {
      {REG_NONE, boost::none},          {REG_SZ, DataTypes::Text},
      {REG_EXPAND_SZ, DataTypes::Text}, {REG_BINARY, DataTypes::Raw},
      {REG_DWORD, DataTypes::DWord},    {REG_DWORD_BIG_ENDIAN, DataTypes::DWord},
      {REG_LINK, DataTypes::Text},      {REG_MULTI_SZ, DataTypes::Text},
      {REG_RESOURCE_LIST, boost::none}, {REG_QWORD, DataTypes::QWord},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteTypedValue(HKEY_CURRENT_USER, L"Types", {L"v", c.type, std::string(4, '\0')}));
    EXPECT_EQ(GetKeyType(HKEY_CURRENT_USER, "Types", "v"), c.expected) << c.type;
  }
  EXPECT_FALSE(GetKeyType(HKEY_CURRENT_USER, "Types", "missing"));
}

// A multi-string read as a plain string stops at its first terminator and yields "one". Binary
// data stops at its first zero byte, so "AB\0C" gives "AB".
TEST_F(RegistryTest, StringReadsOfOtherTypesAndOfMultiStrings) {
  ASSERT_TRUE(WriteTypedValue(HKEY_CURRENT_USER, L"K", {L"multi", REG_MULTI_SZ, Convert::WideToUTF16LE(std::wstring(L"one\0two\0\0", 9))}));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "K", "multi"), "one");
  EXPECT_EQ(ReadStringW(HKEY_CURRENT_USER, L"K", L"multi"), L"one");
  ASSERT_TRUE(WriteTypedValue(HKEY_CURRENT_USER, L"K", {L"bytes", REG_BINARY, std::string("AB\0C", 4)}));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "K", "bytes"), "AB");
}

// The optional reads give the text of a string value without its terminating zero; the narrow
// one gives the bytes of any other type as they are, less one trailing zero byte.
TEST_F(RegistryTest, OptionalReadsOfEveryKindOfValue) {
  struct Case {
    unsigned long type;
    std::string data;
    std::string narrow;
    std::wstring wide;
  };
  // For the binary case, "AB\0\0" read narrow loses one trailing zero and gives "AB\0". Read wide,
  // 'A' and 'B' form one UTF-16LE unit, 0x4241, and the zero unit is dropped. The DWORD bytes 01
  // 02 likewise give unit 0x0201.
  const Case cases[] = {
      {REG_SZ, Convert::WideToUTF16LE(std::wstring(L"text\0", 5)), "text", L"text"},
      {REG_SZ, Convert::WideToUTF16LE(L"unterminated"), "unterminated", L"unterminated"},
      {REG_EXPAND_SZ, "", "", L""},
      {REG_BINARY, std::string("AB\0\0", 4), std::string("AB\0", 3), L"\x4241"},
      {REG_BINARY, "", "", L""},
      {REG_DWORD, std::string("\x01\x02\0\0", 4), std::string("\x01\x02\0", 3), L"\x0201"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.narrow);
    ASSERT_TRUE(WriteTypedValue(HKEY_CURRENT_USER, L"K", {L"v", c.type, c.data}));
    EXPECT_EQ(ReadStringOptional(HKEY_CURRENT_USER, "K", "v").value_or("?"), c.narrow);
    EXPECT_EQ(ReadStringOptional(HKEY_CURRENT_USER, L"K", L"v", 256).value_or(L"?"), c.wide);
  }
  // Null text is refused in both widths, rather than being stored as an empty string.
  EXPECT_FALSE(WriteString(HKEY_CURRENT_USER, L"K", L"v", nullptr));
  EXPECT_FALSE(WriteString(HKEY_CURRENT_USER, "K", "v", nullptr));
}

// This key has values but no sub-keys, so FindFirst fails for SubKeys and succeeds for Values,
// setting valueCount. Each FindNextValue fills valueName, and a fourth call returns false.
TEST_F(RegistryTest, EnumeratorWalksThreeValuesThenStops) {
  for (const char* name : {"zeta", "Alpha", "mid"}) {
    ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, name, "x"));
  }
  Enumerator e;
  EXPECT_FALSE(e.FindFirst(HKEY_CURRENT_USER, kKey, Enumerator::SubKeys));
  ASSERT_TRUE(e.FindFirst(HKEY_CURRENT_USER, kKey, Enumerator::Values));
  EXPECT_EQ(e.valueCount, 3u);
  std::vector<std::string> seen;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(e.FindNextValue());
    seen.push_back(e.valueName);
  }
  EXPECT_FALSE(e.FindNextValue());
  // Values come in the order they were created; Wine's registry lists them by name instead.
  const std::vector<std::string> expected =
      typesdll_test::runningUnderWine() ? std::vector<std::string>{"Alpha", "mid", "zeta"}
                                        : std::vector<std::string>{"zeta", "Alpha", "mid"};
  EXPECT_EQ(seen, expected);
  // GetValuePath joins the enumerated path, a backslash and the current value name.
  EXPECT_EQ(e.GetValuePath(), std::string(kKey) + "\\" + expected.back());
  // Clear releases the key and empties the path; afterwards FindNextValue fails, and so does
  // FindFirst on a null or missing path.
  e.Clear();
  EXPECT_EQ(e.key, nullptr);
  EXPECT_TRUE(e.path.empty());
  EXPECT_FALSE(e.FindNextValue());
  EXPECT_FALSE(e.FindFirst(HKEY_CURRENT_USER, nullptr, Enumerator::Values));
  EXPECT_FALSE(e.FindFirst(HKEY_CURRENT_USER, "No\\Key", Enumerator::Values));
}

// Sub-keys are sorted on upper-cased names, so "Alpha" precedes "ALPHA2" and lower-case "beta"
// precedes "Zulu"; the non-ASCII name sorts last.
TEST_F(RegistryTest, SubKeysComeInNameOrderWithoutRegardToCase) {
  for (const char* name : {"beta", "Alpha", "gamma", "ALPHA2", "\xC3\xA4rger", "Zulu", "_x"}) {
    ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, (std::string("Root\\") + name).c_str(), "v", "1"));
  }
  // Upper-cased: "_" (0x5F) sorts after the letters; "Ä" after the ASCII letters. Wine's registry
  // compares the names in small letters, which puts "_" (0x5F) before them.
  std::vector<std::string> expected{"Alpha", "ALPHA2", "beta", "gamma",
                                   "Zulu", "_x", "\xC3\xA4rger"};
  if (typesdll_test::runningUnderWine()) {
    expected = {"_x", "Alpha", "ALPHA2", "beta", "gamma", "Zulu", "\xC3\xA4rger"};
  }
  EXPECT_EQ(enumerate(HKEY_CURRENT_USER, "Root", Enumerator::SubKeys), expected);
  Enumerator e;
  ASSERT_TRUE(e.FindFirst(HKEY_CURRENT_USER, "Root", Enumerator::SubKeys));
  ASSERT_TRUE(e.FindNextSubKey());
  // GetSubKeyPath joins "Root", a backslash and the first sub-key name.
  EXPECT_EQ(e.GetSubKeyPath(), "Root\\" + expected.front());
  EXPECT_TRUE(enumerate(HKEY_CURRENT_USER, "Root\\Missing", Enumerator::SubKeys).empty());
}

// Enumerate reads all names at once; it must answer what a step-by-step walk answers.
TEST_F(RegistryTest, EnumerateGivesWhatTheEnumeratorWalkGives) {
  // Each name becomes both a sub-key and a value of kKey, covering ASCII, two-byte and four-byte
  // UTF-8.
  for (const char* name : {"b", "\xC3\xA4", "A", "\xF0\x9F\x98\x80x", "c"}) {
    ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, (std::string(kKey) + "\\" + name).c_str(), name, "1"));
    ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, name, "1"));
  }
  // This extra value gives six values against five sub-keys, and it checks that Enumerate reports
  // the converted name the same way the walk does.
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, "M\xFCller", "1"));  // ANSI text
  for (const Enumerator::eKeyType kind : {Enumerator::SubKeys, Enumerator::Values}) {
    std::vector<std::string> walked;
    Enumerator e;
    ASSERT_TRUE(e.FindFirst(HKEY_CURRENT_USER, kKey, kind));
    while (kind == Enumerator::SubKeys ? e.FindNextSubKey() : e.FindNextValue()) {
      walked.push_back(kind == Enumerator::SubKeys ? e.subKeyName : e.valueName);
    }
    EXPECT_EQ(walked.size(), kind == Enumerator::SubKeys ? 5u : 6u);
    EXPECT_EQ(enumerate(HKEY_CURRENT_USER, kKey, kind), walked);
  }
  EXPECT_TRUE(enumerate(HKEY_CURRENT_USER, "No\\Key", Enumerator::Values).empty());
}

// The callback reads from and writes to the key being listed. Only the three original names are
// visited, and the three new values ("a2", "b2", "c2") are present afterwards, for six in total.
TEST_F(RegistryTest, EnumerateCallbackMayUseTheRegistry) {
  for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, name, "x"));
  std::vector<std::string> seen;
  Enumerate(HKEY_CURRENT_USER, kKey, Enumerator::Values, 256, [&seen](const char* name) {
    seen.emplace_back(ReadString(HKEY_CURRENT_USER, kKey, name));
    WriteString(HKEY_CURRENT_USER, kKey, (std::string(name) + "2").c_str(), "y");
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"x", "x", "x"}));
  EXPECT_EQ(enumerate(HKEY_CURRENT_USER, kKey, Enumerator::Values).size(), 6u);
}

// Once the key is deleted under an open enumerator, the next step fails instead of continuing.
TEST_F(RegistryTest, EnumeratorStopsWhenItsKeyIsDeleted) {
  for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, name, "x"));
  Enumerator e;
  ASSERT_TRUE(e.FindFirst(HKEY_CURRENT_USER, kKey, Enumerator::Values));
  ASSERT_TRUE(e.FindNextValue());
  ASSERT_TRUE(DeleteKey(HKEY_CURRENT_USER, kKey));
  EXPECT_FALSE(e.FindNextValue());
}

// Quotes, format specifiers, backslashes, SQL-like text and multi-byte characters must survive
// unchanged as key name, value name and data. Equal counts of texts and sub-keys prove that no two
// names collapsed into one.
TEST_F(RegistryTest, NamesAndTextsWithSpecialCharactersRoundTripExactly) {
  const std::vector<std::string> texts{
      "it's \"quoted\"", "100% %s %n %%", "back\\slash", "'; DROP TABLE registry_keys; --",
      "\xC3\xA4\xC3\xB6\xC3\xBC \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80", "_%"};
  for (const std::string& text : texts) {
    std::string keyName = text;
    for (char& c : keyName) {
      if (c == '\\') c = '/';  // '\' separates key steps
    }
    const std::string key = "Special\\" + keyName;
    ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, key.c_str(), text.c_str(), text.c_str())) << text;
    EXPECT_EQ(ReadString(HKEY_CURRENT_USER, key.c_str(), text.c_str(), "?"), text);
    EXPECT_EQ(enumerate(HKEY_CURRENT_USER, key.c_str(), Enumerator::Values),
              std::vector<std::string>{text});
  }
  std::vector<std::string> keys = enumerate(HKEY_CURRENT_USER, "Special", Enumerator::SubKeys);
  EXPECT_EQ(keys.size(), texts.size());
  // A name that only looks like a pattern matches nothing else.
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Special\\_%", "x", "none"), "none");
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Special\\_"));
}

// Names are one name when the registry's upper-casing of their UTF-16 units agrees, in every
// script of the Basic Multilingual Plane, and two names where it does not.
TEST_F(RegistryTest, NamesFoldCaseAsTheRegistryDoes) {
  struct Case {
    const wchar_t* lower;
    const wchar_t* upper;
    bool same;
  };
  const Case cases[] = {
      {L"\u1F00", L"\u1F08", true},   // Greek Extended
      {L"\u0253", L"\u0181", true},   // Latin Extended-B
      {L"\u2D00", L"\u10A0", true},   // Georgian
      {L"\uAB70", L"\u13A0", true},   // Cherokee
      {L"\uA723", L"\uA722", true},   // Latin Extended-D
      {L"\u2C81", L"\u2C80", true},   // Coptic
      {L"\uA641", L"\uA640", true},   // Cyrillic Extended-B
      {L"\u00E4", L"\u00C4", true},   // Latin-1
      {L"\u0131", L"I", false},        // dotless i
      {L"\u0130", L"i", false},        // capital I with dot
      {L"\u017F", L"S", false},        // long s
      {L"\u01C5", L"\u01C4", false},  // title-case digraph
      {L"\u01C6", L"\u01C5", false},
      {L"\u03C2", L"\u03C3", false},  // final sigma
      {L"\u03C2", L"\u03A3", false},
      {L"\U0001F600", L"\U0001F600", true},
  };
  for (const Case& c : cases) {
    const std::wstring key = std::wstring(L"Case\\") + c.lower + L"-" + c.upper;
    SCOPED_TRACE(Convert::UTF16ToUTF8(key));
    ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, key.c_str(), c.lower, L"lower"));
    ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, key.c_str(), c.upper, L"upper"));
    EXPECT_EQ(enumerate(HKEY_CURRENT_USER, Convert::UTF16ToUTF8(key).c_str(), Enumerator::Values).size(),
              c.same ? 1u : 2u);
    EXPECT_EQ(ReadStringW(HKEY_CURRENT_USER, key.c_str(), c.lower, L"none"),
              c.same ? L"upper" : L"lower");
    // Key names fold the same way.
    const std::wstring lowerKey = std::wstring(L"Keys\\") + c.lower;
    const std::wstring upperKey = std::wstring(L"Keys\\") + c.upper;
    ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, lowerKey.c_str(), L"v", L"1"));
    EXPECT_EQ(ReadStringW(HKEY_CURRENT_USER, upperKey.c_str(), L"v", L"none"), c.same ? L"1" : L"none");
    EXPECT_TRUE(DeleteKey(HKEY_CURRENT_USER, lowerKey.c_str()));
  }
}

// Narrow text that is not valid UTF-8 is taken as ANSI and stored as the same characters. Both
// narrow and wide reads find the value by the proper Unicode name.
TEST_F(RegistryTest, AnsiTextIsStoredAsTheSameCharacters) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Ansi", "M\xFCller", "Gr\xFC\xDF" "e"));
  EXPECT_EQ(ReadStringW(HKEY_CURRENT_USER, L"Ansi", L"M\u00FCller"), L"Gr\u00FC\u00DFe");
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Ansi", "M\xC3\xBCller"), "Gr\xC3\xBC\xC3\x9F" "e");
  TypedValue raw;
  // Looking the value up in a different case shows that non-ASCII letters fold too. The raw data
  // is UTF-16LE REG_SZ: five units plus a zero terminator, 12 bytes.
  ASSERT_TRUE(ReadTypedValue(HKEY_CURRENT_USER, L"Ansi", L"m\u00DCLLER", raw));
  EXPECT_EQ(raw.type, REG_SZ);
  EXPECT_EQ(raw.data, std::string("G\0r\0\xFC\0\xDF\0e\0\0\0", 12));
}

// A key step of 255 characters is accepted and 256 refused. A value name of 16383 characters is
// accepted and 16384 refused. The final enumeration shows that the refused write left no key
// behind.
TEST_F(RegistryTest, NameLengthLimits) {
  const std::string key255(255, 'k');
  const std::string value16383(16383, 'v');
  EXPECT_TRUE(WriteString(HKEY_CURRENT_USER, ("L\\" + key255).c_str(), "v", "ok"));
  EXPECT_FALSE(WriteString(HKEY_CURRENT_USER, ("L\\" + key255 + "k").c_str(), "v", "no"));
  EXPECT_TRUE(WriteString(HKEY_CURRENT_USER, "L", value16383.c_str(), "ok"));
  EXPECT_FALSE(WriteString(HKEY_CURRENT_USER, "L", (value16383 + "v").c_str(), "no"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "L", value16383.c_str()), "ok");
  EXPECT_EQ(enumerate(HKEY_CURRENT_USER, "L", Enumerator::SubKeys), std::vector<std::string>{key255});
}

// A leading backslash or an empty middle step fails, while a trailing backslash is trimmed.
// Listing the root then shows only "Trailing", proving the refused writes created nothing.
TEST_F(RegistryTest, BadKeyPathsAreRejected) {
  EXPECT_FALSE(WriteString(HKEY_CURRENT_USER, "\\Leading", "v", "1"));
  EXPECT_FALSE(WriteString(HKEY_CURRENT_USER, "Double\\\\Step", "v", "1"));
  EXPECT_TRUE(WriteString(HKEY_CURRENT_USER, "Trailing\\", "v", "1"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Trailing", "v"), "1");
  EXPECT_EQ(enumerate(HKEY_CURRENT_USER, "", Enumerator::SubKeys), std::vector<std::string>{"Trailing"});
  // A bad path names no key, even where the key without the empty step exists.
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Double\\Step", "v", "1"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Double\\\\Step", "v", "none"), "none");
  EXPECT_TRUE(enumerate(HKEY_CURRENT_USER, "Double\\\\Step", Enumerator::Values).empty());
  // The malformed path names no key, so deleting it counts as success and leaves the real
  // "Double\\Step" in place.
  EXPECT_TRUE(DeleteKey(HKEY_CURRENT_USER, "Double\\\\Step"));  // there is no such key
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, L"Double\\Step"));
}

// The value with the empty name is the key's default. A null name reads it, and enumeration lists
// it as "". Null data is refused.
TEST_F(RegistryTest, DefaultValueHasTheEmptyName) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, "", "default"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, nullptr), "default");
  EXPECT_EQ(enumerate(HKEY_CURRENT_USER, kKey, Enumerator::Values), std::vector<std::string>{""});
  EXPECT_FALSE(WriteString(HKEY_CURRENT_USER, kKey, "n", static_cast<const char*>(nullptr)));
}

}  // namespace
