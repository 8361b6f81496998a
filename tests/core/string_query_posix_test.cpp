// Memory of the character-class tests, read from the process's resident size.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <unistd.h>

#include "types/core/string_query.h"

namespace {

long long residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * ::sysconf(_SC_PAGESIZE);
}

// A long-running host asks about ever new texts: the remembered answers must not grow with them.
TEST(StringQuery, RememberedAnswersStayBounded) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine";
#endif
  const long long before = residentBytes();
  std::string text(200, 'a');
  for (int i = 0; i < 100000; ++i) {
    const std::string number = std::to_string(i);
    text.replace(0, number.size(), number);
    ASSERT_TRUE(TypesDll::String::isContainsNationalAndRegularCharactersOnly(text));
    ASSERT_FALSE(TypesDll::String::isContainsRegularCharactersOnly(text + "~"));
  }
  // Unbounded, the answers for these 200 000 texts took some 200 MB.
  EXPECT_LT(residentBytes() - before, 64ll << 20);
}

}  // namespace
