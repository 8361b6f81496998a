// The library's own UTF-8 reading of 8-bit path texts, which stands in for the system converter on
// POSIX: a text that passes the UTF-8 test but is not well-formed still names one file.
#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"
#include "types/files/path.h"

namespace {

using typesdll_test::TempDir;

// Each maximal subpart of an ill-formed sequence becomes one U+FFFD in the name, after which the
// well-formed rest of the text is read as it stands.
TEST(UnicodePaths, IllFormedUtf8InAPathReadsAsReplacementCharacters) {
  const std::string replacement = "\xEF\xBF\xBD";
  struct Case {
    const char* what;
    std::string name;      // as the caller writes it
    std::string fileName;  // the file it names
  };
  const Case cases[] = {
      {"overlong slash", "a\xC0\xAF", "a" + replacement + replacement},
      {"overlong three-byte form, then a letter", "\xE0\x80\xAF" "b",
       replacement + replacement + replacement + "b"},
      {"encoded surrogate after a valid sequence", "\xC3\xA9\xED\xA0\x80",
       "\xC3\xA9" + replacement + replacement + replacement},
  };
  for (const Case& c : cases) {
    TempDir dir;
    typesdll_test::writeBytes(dir / c.fileName, "x");
    EXPECT_TRUE(TypesDll::File::is_exists((dir.path() / c.name).string())) << c.what;
  }
}

}  // namespace
