// The system registry written by several processes at once: the test program starts itself twice
// as writers that share the parent's scratch registry.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "files/registry_fixture.h"
#include "files/registry_writer.h"
#include "support/child_test.h"
#include "support/scratch_registry.h"
#include "types/core/convert.h"
#include "types/files/registry.h"

namespace {

using namespace TypesDll::Registry;
using typesdll_test::ChildTest;
using typesdll_test::kSharedLength;
using typesdll_test::RegistryTest;

// The parent hands its scratch key to each writer through this variable, in UTF-8, so the child
// can remap its roots onto the same registry.
constexpr const char* kSharedVariable = "TYPESDLL_TEST_SHARED_REGISTRY";
// Holds the writer's letter; a child run without both variables set skips itself, so an ordinary
// test run passes over the child test.
constexpr const char* kWriterVariable = "TYPESDLL_TEST_REGISTRY_WRITER";

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothingAndSeeNoTornValue) {
  ASSERT_TRUE(
      WriteString(HKEY_CURRENT_USER, "Shared", "common", std::string(kSharedLength, 'p').c_str()));
  // scratchPath is UTF-16, while environment values travel as UTF-8; the child converts it back
  // before adopting the key.
  const std::string shared = TypesDll::Convert::UTF16ToUTF8(scratchPath());
  // Both children are started before either is waited on, so their writes can overlap.
  ChildTest a("RegistryWriterChild.*", {{kSharedVariable, shared}, {kWriterVariable, "a"}});
  ChildTest b("RegistryWriterChild.*", {{kSharedVariable, shared}, {kWriterVariable, "b"}});
  EXPECT_EQ(a.wait(), 0);
  EXPECT_EQ(b.wait(), 0);
  typesdll_test::expectEveryWriteLanded({'a', 'b'});
}

TEST(RegistryWriterChild, WritesItsValuesIntoTheParentsRegistry) {
  const char* shared = std::getenv(kSharedVariable);
  const char* letter = std::getenv(kWriterVariable);
  if (shared == nullptr || letter == nullptr) {
    GTEST_SKIP() << "runs only as a writer of TwoProcessesWritingAtOnceLoseNothingAndSeeNoTornValue";
  }
  // Adopting the parent's key, rather than making a fresh one, is what lets this child's writes
  // land where the parent checks them.
  typesdll_test::ScratchRegistry adopted(TypesDll::Convert::UTF8ToUTF16(shared));
  EXPECT_EQ(typesdll_test::runWriter(letter[0]), 0);
}

}  // namespace
