/*
 * Tests Database::File, which reads a classification database XML into rules, one per Group, and
 * writes it back. Each rule holds a reference, class names and an item tree. Loading fills a
 * LoadReport with the kind of stop, the 1-based group number, the element or attribute involved,
 * the line of malformed XML, and a message that is empty exactly when the load completed. The
 * tests cover the exact writer output, byte-identical round trips, the kMaxNesting limit on
 * reading and writing, and saves that change nothing when they fail. Each test runs in its own
 * TempDir.
 */
#include "types/classification/database_file.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "classification/classification_fixture.h"
#include "files/test_paths.h"
#include "support/temp_dir.h"

namespace {

using namespace TypesDll::ItemClassification;
using Database::DataEntry;
using Database::File;
using Database::LoadReport;
using Database::Rule;
using Stop = LoadReport::Stop;
using typesdll_test::exampleFile;
using typesdll_test::modelText;
using typesdll_test::pathText;
using typesdll_test::readBytes;
using typesdll_test::TempDir;
using typesdll_test::writeBytes;

// The declaration the writer puts first; load tests prepend it so their texts look like saved
// files.
const std::string kHeader = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// A group with every required element; `extra` goes before the closing tag.
std::string group(const std::string& name, const std::string& extra = "",
                  const std::string& omit = "") {
  // The group holds only the required texts, with no ClassificationDate, Type or DataSet; a test
  // adds those through `extra`, and `omit` leaves out one element by name to make it missing.
  std::string out = "<Group>";
  const std::pair<const char*, std::string> texts[] = {
      {"RelAssociatesClassificationName", "rel"},
      {"ClassificationReferenceLocation", "loc"},
      {"ClassificationSource", "src"},
      {"ClassificationName", "cname"},
      {"ClassificationEdition", "ed"},
      {"Name", name},
      {"Description", "desc"},
  };
  for (const auto& [element, text] : texts) {
    if (omit != element) out += std::string("<") + element + ">" + text + "</" + element + ">";
  }
  return out + extra + "</Group>";
}

class ClassificationFile : public ::testing::Test {
protected:
  // Loads the XML text from a file.
  bool load(const std::string& xml, File& file, LoadReport& report) {
    // Every call overwrites the same db.xml, so the case loops below reuse one file.
    writeBytes(dir_ / "db.xml", xml);
    return file.load(pathText(dir_, "db.xml"), report);
  }

  // Lists the whole temporary folder, so save tests can check that no temporary or partial file is
  // left behind.
  std::vector<std::string> namesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  TempDir dir_;
};

// The loaded example keeps the group-level reference code and name empty; findEntry then fills
// `rule` with the group that holds the code and throws runtime_error when no group has it.
TEST_F(ClassificationFile, ExampleLoadsWithEveryField) {
  File file;
  LoadReport report;
  ASSERT_TRUE(file.load(pathText(exampleFile("building_elements.xml")), report));
  EXPECT_TRUE(report.complete()) << report.message;
  EXPECT_EQ(file.name, "Building elements (example)");
  ASSERT_EQ(file.rules.size(), 2u);
  const Rule& structure = file.rules[0];
  EXPECT_EQ(structure.name, "Structure");
  EXPECT_EQ(structure.description, "Load-bearing and enclosing elements");
  EXPECT_EQ(structure.relAssociatesClassificationName, "Building element classification");
  EXPECT_EQ(structure.reference.location, "https://example.org/building-elements/2021");
  EXPECT_EQ(structure.reference.classification.source, "Example Building Register");
  EXPECT_EQ(structure.reference.classification.name, "Building elements");
  EXPECT_EQ(structure.reference.classification.edition, "2021");
  EXPECT_EQ(structure.reference.classification.date.toString(), "2021;3;7");
  EXPECT_TRUE(structure.reference.code.empty());
  EXPECT_TRUE(structure.reference.name.empty());
  EXPECT_EQ(structure.classNames, (std::vector<std::string>{"Wall", "Slab", "Column"}));
  EXPECT_EQ(structure.data.headerCode, "Code");
  EXPECT_EQ(structure.data.headerDescription, "Element");
  EXPECT_EQ(structure.data.root.children.size(), 3u);
  EXPECT_EQ(typesdll_test::itemText(structure.data.root.children[2]),
            "23=Columns(23.1=Concrete columns,)");

  Rule* rule = nullptr;
  EXPECT_EQ(file.findEntry("32.2.1", rule).description, "Casement windows");
  EXPECT_EQ(rule, &file.rules[1]);
  EXPECT_EQ(file.findEntry("21.1.2", rule).description, "Non-load-bearing external walls");
  EXPECT_EQ(rule, &file.rules[0]);
  EXPECT_EQ(file.rules[0].findEntry("22.1").description, "Floor slabs");
  EXPECT_THROW(file.findEntry("99", rule), std::runtime_error);
  EXPECT_THROW(file.rules[0].findEntry("31"), std::runtime_error);
}

// The example file is in the writer's own layout, so saving it reproduces it byte for byte and
// reloading gives the same model.
TEST_F(ClassificationFile, SavingTheExampleGivesItsBytesAgain) {
  File file;
  ASSERT_TRUE(file.load(pathText(exampleFile("building_elements.xml"))));
  ASSERT_TRUE(file.save(pathText(dir_, "copy.xml")));
  EXPECT_EQ(readBytes(dir_ / "copy.xml"), readBytes(exampleFile("building_elements.xml")));
  File again;
  ASSERT_TRUE(again.load(pathText(dir_, "copy.xml")));
  EXPECT_EQ(modelText(again), modelText(file));
}

// Every element is written even when empty, as a self-closing tag. The date always comes as Day,
// Month, Year, and &, <, " and ' are escaped. The two-blank description comes out as "&#32; ": its
// first blank as a character reference, the second as it is.
TEST_F(ClassificationFile, WriterEmitsEveryElementInItsOrder) {
  File file;
  file.name = "N";
  Rule& rule = file.rules.emplace_back();
  rule.name = "a<b";
  rule.description = "  ";
  rule.relAssociatesClassificationName = "R&D";
  rule.data.root.children.emplace_back("1", "x\"y'z");
  rule.data.root.children[0].children.emplace_back("1.1", "");
  // The second rule sets only a year, so it gives the all-empty group below with Year="2020".
  file.rules.emplace_back().reference.classification.date.year = 2020;
  ASSERT_TRUE(file.save(pathText(dir_, "out.xml")));
  const std::string emptyGroup =
      "\t<Group>\n"
      "\t\t<RelAssociatesClassificationName/>\n"
      "\t\t<ClassificationReferenceLocation/>\n"
      "\t\t<ClassificationSource/>\n"
      "\t\t<ClassificationName/>\n"
      "\t\t<ClassificationEdition/>\n"
      "\t\t<ClassificationDate Day=\"0\" Month=\"0\" Year=\"2020\"/>\n"
      "\t\t<Name/>\n"
      "\t\t<Description/>\n"
      "\t\t<Type/>\n"
      "\t\t<DataSet>\n"
      "\t\t\t<HeaderName Code=\"\" Description=\"\"/>\n"
      "\t\t\t<ListOfNodes/>\n"
      "\t\t</DataSet>\n"
      "\t</Group>\n";
  EXPECT_EQ(readBytes(dir_ / "out.xml"),
            kHeader +
                "<Classification Name=\"N\">\n"
                "\t<Group>\n"
                "\t\t<RelAssociatesClassificationName>R&amp;D</RelAssociatesClassificationName>\n"
                "\t\t<ClassificationReferenceLocation/>\n"
                "\t\t<ClassificationSource/>\n"
                "\t\t<ClassificationName/>\n"
                "\t\t<ClassificationEdition/>\n"
                "\t\t<ClassificationDate Day=\"0\" Month=\"0\" Year=\"0\"/>\n"
                "\t\t<Name>a&lt;b</Name>\n"
                "\t\t<Description>&#32; </Description>\n"
                "\t\t<Type/>\n"
                "\t\t<DataSet>\n"
                "\t\t\t<HeaderName Code=\"\" Description=\"\"/>\n"
                "\t\t\t<ListOfNodes>\n"
                "\t\t\t\t<Node Code=\"1\" Description=\"x&quot;y&apos;z\">\n"
                "\t\t\t\t\t<Node Code=\"1.1\" Description=\"\"/>\n"
                "\t\t\t\t</Node>\n"
                "\t\t\t</ListOfNodes>\n"
                "\t\t</DataSet>\n"
                "\t</Group>\n" +
                emptyGroup + "</Classification>\n");
}

// The texts carry leading and trailing blanks, line breaks, CR LF, "]]>", an empty class name, a
// negative day and a literal "&#32;". A save, load and save cycle must keep the model and give
// identical bytes.
TEST_F(ClassificationFile, TextsSurviveSavingAndLoadingUnchanged) {
  File file;
  file.name = " \xC3\x9C <&> ";
  Rule& rule = file.rules.emplace_back();
  rule.name = "  padded  ";
  rule.description = "line\nbreak\ttab\r\n";
  rule.classNames = {"", "Wall", " "};
  rule.reference.location = "]]>";
  rule.reference.classification.date.day = -1;
  rule.data.headerCode = "\t";
  rule.data.root.children.emplace_back(" 1 ", "two\nlines");
  rule.data.root.children[0].children.emplace_back("&#32;", "   ");
  ASSERT_TRUE(file.save(pathText(dir_, "a.xml")));
  File loaded;
  LoadReport report;
  ASSERT_TRUE(loaded.load(pathText(dir_, "a.xml"), report)) << report.message;
  EXPECT_EQ(modelText(loaded), modelText(file));
  ASSERT_TRUE(loaded.save(pathText(dir_, "b.xml")));
  EXPECT_EQ(readBytes(dir_ / "b.xml"), readBytes(dir_ / "a.xml"));
}

// Loading keeps texts exactly, skips comments and unknown elements, and gives an empty name when
// the Name attribute is absent. A repeated date or header overrides the earlier one, with ' 4 '
// and '+5' read as numbers, giving 6;5;4. Type elements add class names in order, items from each
// DataSet are appended to one tree, and the empty last DataSet changes nothing.
TEST_F(ClassificationFile, LoadTakesTextsAsTheyStandAndAppliesRepeatedElements) {
  File file;
  LoadReport report;
  const std::string xml =
      kHeader + "<Classification><!-- note --><Other/>" +
      group("  spaced\t",
            "<ClassificationDate Day='1' Month='2' Year='3'/>"
            "<ClassificationDate Day=' 4 ' Month='+5' Year='6'/>"
            "<Type><ClassName>A</ClassName><Other>x</Other></Type><Type><ClassName>B</ClassName></"
            "Type>"
            "<DataSet><HeaderName Code='h1' Description='d1'/><ListOfNodes>"
            "<Node Code='1'><Node Description='no code'/></Node></ListOfNodes></DataSet>"
            "<DataSet><HeaderName Code='h2' Description='d2'/><ListOfNodes>"
            "<Node Code='2' Description='two'/></ListOfNodes></DataSet>"
            "<DataSet/>") +
      "</Classification>";
  ASSERT_TRUE(load(xml, file, report)) << report.message;
  EXPECT_TRUE(report.complete());
  EXPECT_EQ(file.name, "");
  ASSERT_EQ(file.rules.size(), 1u);
  const Rule& rule = file.rules[0];
  EXPECT_EQ(rule.name, "  spaced\t");
  EXPECT_EQ(rule.reference.classification.date.toString(), "6;5;4");
  EXPECT_EQ(rule.classNames, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(rule.data.headerCode, "h2");
  EXPECT_EQ(rule.data.headerDescription, "d2");
  // The root prints "=" with its empty code and description; item 1 holds a child with no code, so
  // the child prints "=no code".
  EXPECT_EQ(typesdll_test::itemText(rule.data.root), "=(1=(=no code,),2=two,)");
}

TEST_F(ClassificationFile, LoadStopsAtTheFirstError) {
  // group is 1-based and 0 when no group is at fault; element names the missing element, or the
  // date or header attribute that failed.
  struct Case {
    const char* what;
    std::string xml;
    bool result;
    std::size_t rules;
    Stop stop;
    std::size_t group;
    std::string element;
  };
  const std::string date = "<ClassificationDate Day='1' Month='2' Year='2020'/>";
  // Groups read before the failing one are kept, and load returns true if there is at least one: a
  // bad second group gives true with 1 rule, a bad first group gives false with none. A file with
  // no groups returns false with Stop::None.
  const Case cases[] = {
      {"complete", "<Classification Name='n'>" + group("a") + group("b") + "</Classification>",
       true, 2, Stop::None, 0, ""},
      {"no groups", "<Classification Name='n'/>", false, 0, Stop::None, 0, ""},
      {"no Classification", "<Other>" + group("a") + "</Other>", false, 0, Stop::NoClassification,
       0, ""},
      {"second group lacks Description",
       "<Classification>" + group("a") + group("b", "", "Description") + group("c") +
           "</Classification>",
       true, 1, Stop::MissingElement, 2, "Description"},
      {"first group lacks its source",
       "<Classification>" + group("a", "", "ClassificationSource") + group("b") +
           "</Classification>",
       false, 0, Stop::MissingElement, 1, "ClassificationSource"},
      {"date without Month",
       "<Classification>" + group("a", date) +
           group("b", "<ClassificationDate Day='1' Year='2'/>") + "</Classification>",
       true, 1, Stop::BadDate, 2, "Month"},
      {"date not an integer",
       "<Classification>" + group("a", "<ClassificationDate Day='1x' Month='1' Year='2'/>") +
           "</Classification>",
       false, 0, Stop::BadDate, 1, "Day"},
      {"date beyond int",
       "<Classification>" +
           group("a", "<ClassificationDate Day='1' Month='1' Year='99999999999'/>") +
           "</Classification>",
       false, 0, Stop::BadDate, 1, "Year"},
      {"header without Description",
       "<Classification>" + group("a", "<DataSet><HeaderName Code='c'/></DataSet>") +
           "</Classification>",
       false, 0, Stop::MissingHeaderAttribute, 1, "Description"},
      {"malformed", "<Classification>\n<Group>\n</Classification", false, 0, Stop::MalformedXml, 0,
       ""},
  };
  for (const Case& c : cases) {
    File file;
    file.name = "old";
    LoadReport report;
    EXPECT_EQ(load(kHeader + c.xml, file, report), c.result) << c.what;
    EXPECT_EQ(file.rules.size(), c.rules) << c.what;
    EXPECT_EQ(report.stop, c.stop) << c.what << ": " << report.message;
    EXPECT_EQ(report.group, c.group) << c.what;
    EXPECT_EQ(report.element, c.element) << c.what;
    // The message is empty exactly when the report says the load completed.
    EXPECT_EQ(report.complete(), report.message.empty()) << c.what;
  }
}

// Lines count from 1; the broken "</Name =" is on the third line.
TEST_F(ClassificationFile, MalformedXmlNamesItsLine) {
  File file;
  LoadReport report;
  EXPECT_FALSE(
      load("<Classification>\n<Group>\n<Name>x</Name =\n</Group></Classification>", file, report));
  EXPECT_EQ(report.stop, Stop::MalformedXml);
  EXPECT_EQ(report.line, 3);
  EXPECT_NE(report.message.find("line 3"), std::string::npos) << report.message;
}

// Even when the file cannot be read, load first empties the model, so the old name and rule are
// gone.
TEST_F(ClassificationFile, MissingFileLoadsNothing) {
  File file;
  file.name = "old";
  file.rules.emplace_back();
  LoadReport report;
  EXPECT_FALSE(file.load(pathText(dir_, "missing.xml"), report));
  EXPECT_EQ(report.stop, Stop::CannotRead);
  EXPECT_TRUE(file.empty());
  EXPECT_TRUE(file.name.empty());
}

// group() ends in "</Group>"; that tag is cut off so the Node chain goes inside the group's
// DataSet, and it is closed again at the end.
std::string nested(std::size_t itemDepth) {
  std::string xml = "<Classification>" + group("deep", "<DataSet><ListOfNodes>");
  xml.erase(xml.size() - std::string("</Group>").size());
  for (std::size_t i = 0; i < itemDepth; ++i) xml += "<Node Code='" + std::to_string(i) + "'>";
  for (std::size_t i = 0; i < itemDepth; ++i) xml += "</Node>";
  return xml + "</ListOfNodes></DataSet></Group></Classification>";
}

// Classification, Group, DataSet and ListOfNodes lie above the items.
TEST_F(ClassificationFile, NestingUpToTheLimitLoadsAndDeeperFailsCleanly) {
  // Classification, Group, DataSet and ListOfNodes take four of the kMaxNesting levels, so items
  // may nest kMaxNesting - 4 deep.
  const std::size_t deepestItems = File::kMaxNesting - 4;
  File file;
  LoadReport report;
  ASSERT_TRUE(load(nested(deepestItems), file, report)) << report.message;
  Rule* rule = nullptr;
  EXPECT_EQ(file.findEntry(std::to_string(deepestItems - 1), rule).code,
            std::to_string(deepestItems - 1));
  // A tree at the limit saves and reads back.
  ASSERT_TRUE(file.save(pathText(dir_, "deep.xml")));
  File again;
  ASSERT_TRUE(again.load(pathText(dir_, "deep.xml")));

  // One level more stops with TooDeep and empties the model that had loaded on the previous call.
  EXPECT_FALSE(load(nested(deepestItems + 1), file, report));
  EXPECT_EQ(report.stop, Stop::TooDeep);
  EXPECT_TRUE(file.empty());
  // Tags inside comments, CDATA, processing instructions, a DOCTYPE and attribute values do not
  // nest; real ones among them do.
  const std::string decoys =
      "<!-- <a> --><![CDATA[<b>]]><?pi <c>?><!DOCTYPE d [<!ELEMENT e>]><y a='<z>' b=\"/>\"/>";
  std::string flat = "<Classification>" + group("a");
  std::string hostile = "<Classification>";
  // flat repeats the decoys 20000 times at one level and loads. hostile adds an <x> whose '>' and
  // "/>" lie inside quotes, so each stays open; 20000 levels exceed the limit, and TooDeep is
  // reported before the unclosed end is reached.
  for (int i = 0; i < 20000; ++i) {
    flat += decoys;
    hostile += decoys + "<x a='>' b=\"/>\">";
  }
  EXPECT_TRUE(load(flat + "</Classification>", file, report)) << report.message;
  EXPECT_FALSE(load(hostile, file, report));
  EXPECT_EQ(report.stop, Stop::TooDeep);
}

// Nesting is measured as the reader reads: past whatever the reader passes over, and only up to
// where the reader stops with an error. Each text here ends in elements nested too deep.
TEST_F(ClassificationFile, NestingIsCountedOnlyAsFarAsTheReaderReads) {
  std::string deep;
  // kMaxNesting + 1 open <x> tags after <r>: too deep however the prefix is counted.
  for (std::size_t i = 0; i <= File::kMaxNesting; ++i) deep += "<x>";
  struct Case {
    const char* what;
    std::string prefix;
    Stop stop;
  };
  // A prefix the reader passes over lets it reach the deep part and report TooDeep; a malformed
  // prefix stops it first with MalformedXml. "<!DOCTYPE r" runs to the next '>' in the deep part,
  // and reading goes on from there.
  const Case cases[] = {
      {"blanks of every kind in a tag", "<a\tb='1'\r\n/>", Stop::TooDeep},
      {"other declaration", "<!ELEMENT e>", Stop::TooDeep},
      {"DOCTYPE without a blank after it", "<!DOCTYPEx>", Stop::TooDeep},
      {"nested brackets in a DOCTYPE", "<!DOCTYPE r [ [<x>] ]>", Stop::TooDeep},
      {"'<' inside an element name", "<a<b/>", Stop::TooDeep},
      {"unterminated comment", "<!-- c", Stop::MalformedXml},
      {"DOCTYPE that ends at the next '>'", "<!DOCTYPE r", Stop::TooDeep},
      {"unterminated DOCTYPE subset", "<!DOCTYPE r [", Stop::MalformedXml},
      {"tag without a name", "< a/>", Stop::MalformedXml},
      {"attribute without '='", "<a b/>", Stop::MalformedXml},
      {"attribute value without quotes", "<a b=1/>", Stop::MalformedXml},
      {"unterminated attribute value", "<a b='1/>", Stop::MalformedXml},
      {"'<' in an attribute name", "<a x<y='1'/>", Stop::MalformedXml},
      {"'!' for an attribute name", "<a !='1'/>", Stop::MalformedXml},
      {"tag ending in neither '>' nor '/>'", "<a b='1'?>", Stop::MalformedXml},
      {"'/' apart from its '>'", "<a/ >", Stop::MalformedXml},
      {"closing tag before any element", "</a>", Stop::MalformedXml},
      {"closing tag with more than its name", "<a></a b>", Stop::MalformedXml},
      {"zero byte", std::string("<a>\0", 4), Stop::MalformedXml},
  };
  for (const Case& c : cases) {
    File file;
    LoadReport report;
    EXPECT_FALSE(load(c.prefix + "<r>" + deep, file, report)) << c.what;
    EXPECT_EQ(report.stop, c.stop) << c.what << ": " << report.message;
  }
  File file;
  LoadReport report;
  // With nothing after it, the same DOCTYPE never finds its '>' and is malformed.
  EXPECT_FALSE(load("<!DOCTYPE r", file, report));
  EXPECT_EQ(report.stop, Stop::MalformedXml) << report.message;
}

// A path with a zero byte fails to save and creates nothing, not even a file named by the part
// before the zero.
TEST_F(ClassificationFile, APathWithAZeroByteIsNotSavedTo) {
  File file;
  ASSERT_TRUE(file.load(pathText(exampleFile("building_elements.xml"))));
  EXPECT_FALSE(file.save(pathText(dir_, "db.xml") + std::string(1, '\0') + "x"));
  EXPECT_TRUE(namesInFolder().empty());
}

TEST_F(ClassificationFile, TreesTooDeepToReadBackAreNotWritten) {
  File file;
  file.rules.emplace_back();
  DataEntry* at = &file.rules[0].data.root;
  // kMaxNesting - 3 item levels are one more than a load accepts, so the writer refuses the tree
  // rather than write a file it could not read back.
  for (std::size_t i = 0; i < File::kMaxNesting - 3; ++i) {
    at->children.emplace_back(std::to_string(i), "");
    at = &at->children.back();
  }
  EXPECT_FALSE(file.save(pathText(dir_, "deep.xml")));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "deep.xml"));
  EXPECT_TRUE(namesInFolder().empty());
}

// Saving over an existing file replaces it. A model with no rules is written as a self-closing
// Classification, which does not load because it has no groups; only db.xml remains afterwards.
TEST_F(ClassificationFile, SaveReplacesTheOldFileAndLeavesNothingElse) {
  writeBytes(dir_ / "db.xml", "old contents");
  File file;
  file.name = "new";
  ASSERT_TRUE(file.save(pathText(dir_, "db.xml")));
  File loaded;
  EXPECT_FALSE(loaded.load(pathText(dir_, "db.xml")));  // no rules
  EXPECT_NE(readBytes(dir_ / "db.xml").find("<Classification Name=\"new\"/>"), std::string::npos);
  EXPECT_EQ(namesInFolder(), std::vector<std::string>{"db.xml"});
}

TEST_F(ClassificationFile, FailedSaveChangesNothing) {
  File file;
  file.name = "x";
  // The first save fails and leaves the temporary folder empty.
  EXPECT_FALSE(file.save(pathText(dir_, "missing folder\\db.xml")));
  EXPECT_TRUE(namesInFolder().empty());
  // A folder where the file should be cannot be replaced.
  std::filesystem::create_directory(dir_ / "taken.xml");
  writeBytes(dir_ / "taken.xml" / "inside", "kept");
  EXPECT_FALSE(file.save(pathText(dir_, "taken.xml")));
  // The folder and its contents stay untouched, and the save leaves no other entry next to it.
  EXPECT_EQ(readBytes(dir_ / "taken.xml" / "inside"), "kept");
  EXPECT_EQ(namesInFolder(), std::vector<std::string>{"taken.xml"});
}

}  // namespace
