// The SQLite file under the registry functions on POSIX: created on first write, one registry per
// file, and failure values (never a crash, never a changed file) when the file is damaged, foreign
// or cannot be created.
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

}  // namespace
