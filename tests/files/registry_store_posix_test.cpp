// The SQLite file under the registry functions on POSIX: created on first write, one registry per
// file, and failure values (never a crash, never a changed file) when the file is damaged, foreign
// or cannot be created.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/folders_fixture.h"
#include "files/registry_fixture.h"
#include "support/io_fault_walk.h"
#include "types/files/registry.h"
#include "types/files/registry_enumerator.h"
#include "types/files/registry_values.h"

namespace {

using namespace TypesDll::Registry;
using typesdll_test::RegistryTest;

constexpr const char* kKey = "Software\\Morvik\\Test";

std::vector<std::string> enumerate(HKEY root, const char* subKey, Enumerator::eKeyType kind) {
  std::vector<std::string> names;
  Enumerate(root, subKey, kind, 256, [&names](const char* name) { names.emplace_back(name); });
  return names;
}

// Points the registry functions at another store file and lets go of the one in use, which the
// last connection leaves whole in its one file.
void letGoOfTheStore(const std::filesystem::path& elsewhere) {
  typesdll_test::setEnvironment("TYPESDLL_REGISTRY", elsewhere.string());
  ReadString(HKEY_CURRENT_USER, "", "", "");
}

// The user_version of a database file, read with SQLite itself; -1 when it cannot be read.
int userVersion(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  int version = -1;
  sqlite3_stmt* query = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &query, nullptr) == SQLITE_OK &&
      sqlite3_step(query) == SQLITE_ROW) {
    version = sqlite3_column_int(query, 0);
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  return version;
}

void runSql(const std::filesystem::path& file, const std::vector<const char*>& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  for (const char* statement : statements) {
    EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << statement;
  }
  sqlite3_close(db);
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

// Without TYPESDLL_REGISTRY the store is the user's: under XDG_CONFIG_HOME when that is an absolute
// path, else under HOME's .config; with neither there is no store, and writes fail.
class RegistryStoreLocation : public typesdll_test::FoldersTest {};

TEST_F(RegistryStoreLocation, StoreFileIsFoundInTheUsersConfigFolder) {
  struct Case {
    std::optional<std::string> named, config, home;
    std::optional<std::filesystem::path> expected;
  };
  const std::string dir = dir_.path().string();
  const Case cases[] = {
      {std::nullopt, dir + "/xdg", dir + "/home", dir_ / "xdg/Morvik/registry.db"},
      {"", dir + "/xdg2", std::nullopt, dir_ / "xdg2/Morvik/registry.db"},
      {std::nullopt, "relative", dir + "/home", dir_ / "home/.config/Morvik/registry.db"},
      {std::nullopt, std::nullopt, dir + "/home2", dir_ / "home2/.config/Morvik/registry.db"},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected ? c.expected->string() : "no store");
    set("TYPESDLL_REGISTRY", c.named);
    set("XDG_CONFIG_HOME", c.config);
    set("HOME", c.home);
    EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "v", "none"), "none");
    EXPECT_EQ(WriteString(HKEY_CURRENT_USER, kKey, "v", "here"), c.expected.has_value());
    EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "v", "none"), c.expected ? "here" : "none");
    if (c.expected) {
      EXPECT_TRUE(std::filesystem::exists(*c.expected));
    }
  }
  EXPECT_FALSE(std::filesystem::exists(storeFile()));
}

// The open key of an enumerator is a key handle like any root: paths below it are relative to its
// key, and it keeps the read-only access it was opened with.
TEST_F(RegistryTest, OpenKeyServesAsTheRootOfPathsBelowIt) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "K\\Sub", "v", "sub"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "K", "w", "own"));
  Enumerator walk;
  ASSERT_TRUE(walk.FindFirst(HKEY_CURRENT_USER, "K", Enumerator::SubKeys));
  HKEY key = walk.key;
  EXPECT_EQ(ReadString(key, "", "w", "none"), "own");
  EXPECT_EQ(ReadString(key, "Sub", "v", "none"), "sub");
  EXPECT_TRUE(KeyExists(key, L""));
  EXPECT_TRUE(KeyExists(key, L"sub"));
  EXPECT_FALSE(KeyExists(key, L"None"));
  EXPECT_EQ(enumerate(key, "", Enumerator::SubKeys), std::vector<std::string>{"Sub"});
  EXPECT_EQ(enumerate(key, "", Enumerator::Values), std::vector<std::string>{"w"});
  // A value of the key itself may be written through a handle of its own...
  EXPECT_TRUE(WriteString(key, "", "x", "1"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "K", "x", "none"), "1");
  // ...but a key opened for reading neither creates nor deletes subkeys.
  EXPECT_FALSE(WriteString(key, "New", "v", "1"));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"K\\New"));
  EXPECT_FALSE(DeleteKey(key, "Sub"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "K\\Sub", "v", "none"), "sub");
}

// A handle keeps naming the key it opened: once that key is deleted it finds nothing, not even in
// a new key of the same name.
TEST_F(RegistryTest, HandleOfADeletedKeyFindsNothing) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "K\\Sub", "v", "sub"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "K", "w", "old"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "K", "w2", "old"));
  Enumerator walk;
  ASSERT_TRUE(walk.FindFirst(HKEY_CURRENT_USER, "K", Enumerator::Values));
  HKEY key = walk.key;
  ASSERT_TRUE(DeleteKey(HKEY_CURRENT_USER, "K"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "K\\Sub", "v", "new sub"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "K", "w", "new"));

  EXPECT_FALSE(walk.FindNextValue());
  EXPECT_EQ(ReadString(key, "", "w", "none"), "none");
  EXPECT_EQ(ReadString(key, "Sub", "v", "none"), "none");
  TypedValue value;
  EXPECT_FALSE(ReadTypedValue(key, L"", L"w", value));
  EXPECT_FALSE(KeyExists(key, L""));
  EXPECT_TRUE(enumerate(key, "", Enumerator::Values).empty());
  EXPECT_FALSE(WriteString(key, "", "w", "through the old handle"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "K", "w", "none"), "new");
}

// Handles that are closed, null or of a store file no longer in use are refused, never followed.
TEST_F(RegistryTest, HandlesThatAreNoLongerOpenAreRefused) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "K\\A", "v", "a"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "K\\B", "v", "b"));
  EXPECT_EQ(ReadString(nullptr, "K\\A", "v", "none"), "none");
  EXPECT_FALSE(WriteString(nullptr, "K", "v", "1"));

  Enumerator closed;
  ASSERT_TRUE(closed.FindFirst(HKEY_CURRENT_USER, "K", Enumerator::SubKeys));
  HKEY key = closed.key;
  closed.Clear();
  EXPECT_EQ(ReadString(key, "A", "v", "none"), "none");
  EXPECT_FALSE(KeyExists(key, L""));

  Enumerator walk;
  ASSERT_TRUE(walk.FindFirst(HKEY_CURRENT_USER, "K", Enumerator::SubKeys));
  ASSERT_TRUE(walk.FindNextSubKey());
  useStore(dir_ / "other.db");
  EXPECT_FALSE(walk.FindNextSubKey());
  EXPECT_EQ(ReadString(walk.key, "A", "v", "none"), "none");
}

// The predefined roots hold values and subkeys of their own; with no store file they are empty.
TEST_F(RegistryTest, RootKeysAreKeysLikeAnyOther) {
  Enumerator walk;
  EXPECT_FALSE(walk.FindFirst(HKEY_CURRENT_USER, "", Enumerator::SubKeys));
  std::vector<std::wstring> subKeys{L"stale"};
  std::vector<TypedValue> values(1);
  EXPECT_TRUE(ListKey(HKEY_CURRENT_USER, L"", subKeys, values));
  EXPECT_TRUE(subKeys.empty() && values.empty());
  TypedValue value;
  EXPECT_FALSE(ReadTypedValue(HKEY_CURRENT_USER, L"", L"v", value));
  EXPECT_FALSE(DeleteValue(HKEY_CURRENT_USER, "", "v"));
  EXPECT_TRUE(RemoveTree(HKEY_CURRENT_USER, L""));
  EXPECT_FALSE(RemoveTree(HKEY_CURRENT_USER, L"K"));
  EXPECT_FALSE(std::filesystem::exists(storeFile()));

  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "", "v", "root value"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "b", "v", "1"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "A\\C", "v", "2"));
  ASSERT_TRUE(WriteString(HKEY_LOCAL_MACHINE, "Z", "v", "3"));
  ASSERT_TRUE(walk.FindFirst(HKEY_CURRENT_USER, "", Enumerator::SubKeys));
  EXPECT_EQ(walk.subKeyCount, 2u);
  EXPECT_EQ(walk.valueCount, 1u);
  ASSERT_TRUE(walk.FindNextSubKey());
  EXPECT_EQ(walk.subKeyName, "A");
  ASSERT_TRUE(walk.FindNextSubKey());
  EXPECT_EQ(walk.subKeyName, "b");
  EXPECT_FALSE(walk.FindNextSubKey());
  // A root handle given zero-extended, as 32-bit code holds it, is the same root.
  const auto zeroExtended = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001u});
  EXPECT_EQ(ReadString(zeroExtended, "", "v", "none"), "root value");

  EXPECT_FALSE(RemoveTree(HKEY_CURRENT_USER, L"Missing"));
  EXPECT_TRUE(RemoveTree(HKEY_CURRENT_USER, L""));
  EXPECT_TRUE(ListKey(HKEY_CURRENT_USER, L"", subKeys, values));
  EXPECT_TRUE(subKeys.empty() && values.empty());
  EXPECT_EQ(ReadString(HKEY_LOCAL_MACHINE, "Z", "v", "none"), "3");
}

// A walk goes on from the list it read unless this process changes the store meanwhile: then it
// goes on in the names as they are now.
TEST_F(RegistryTest, WalkGoesOnInTheNamesAsThisProcessChangedThem) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "K\\A", "v", "a"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "K\\C", "v", "c"));
  Enumerator walk;
  ASSERT_TRUE(walk.FindFirst(HKEY_CURRENT_USER, "K", Enumerator::SubKeys));
  ASSERT_TRUE(walk.FindNextSubKey());
  EXPECT_EQ(walk.subKeyName, "A");
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "K\\B", "v", "b"));
  ASSERT_TRUE(walk.FindNextSubKey());
  EXPECT_EQ(walk.subKeyName, "B");
}

// Database files that are not a store of ours, or whose pages are damaged, give failure values and
// are left as they are.
TEST_F(RegistryTest, DatabaseThatIsNoStoreOrIsDamagedIsLeftAlone) {
  const auto foreign = dir_ / "foreign.db";
  runSql(foreign, {"CREATE TABLE notes(text TEXT)", "INSERT INTO notes VALUES ('mine')"});

  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, "v", std::string(3000, 'v').c_str()));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Other", "v", "1"));
  letGoOfTheStore(dir_ / "elsewhere.db");
  std::string damaged = typesdll_test::readBytes(storeFile());
  ASSERT_GT(damaged.size(), 8192u);
  for (std::size_t i = 4096; i < damaged.size(); ++i) damaged[i] = static_cast<char>(0xA5);
  typesdll_test::writeBytes(storeFile(), damaged);

  for (const auto& file : {foreign, storeFile()}) {
    SCOPED_TRACE(file.string());
    const std::string before = typesdll_test::readBytes(file);
    useStore(file);
    EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "v", "none"), "none");
    EXPECT_FALSE(WriteString(HKEY_CURRENT_USER, kKey, "v", "1"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Other"));
    EXPECT_TRUE(enumerate(HKEY_CURRENT_USER, "", Enumerator::SubKeys).empty());
    letGoOfTheStore(dir_ / "elsewhere.db");
    EXPECT_EQ(typesdll_test::readBytes(file), before);
  }
}

// An empty file where the store belongs (left by a crash before the first write, say) becomes the
// store.
TEST_F(RegistryTest, EmptyFileBecomesTheStore) {
  typesdll_test::writeBytes(storeFile(), "");
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, "v", "1"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "v", "none"), "1");
  EXPECT_EQ(userVersion(storeFile()), 2);
}

// Creating the store file is a save like any other: at a failure the write answers false, and a
// later write makes the store as if nothing had happened.
TEST_F(RegistryTest, CreatingTheStoreFailsWholeOrNotAtAll) {
  typesdll_test::walkIoFaults(
      [&] { useEmptyRegistry(); }, [&] { return WriteString(HKEY_CURRENT_USER, kKey, "v", "1"); },
      [&](const typesdll_test::FaultRun& run) {
        EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "v", "none"), run.saved ? "1" : "none");
        ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, kKey, "w", "2"));
        EXPECT_EQ(ReadString(HKEY_CURRENT_USER, kKey, "w", "none"), "2");
      });
}

// A store of the older folding is refolded in one transaction: when that fails it stays as it was,
// every value readable under its stored name, and the next opening refolds it. Keys and values
// under no key are dropped on the way.
TEST_F(RegistryTest, RefoldingThatFailsLeavesTheOlderStoreWhole) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Old", "p", "P-data"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Old", "r", "R-data"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Old", "e", ""));
  letGoOfTheStore(dir_ / "elsewhere.db");
  runSql(storeFile(),
         {"UPDATE registry_values SET folded_name = X'0049', name = '\xC4\xB1' WHERE name = 'r'",
          "INSERT INTO registry_keys(parent, name, folded_name, folded_path)"
          " VALUES (999, 'Lost', X'004C004F00530054', X'004C004F00530054')",
          "INSERT INTO registry_values(key, name, folded_name, type, data)"
          " VALUES (999, 'lost', X'004C004F00530054', 1, X'')",
          "PRAGMA user_version = 1"});
  const std::string older = typesdll_test::readBytes(storeFile());
  int run = 0;
  typesdll_test::walkIoFaults(
      [&] {
        const auto file = dir_ / ("older-" + std::to_string(++run) + ".db");
        typesdll_test::writeBytes(file, older);
        useStore(file);
      },
      [&] { return ReadString(HKEY_CURRENT_USER, "Old", "\xC4\xB1", "none") == "R-data"; },
      [&](const typesdll_test::FaultRun& result) {
        const auto file = dir_ / ("older-" + std::to_string(run) + ".db");
        letGoOfTheStore(dir_ / "elsewhere.db");
        EXPECT_EQ(userVersion(file), result.saved ? 2 : 1);
        useStore(file);
        EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Old", "\xC4\xB1", "none"), "R-data");
        EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Old", "P", "none"), "P-data");
        EXPECT_EQ(ReadStringOptional(HKEY_CURRENT_USER, "Old", "e").value_or("none"), "");
        EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Old", "I", "none"), "none");
        letGoOfTheStore(dir_ / "elsewhere.db");
        EXPECT_EQ(userVersion(file), 2);
      });
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "older-1.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* lost = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT (SELECT count(*) FROM registry_keys WHERE parent = 999) +"
                               " (SELECT count(*) FROM registry_values WHERE key = 999)",
                               -1, &lost, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(lost), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(lost, 0), 0);
  sqlite3_finalize(lost);
  sqlite3_close(db);
}

}  // namespace
