/*
 * Tests the reading and applying of classification translation files: readTranslations turns text
 * into code-to-description pairs, translationPath names the file for a language, and
 * applyTranslations or applyTranslationFile copy those pairs onto a loaded File's entries.
 */
#include "types/classification/translation_file.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "classification/classification_fixture.h"
#include "files/test_paths.h"
#include "support/temp_dir.h"

namespace {

using namespace TypesDll::ItemClassification::Database;
using typesdll_test::pathText;
using typesdll_test::TempDir;
using typesdll_test::writeBytes;

// Lines without a tab, such as "no tab here", give no pair, while an empty code or an empty
// description still forms one.
TEST(ClassificationTranslation, PairsFollowTheLineRules) {
  const std::string text =
      "21\tW\xC3\xA4nde\r\n"   // CR before LF is not part of the line
      "22\tDecken\tmit Tab\n"  // only the first tab splits
      "no tab here\n"
      "21\tsecond pair\n"  // the first pair wins
      "\tempty code\n"
      "23\t\n"
      "24\tlast\r";  // no line feed: the carriage return stays
  const std::map<std::string, std::string> expected = {
      {"21", "W\xC3\xA4nde"}, {"22", "Decken\tmit Tab"}, {"", "empty code"}, {"23", ""},
      {"24", "last\r"},
  };
  EXPECT_EQ(readTranslations(text), expected);
  EXPECT_TRUE(readTranslations("").empty());
  // Blank lines, including a CRLF line, give no pairs, just as empty text does.
  EXPECT_TRUE(readTranslations("\n\n\r\n").empty());
}

// Only a dot in the file name counts as an extension: the dot in the folder "d.b" is ignored, so
// the language is appended instead of replacing anything.
TEST(ClassificationTranslation, PathReplacesTheExtensionByTheLanguage) {
  EXPECT_EQ(translationPath("C:\\db\\list.xml", "de"), "C:\\db\\list.de");
  EXPECT_EQ(translationPath("C:\\d.b\\list", "fr"), "C:\\d.b\\list.fr");
}

// Only entry descriptions change: codes stay, and the "Code" and "" keys touch neither the header
// description nor the root.
TEST(ClassificationTranslation, ItemsWithAPairTakeItsDescription) {
  File file;
  ASSERT_TRUE(file.load(pathText(typesdll_test::exampleFile("building_elements.xml"))));
  applyTranslations(file,
                    {{"21", "W"}, {"32.2.2", "Dach"}, {"Code", "header stays"}, {"", "root"}});
  EXPECT_EQ(file.rules[0].findEntry("21").description, "W");
  EXPECT_EQ(file.rules[0].findEntry("21").code, "21");
  EXPECT_EQ(file.rules[1].findEntry("32.2.2").description, "Dach");
  EXPECT_EQ(file.rules[0].findEntry("21.1").description, "External walls");
  EXPECT_EQ(file.rules[0].data.headerDescription, "Element");
  EXPECT_EQ(file.rules[0].data.root.description, "");

  // The xml file's contents are never read here, only its path, which gives the language file's
  // name, for example "db.xml" with "it" gives "db.it".
  TempDir dir;
  writeBytes(dir / "db.xml", "");
  writeBytes(dir / "db.it", "21\tMuri\n");
  applyTranslationFile(file, pathText(dir, "db.xml"), "it");
  EXPECT_EQ(file.rules[0].findEntry("21").description, "Muri");
  applyTranslationFile(file, pathText(dir, "db.xml"), "xx");  // no such file: nothing changes
  EXPECT_EQ(file.rules[0].findEntry("21").description, "Muri");
  writeBytes(dir / "db.fr", "21 without a tab\n");  // a file without pairs: nothing changes
  applyTranslationFile(file, pathText(dir, "db.xml"), "fr");
  EXPECT_EQ(file.rules[0].findEntry("21").description, "Muri");
}

}  // namespace
