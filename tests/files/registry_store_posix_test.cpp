// The SQLite file under the registry functions on POSIX: created on first write, one registry per
// file, and failure values (never a crash, never a changed file) when the file is damaged, foreign
// or cannot be created.
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/registry_fixture.h"
#include "types/files/registry.h"
#include "types/files/registry_enumerator.h"

namespace {

using namespace TypesDll::Registry;
using typesdll_test::RegistryTest;

constexpr const char* kKey = "Software\\Morvik\\Test";

std::vector<std::string> enumerate(HKEY root, const char* subKey, Enumerator::eKeyType kind) {
  std::vector<std::string> names;
  Enumerate(root, subKey, kind, 256, [&names](const char* name) { names.emplace_back(name); });
  return names;
}

TEST_F(RegistryTest, ReadingNeverCreatesTheStoreFile) {
  EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, "No\\Such\\Key", "v", "fallback"), "fallback");
  EXPECT_FALSE(ReadStringOptional(HKEY_CURRENT_USER, kKey, "v"));
  EXPECT_TRUE(enumerate(HKEY_CURRENT_USER, "", Enumerator::SubKeys).empty());
  EXPECT_FALSE(std::filesystem::exists(storeFile()));
  ASSERT_TRUE(WriteString(HKEY_LOCAL_MACHINE, kKey, "v", "1"));
  EXPECT_TRUE(std::filesystem::exists(storeFile()));
}

TEST_F(RegistryTest, DamagedStoreAnswersWithFailureValues) {
  typesdll_test::writeBytes(storeFile(), std::string(4096, 'x'));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "v", "fallback"), "fallback");
  EXPECT_FALSE(WriteString(HKEY_CURRENT_USER, kKey, "v", "1"));
  EXPECT_FALSE(ReadStringOptional(HKEY_CURRENT_USER, kKey, "v"));
  EXPECT_FALSE(DeleteKey(HKEY_CURRENT_USER, kKey));
  EXPECT_FALSE(DeleteValue(HKEY_CURRENT_USER, kKey, "v"));
  EXPECT_TRUE(enumerate(HKEY_CURRENT_USER, "", Enumerator::SubKeys).empty());
  // The damaged file is left as it was.
  EXPECT_EQ(typesdll_test::readBytes(storeFile()), std::string(4096, 'x'));
}

TEST_F(RegistryTest, ForeignDatabaseIsNeitherUsedNorChanged) {
  // A valid SQLite file that is not a store: the header of an empty database plus one table is
  // more than we want to build by hand, so write a store, then point at a copy with another
  // schema version.
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, "v", "1"));
  std::string bytes = typesdll_test::readBytes(storeFile());
  ASSERT_GT(bytes.size(), 64u);
  bytes[60] = 0x7F;  // user_version, big-endian at offset 60
  const auto other = dir_ / "other.db";
  typesdll_test::writeBytes(other, bytes);
  useStore(other);
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "v", "fallback"), "fallback");
  EXPECT_FALSE(WriteString(HKEY_CURRENT_USER, kKey, "v", "2"));
}

TEST_F(RegistryTest, UncreatableStoreAnswersWithFailureValues) {
  typesdll_test::writeBytes(dir_ / "plain-file", "x");
  useStore(dir_ / "plain-file" / "registry.db");
  EXPECT_FALSE(WriteString(HKEY_CURRENT_USER, kKey, "v", "1"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "v", "fallback"), "fallback");
  EXPECT_TRUE(DeleteKey(HKEY_CURRENT_USER, kKey));  // there is no such key
}

TEST_F(RegistryTest, EachStoreFileIsItsOwnRegistry) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, "v", "first"));
  useStore(dir_ / "second.db");
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "v", "none"), "none");
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, "v", "second"));
  useStore(storeFile());
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "v"), "first");
}

// A store written before names were folded with the registry's whole table: its folded names are
// those of the older, partial folding. Opening it brings them up to date; names that the table now
// makes one become one, the one created first staying.
TEST_F(RegistryTest, StoreOfTheOlderFoldingIsRefoldedWhenOpened) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Old\\Lower", "a", "A-data"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Old\\Upper", "b", "B-data"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Old", "p", "P-data"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Old", "q", "Q-data"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Old", "r", "R-data"));
  // Rename them as the older folding stored them: it left U+1F00, U+1F08, U+0253 and U+0181 as
  // they are, and folded U+0131 to 'I'.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(storeFile().c_str(), &db), SQLITE_OK);
  const char* const renames[] = {
      "UPDATE registry_keys SET folded_path = substr(folded_path, 1, length(folded_path) -"
      " length(folded_name)) || X'1F00', folded_name = X'1F00', name = '\xE1\xBC\x80'"
      " WHERE name = 'Lower'",
      "UPDATE registry_keys SET folded_path = substr(folded_path, 1, length(folded_path) -"
      " length(folded_name)) || X'1F08', folded_name = X'1F08', name = '\xE1\xBC\x88'"
      " WHERE name = 'Upper'",
      "UPDATE registry_values SET folded_name = X'0253', name = '\xC9\x93' WHERE name = 'p'",
      "UPDATE registry_values SET folded_name = X'0181', name = '\xC6\x81' WHERE name = 'q'",
      "UPDATE registry_values SET folded_name = X'0049', name = '\xC4\xB1' WHERE name = 'r'",
      "PRAGMA user_version = 1",
  };
  for (const char* rename : renames) {
    ASSERT_EQ(sqlite3_exec(db, rename, nullptr, nullptr, nullptr), SQLITE_OK) << rename;
  }
  sqlite3_close(db);
  useStore(dir_ / "elsewhere.db");
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Old", "p", "none"), "none");
  useStore(storeFile());

  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Old", "\xC6\x81", "none"), "P-data");  // first of the two
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Old", "\xC4\xB1", "none"), "R-data");
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Old", "I", "none"), "none");
  EXPECT_EQ(enumerate(HKEY_CURRENT_USER, "Old", Enumerator::Values),
            (std::vector<std::string>{"\xC9\x93", "\xC4\xB1"}));
  // The two keys are one, the first one's name, holding the values of both.
  EXPECT_EQ(enumerate(HKEY_CURRENT_USER, "Old", Enumerator::SubKeys),
            std::vector<std::string>{"\xE1\xBC\x80"});
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Old\\\xE1\xBC\x88", "a", "none"), "A-data");
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Old\\\xE1\xBC\x80", "b", "none"), "B-data");
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Old\\\xE1\xBC\x88", "c", "C-data"));
  EXPECT_EQ(enumerate(HKEY_CURRENT_USER, "Old\\\xE1\xBC\x80", Enumerator::Values),
            (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(DeleteKey(HKEY_CURRENT_USER, "Old"));
  EXPECT_TRUE(enumerate(HKEY_CURRENT_USER, "", Enumerator::SubKeys).empty());
}

}  // namespace
