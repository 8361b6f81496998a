// The registry store shared by several processes at once, and held locked by another one.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/registry_fixture.h"
#include "files/registry_writer.h"
#include "types/files/registry.h"

namespace {

using namespace TypesDll::Registry;
using typesdll_test::kSharedLength;
using typesdll_test::RegistryTest;
using typesdll_test::runWriter;

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothingAndSeeNoTornValue) {
  // The parent uses the store first, so the children also prove that an inherited connection is
  // not reused after fork.
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Shared", "common", std::string(kSharedLength, 'p').c_str()));
  std::vector<pid_t> children;
  for (const char letter : {'a', 'b'}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) ::_exit(runWriter(letter));
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  typesdll_test::expectEveryWriteLanded({'a', 'b'});
}

TEST_F(RegistryTest, StoreLockedByAnotherWriterFailsWritesButStillReads) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Locked", "v", "before"));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(storeFile().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(WriteString(HKEY_CURRENT_USER, "Locked", "v", "during"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Locked", "v"), "before");
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(WriteString(HKEY_CURRENT_USER, "Locked", "v", "after"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Locked", "v"), "after");
}

}  // namespace
