/*
 * Tests the classification list shared by the whole process. getClassifications gathers the
 * databases of the common and user folders and keeps them until clearAllClassificationDatabases
 * drops them. getRelClassificationReferenceByCode searches those databases for an item code. SetUp
 * empties both folders, drops the list and resets the language, and TearDown drops the list again,
 * so each test sees only the files it writes. The language passed to TypesDll::initialize decides
 * whether a translation file beside a database replaces its item descriptions.
 */
#include "types/classification/classification_list.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "classification/classification_fixture.h"
#include "classification/program_folders.h"
#include "support/temp_dir.h"
#include "types/core/context.h"
#include "types/files/folders.h"

namespace {

using namespace TypesDll::ItemClassification;
using typesdll_test::ClassificationFolders;
using typesdll_test::exampleFile;
using typesdll_test::readBytes;
using typesdll_test::writeBytes;

// Reinitializes the library with fixed product arguments and the given language; an empty language
// loads no translation, as the translation test shows.
void useLanguage(const std::string& language) {
  TypesDll::initialize(TypesDll::Functions(TypesDll::Product{}, 2025, 49, 1, language, nullptr,
                                           nullptr, nullptr, nullptr));
}

// A database with one group whose only item has the code.
std::string database(const std::string& name, const std::string& code,
                     const std::string& description) {
  // Every group text carries the database name ("rel a", "loc a"), so a lookup result shows which
  // file it came from. The date Day 1, Month 2, Year 2003 prints as "2003;2;1" inside the
  // reference text checked below.
  return "<Classification Name='" + name + "'><Group><RelAssociatesClassificationName>rel " + name +
         "</RelAssociatesClassificationName><ClassificationReferenceLocation>loc " + name +
         "</ClassificationReferenceLocation><ClassificationSource>src</ClassificationSource>"
         "<ClassificationName>cn</ClassificationName><ClassificationEdition>ed"
         "</ClassificationEdition><ClassificationDate Day='1' Month='2' Year='2003'/>"
         "<Name>g</Name><Description>d</Description><DataSet><ListOfNodes><Node Code='" +
         code + "' Description='" + description +
         "'/></ListOfNodes></DataSet></Group>"
         "</Classification>";
}

class ClassificationList : public ::testing::Test {
protected:
  // Files are removed before the list is dropped, so the next getClassifications reads only what
  // this test writes; the language goes back to "" because an earlier test may have set "de".
  void SetUp() override {
    folders_.clear();
    clearAllClassificationDatabases();
    useLanguage("");
  }
  void TearDown() override { clearAllClassificationDatabases(); }

  // The folders are a shared singleton, so every test in this file writes into the same user and
  // common folders.
  const ClassificationFolders& folders_ = ClassificationFolders::instance();
};

// Only the two same.xml files and upper.XML load: the .txt file is skipped, broken.xml is
// malformed, nogroups.xml has no groups, folder.xml is a directory and sub/deeper.xml lies below
// the searched folder; the extension matches regardless of case.
TEST_F(ClassificationList, ListsTheXmlFilesOfBothFoldersCommonFirst) {
  writeBytes(folders_.user / "same.xml", database("user", "U1", "user item"));
  writeBytes(folders_.common / "same.xml", database("common", "C1", "common item"));
  writeBytes(folders_.common / "upper.XML", database("upper", "X1", "x"));
  writeBytes(folders_.common / "notes.txt", database("text", "T1", "t"));
  writeBytes(folders_.common / "broken.xml", "<Classification>");
  writeBytes(folders_.common / "nogroups.xml", "<Classification Name='empty'/>");
  std::filesystem::create_directories(folders_.common / "folder.xml");
  std::filesystem::create_directories(folders_.common / "sub");
  writeBytes(folders_.common / "sub" / "deeper.xml", database("deeper", "D1", "d"));

  const std::vector<Database::File>& list = getClassifications();
  std::vector<std::string> names;
  for (const auto& file : list) names.push_back(file.name);
  ASSERT_EQ(names.size(), 3u);
  // The user database comes last because the common folder is listed first; the common names are
  // sorted, since the test does not fix their order within the folder.
  EXPECT_EQ(names.back(), "user");
  std::sort(names.begin(), names.end() - 1);
  EXPECT_EQ(names, (std::vector<std::string>{"common", "upper", "user"}));
  EXPECT_EQ(&getClassifications(), &list);  // loaded once

  // A new file shows only after the list is dropped.
  writeBytes(folders_.user / "later.xml", database("later", "L1", "l"));
  // The kept list does not see the new file until it is dropped; after that it reloads with four
  // databases.
  EXPECT_EQ(getClassifications().size(), 3u);
  clearAllClassificationDatabases();
  EXPECT_EQ(getClassifications().size(), 4u);
}

// Code 21 is in a.xml (common) and b.xml (user); the common database is searched first, so its
// reference wins.
TEST_F(ClassificationList, LookupGivesTheFullReferenceOfTheFirstDatabaseHoldingTheCode) {
  writeBytes(folders_.common / "a.xml", database("a", "21", "Walls"));
  writeBytes(folders_.user / "b.xml", database("b", "21", "Other walls"));
  writeBytes(folders_.user / "c.xml", database("c", "22", "Floors"));

  RelClassificationReference rel;
  // Two overloads take the result: RelClassificationReference also gets the group's
  // RelAssociatesClassificationName, while ClassificationReference (below) gets only the
  // reference.
  ASSERT_TRUE(getRelClassificationReferenceByCode("21", rel));
  EXPECT_EQ(rel.relAssociatesClassificationName, "rel a");
  EXPECT_EQ(rel.reference.location, "loc a");
  EXPECT_EQ(rel.reference.code, "21");
  EXPECT_EQ(rel.reference.name, "Walls");
  EXPECT_EQ(rel.reference.classification.toString(), "srced2003;2;1cn");

  ClassificationReference plain;
  ASSERT_TRUE(getRelClassificationReferenceByCode("22", plain));
  EXPECT_EQ(plain.location, "loc c");
  EXPECT_EQ(plain.name, "Floors");

  ClassificationReference untouched;
  untouched.code = "keep";
  // "2" is only a prefix of "21", so the match is exact: the lookup returns false and leaves its
  // output as it was.
  EXPECT_FALSE(getRelClassificationReferenceByCode("2", untouched));
  EXPECT_EQ(untouched.code, "keep");
  RelClassificationReference relUntouched;
  relUntouched.relAssociatesClassificationName = "keep";
  EXPECT_FALSE(getRelClassificationReferenceByCode("23", relUntouched));
  EXPECT_EQ(relUntouched.relAssociatesClassificationName, "keep");
}

TEST_F(ClassificationList, TranslationFileOfTheLanguageReplacesDescriptions) {
  const std::string example = readBytes(exampleFile("building_elements.xml"));
  writeBytes(folders_.common / "building_elements.xml", example);
  writeBytes(folders_.common / "building_elements.de",
             readBytes(exampleFile("building_elements.de")));

  ClassificationReference reference;
  ASSERT_TRUE(getRelClassificationReferenceByCode("21.1", reference));
  EXPECT_EQ(reference.name, "External walls");  // no language, no translation

  // Changing the language alone is not enough; the kept list holds the descriptions it was read
  // with until it is dropped.
  useLanguage("de");
  clearAllClassificationDatabases();
  ASSERT_TRUE(getRelClassificationReferenceByCode("21.1", reference));
  EXPECT_EQ(reference.code, "21.1");
  // The expected German description is given as UTF-8 byte escapes.
  EXPECT_EQ(reference.name,
            "Au\xC3\x9F"
            "enw\xC3\xA4nde");
  // There is a single database in the folders, so at(0) is the translated building_elements file.
  Database::File& file = getClassifications().at(0);
  EXPECT_EQ(file.rules[1].findEntry("32.2.2").description, "Dachfenster");
  // The translation replaces item descriptions only; the group name stays as written in the XML.
  EXPECT_EQ(file.rules[0].name, "Structure");  // groups keep their own texts
}

}  // namespace
