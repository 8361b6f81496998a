/*
 * Checks reading and writing registration-file text against the registry store. ExportRegFile
 * turns a key tree into UTF-16LE bytes with a byte-order mark, ImportRegFile reads such bytes back
 * into the store, and ParseRegFile and FormatRegFile convert between text and RegFileSection lists
 * without a store. Fixture tests switch to an empty store with useEmptyRegistry, so a tree
 * exported from one store can be imported into another and compared through dump. The parser-only
 * tests compare exact sections, or the refusal message with its line number.
 */
#include "types/files/registry_file.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/registry_fixture.h"
#include "types/core/convert.h"
#include "types/core/utf16le.h"
#include "types/files/registry.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::Registry;
using typesdll_test::RegistryTest;

// These are UTF-16LE bytes without a terminator; sz adds the two zero bytes that end a REG_SZ
// value.
std::string utf16(const std::wstring& text) { return Convert::WideToUTF16LE(text); }
std::string sz(const std::wstring& text) { return utf16(text) + std::string(2, '\0'); }

// Every key below the path with its values, as "path|name|type|hex bytes" lines.
void dump(HKEY root, const std::wstring& subKey, std::vector<std::string>& out) {
  std::vector<std::wstring> subKeys;
  std::vector<TypedValue> values;
  ASSERT_TRUE(ListKey(root, subKey, subKeys, values));
  // The key path is recorded before its values, so an empty key still leaves a line.
  out.push_back(Convert::UTF16ToUTF8(subKey));
  for (const TypedValue& value : values) {
    std::string hex;
    // Each byte is written as a decimal number followed by a comma.
    for (const char c : value.data) hex += std::to_string(static_cast<unsigned char>(c)) + ",";
    out.push_back(Convert::UTF16ToUTF8(subKey) + "|" + Convert::UTF16ToUTF8(value.name) + "|" +
                  std::to_string(value.type) + "|" + hex);
  }
  // Subkeys are visited in the order ListKey gives them, so two dumps match only if both stores
  // list keys alike.
  for (const std::wstring& name : subKeys) dump(root, subKey + L"\\" + name, out);
}

TEST_F(RegistryTest, ExportWritesTheRegistrationFileFormat) {
  // Created in name order, so that every registry lists them in this order.
  ASSERT_TRUE(WriteTypedValue(HKEY_CURRENT_USER, L"Software\\Firm", {L"", REG_SZ, sz(L"default")}));
  ASSERT_TRUE(WriteTypedValue(HKEY_CURRENT_USER, L"Software\\Firm", {L"Bin", REG_BINARY, std::string("\x01\xAB", 2)}));
  // The bytes 2A 00 00 80 read little-endian as 0x8000002a, which the dword line shows as eight
  // lower-case hex digits.
  ASSERT_TRUE(WriteTypedValue(HKEY_CURRENT_USER, L"Software\\Firm", {L"Count", REG_DWORD, std::string("\x2A\0\0\x80", 4)}));
  // A quote in a name and a backslash in data are each escaped with a backslash.
  ASSERT_TRUE(WriteTypedValue(HKEY_CURRENT_USER, L"Software\\Firm", {L"Path \"q\"", REG_SZ, sz(L"C:\\Data")}));
  // A QWORD has no text form and is written as hex(b), b being its type number in hex.
  ASSERT_TRUE(WriteTypedValue(HKEY_CURRENT_USER, L"Software\\Firm\\Sub", {L"Big", REG_QWORD, std::string("\x01\0\0\0\0\0\0\0", 8)}));
  std::string bytes;
  ASSERT_TRUE(ExportRegFile(HKEY_CURRENT_USER, L"Software\\Firm", bytes));
  const std::wstring expected =
      L"Windows Registry Editor Version 5.00\r\n"
      L"\r\n"
      L"[HKEY_CURRENT_USER\\Software\\Firm]\r\n"
      L"@=\"default\"\r\n"
      L"\"Bin\"=hex:01,ab\r\n"
      L"\"Count\"=dword:8000002a\r\n"
      L"\"Path \\\"q\\\"\"=\"C:\\\\Data\"\r\n"
      L"\r\n"
      L"[HKEY_CURRENT_USER\\Software\\Firm\\Sub]\r\n"
      L"\"Big\"=hex(b):01,00,00,00,00,00,00,00\r\n"
      L"\r\n";
  // The output is a UTF-16LE byte-order mark followed by the text. Every line ends in CRLF, and
  // each section is followed by a blank line.
  EXPECT_EQ(bytes, "\xFF\xFE" + utf16(expected));
}

TEST_F(RegistryTest, ExportThenImportIntoAnEmptyStoreReproducesTheTree) {
  const std::wstring base = L"Software\\Morvik\\Tessaro.QV2025_SE";
  // The cases cover values with no plain text form: unterminated and odd-length strings, a short
  // dword, an unknown type number and characters outside the Basic Multilingual Plane.
  const std::vector<TypedValue> values{
      {L"", REG_SZ, sz(L"default")},
      {L"quote\"back\\slash%percent", REG_SZ, sz(L"100% \"sure\" C:\\x\\")},
      {L"\u00E4\u00F6\u00FC \u20AC \u65E5\u672C \U0001F600", REG_SZ, sz(L"\u00DF \U0001F600")},
      {L"empty", REG_SZ, sz(L"")},
      {L"lines", REG_SZ, sz(L"one\r\ntwo")},
      {L"unterminated", REG_SZ, utf16(L"abc")},
      {L"odd", REG_SZ, std::string("a\0b", 3)},
      {L"expand", REG_EXPAND_SZ, sz(L"%HOME%\\x")},
      {L"multi", REG_MULTI_SZ, utf16(std::wstring(L"a\0b\0\0", 5))},
      {L"dword", REG_DWORD, std::string("\xFF\xFF\xFF\xFF", 4)},
      {L"short dword", REG_DWORD, std::string("\x01", 1)},
      {L"big endian", REG_DWORD_BIG_ENDIAN, std::string("\0\0\0\x01", 4)},
      {L"qword", REG_QWORD, std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8)},
      {L"none", REG_NONE, ""},
      {L"long binary", REG_BINARY, std::string(200, '\x5A')},
      {L"type 0x12345", 0x12345, "x"},
  };
  for (const TypedValue& value : values) ASSERT_TRUE(WriteTypedValue(HKEY_LOCAL_MACHINE, base, value));
  ASSERT_TRUE(CreateKey(HKEY_LOCAL_MACHINE, base + L"\\Empty Key"));
  // The narrow WriteString with a full subkey path writes into the same tree.
  ASSERT_TRUE(WriteString(HKEY_LOCAL_MACHINE, "Software\\Morvik\\Tessaro.QV2025_SE\\Environment Params",
                          "COMMONAPPDATADIR", "${SYSCOMMONAPPDATADIR}\\Morvik\\Data"));
  ASSERT_TRUE(WriteString(HKEY_LOCAL_MACHINE, "Software\\Morvik\\Tessaro.QV2025_SE\\[brackets]", "v", "1"));

  std::string exported;
  ASSERT_TRUE(ExportRegFile(HKEY_LOCAL_MACHINE, base, exported));
  std::vector<std::string> before;
  dump(HKEY_LOCAL_MACHINE, base, before);

  useEmptyRegistry();
  std::string error;
  ASSERT_TRUE(ImportRegFile(exported, &error)) << error;
  std::vector<std::string> after;
  dump(HKEY_LOCAL_MACHINE, base, after);
  // The tree after import must dump exactly as before, and a second export must equal the first,
  // so exporting what was imported changes nothing.
  EXPECT_EQ(after, before);
  std::string again;
  ASSERT_TRUE(ExportRegFile(HKEY_LOCAL_MACHINE, base, again));
  EXPECT_EQ(again, exported);
}

TEST_F(RegistryTest, ImportAppliesDeletionsAndReadsUtf8AndOldFiles) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Old\\Tree", "v", "1"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Keep", "gone", "1"));
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Keep", "stays", "1"));
  // UTF-8 with its byte-order mark and bare LF line ends. "[-...]" deletes a key and everything
  // under it, even one that never existed, "=-" deletes a value, HKCU stands for
  // HKEY_CURRENT_USER, and a trailing backslash carries hex bytes on to the next line.
  const std::string file =
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n"
      "; a comment\n"
      "[-HKEY_CURRENT_USER\\Old]\n"
      "[-HKEY_CURRENT_USER\\Never\\Existed]\n"
      "[HKCU\\Keep]\n"
      "\"gone\"=-\n"
      "\"missing\"=-\n"
      "\"new\"=\"gr\xC3\xBC\xC3\x9F\"\n"
      "\"bytes\"=hex:01,02,\\\n"
      "   03\n";
  std::string error;
  ASSERT_TRUE(ImportRegFile(file, &error)) << error;
  // Deleting "Old" also removed its subkey "Tree".
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Old"));
  EXPECT_FALSE(ReadStringOptional(HKEY_CURRENT_USER, "Keep", "gone"));
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Keep", "stays"), "1");
  EXPECT_EQ(ReadStringW(HKEY_CURRENT_USER, L"Keep", L"new"), L"gr\u00FC\u00DF");
  TypedValue bytes;
  ASSERT_TRUE(ReadTypedValue(HKEY_CURRENT_USER, L"Keep", L"bytes", bytes));
  EXPECT_EQ(bytes.data, std::string("\x01\x02\x03", 3));

  // The older REGEDIT4 header is accepted as well.
  ASSERT_TRUE(ImportRegFile("REGEDIT4\r\n\r\n[HKEY_USERS\\X]\r\n\"a\"=dword:00000010\r\n", &error)) << error;
  EXPECT_EQ(GetKeyType(HKEY_USERS, "X", "a"), DataTypes::DWord);
}

// Files that must be refused, each with the reason it gives.
struct RefusedFile {
  const wchar_t* text;
  const char* error;
};

// Each text must fail to parse and give exactly the expected message.
template <std::size_t N>
void expectRefused(const RefusedFile (&cases)[N]) {
  for (const RefusedFile& c : cases) {
    std::vector<RegFileSection> sections;
    std::string error;
    EXPECT_FALSE(ParseRegFile(c.text, sections, &error)) << Convert::UTF16ToUTF8(c.text);
    EXPECT_EQ(error, c.error) << Convert::UTF16ToUTF8(c.text);
  }
}

// Other registry tools write a line feed and a carriage return inside quoted string data as "\n"
// and "\r"; a doubled backslash stays one backslash before the letter. Names keep the letters.
TEST(RegistryFile, QuotedStringDataReadsLineBreakEscapes) {
  struct Case {
    const wchar_t* quoted;
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"one\\ntwo", L"one\ntwo"},
      {L"one\\r\\ntwo", L"one\r\ntwo"},
      {L"C:\\\\new\\\\rates", L"C:\\new\\rates"},
      {L"\\\\\\n", L"\\\n"},
      {L"tab\\t\\\"q\\\"", L"tab\\t\"q\""},
      {L"x\\y", L"x\\y"},
  };
  for (const Case& c : cases) {
    const std::wstring file =
        std::wstring(L"REGEDIT4\r\n[HKCU\\x]\r\n\"name\\n\"=\"") + c.quoted + L"\"\r\n";
    std::vector<RegFileSection> sections;
    std::string error;
    ASSERT_TRUE(ParseRegFile(file, sections, &error)) << error << " " << Convert::UTF16ToUTF8(file);
    ASSERT_EQ(sections.size(), 1u);
    ASSERT_EQ(sections[0].entries.size(), 1u);
    const TypedValue& value = sections[0].entries[0].value;
    EXPECT_EQ(value.name, L"name\\n");
    EXPECT_EQ(value.type, REG_SZ);
    EXPECT_EQ(value.data, sz(c.text)) << Convert::UTF16ToUTF8(c.quoted);
  }
}

// The library's own export writes such strings as hex(1), so they come back as they were.
TEST_F(RegistryTest, StringsWithLineBreaksRoundTripThroughExportAndImport) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, L"Breaks", L"v", L"a\r\nb\\nc"));
  std::string exported;
  ASSERT_TRUE(ExportRegFile(HKEY_CURRENT_USER, L"Breaks", exported));
  // substr(2) skips the byte-order mark before decoding, and the line break makes the value go out
  // as hex(1) rather than as a quoted string.
  EXPECT_NE(Convert::UTF16LEToWide(exported.substr(2)).find(L"\"v\"=hex(1):"), std::wstring::npos);
  ASSERT_TRUE(DeleteKey(HKEY_CURRENT_USER, "Breaks"));
  std::string error;
  ASSERT_TRUE(ImportRegFile(exported, &error)) << error;
  EXPECT_EQ(ReadStringW(HKEY_CURRENT_USER, L"Breaks", L"v"), L"a\r\nb\\nc");
}

TEST(RegistryFile, MalformedFilesAreRefusedWithTheLine) {
  const RefusedFile cases[] = {
      {L"", "not a registration file: the first line is not its header"},
      {L"Hello\r\n", "not a registration file: the first line is not its header"},
      {L"REGEDIT4\r\n[HKEY_NOWHERE\\x]\r\n", "line 2: the key path does not start with a root key name"},
      {L"REGEDIT4\r\n[HKCU\\x\r\n", "line 2: malformed key line"},
      {L"REGEDIT4\r\n\"a\"=\"b\"\r\n", "line 2: a value outside a key section"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"\"b\"\r\n", "line 3: expected '=' after the value name"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a=\"b\"\r\n", "line 3: expected '=' after the value name"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=\"b\r\n", "line 3: malformed string data"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=dword:123456789\r\n", "line 3: malformed dword data"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=hex:1,zz\r\n", "line 3: malformed hex bytes"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=hex:100\r\n", "line 3: malformed hex bytes"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=hex(:00\r\n", "line 3: malformed hex type"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=hex:00,\\\r\n", "line 3: hex data breaks off at the end of the file"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=word:1\r\n", "line 3: unknown data form"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\nname=1\r\n", "line 3: expected a key or a value"},
  };
  expectRefused(cases);
}

// The forms a hand-edited file may take, each read to exactly its sections, and written back
// to text that reads as the same sections.
TEST(RegistryFile, HandEditedFormsReadToTheirSectionsAndBack) {
  const std::wstring text =
      L"\r\n  Windows Registry Editor Version 5.00  \r"  // leading blank line, bare CR ends
      L"[HKEY_LOCAL_MACHINE\\A]\r"
      L"@=-\r"                                          // the default value deleted
      L"\"q\\\"n\\\\\"\t= \"v\\\"x\\\\\"\r"   // escapes in name and data, blanks round '='
      L"\"Up\"=dword:00ABCDEF\r"                        // upper-case digits
      L"\"Empty\"=hex:\r"                               // no bytes
      L"\"Exp\"=hex(2):41,00,00,00\r"                   // a typed hex value
      L"\"Multi\"=hex(7):41 , 00,\\\r"                  // blanks in a byte, continued
      L"  00,00\r"
      L"[HKEY_USERS]\r";                                 // a root alone
  std::vector<RegFileSection> sections;
  std::string error;
  ASSERT_TRUE(ParseRegFile(text, sections, &error)) << error;
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].path, L"HKEY_LOCAL_MACHINE\\A");
  EXPECT_EQ(sections[1].path, L"HKEY_USERS");
  const auto& e = sections[0].entries;
  // The six entries are the deletion, the escaped string, the dword, the empty binary, the typed
  // hex value and the continued hex value; the root-only section has none.
  ASSERT_EQ(e.size(), 6u);
  EXPECT_TRUE(e[0].remove);
  EXPECT_EQ(e[0].value.name, L"");
  EXPECT_EQ(e[1].value.name, L"q\"n\\");
  EXPECT_EQ(e[1].value.data, sz(L"v\"x\\"));
  // dword:00ABCDEF is stored little-endian as EF CD AB 00.
  EXPECT_EQ(e[2].value.data, std::string("\xEF\xCD\xAB\x00", 4));
  // A plain "hex:" means REG_BINARY, even with no bytes.
  EXPECT_EQ(e[3].value.type, static_cast<unsigned long>(REG_BINARY));
  EXPECT_EQ(e[3].value.data, "");
  EXPECT_EQ(e[4].value.type, 2u);
  EXPECT_EQ(e[5].value.type, 7u);
  // Blanks around a byte and a continuation still give the four bytes 41 00 00 00.
  EXPECT_EQ(e[5].value.data, std::string("\x41\0\0\0", 4));

  std::vector<RegFileSection> again;
  // Only the first section's entries are compared, because the root-only section has none.
  ASSERT_TRUE(ParseRegFile(FormatRegFile(sections), again, &error)) << error;
  ASSERT_EQ(again.size(), sections.size());
  for (std::size_t i = 0; i < e.size(); ++i) {
    EXPECT_EQ(again[0].entries[i].remove, e[i].remove) << i;
    EXPECT_EQ(again[0].entries[i].value.name, e[i].value.name) << i;
    EXPECT_EQ(again[0].entries[i].value.type, e[i].value.type) << i;
    EXPECT_EQ(again[0].entries[i].value.data, e[i].value.data) << i;
  }
}

// Values that cannot be written as a quoted string or a dword keep their exact bytes as hex.
TEST(RegistryFile, ValuesThatAreNotPlainTextAreWrittenAsHex) {
  struct Case {
    TypedValue value;
    const wchar_t* line;
  };
  // A zero inside the text, a line break, a missing terminator or no bytes at all send a string to
  // hex(1). A dword that is not four bytes long goes to hex(4), and the empty name is written as
  // @.
  const Case cases[] = {
      {{L"odd", REG_SZ, std::string("a\0b", 3)}, L"\"odd\"=hex(1):61,00,62"},
      {{L"unterminated", REG_SZ, std::string("a\0", 2)}, L"\"unterminated\"=hex(1):61,00"},
      {{L"break", REG_SZ, sz(L"a\nb")}, L"\"break\"=hex(1):61,00,0a,00,62,00,00,00"},
      {{L"inner zero", REG_SZ, sz(std::wstring(L"a\0b", 3))},
       L"\"inner zero\"=hex(1):61,00,00,00,62,00,00,00"},
      {{L"empty", REG_SZ, ""}, L"\"empty\"=hex(1):"},
      {{L"short", REG_DWORD, std::string("\x01\x02\x03", 3)}, L"\"short\"=hex(4):01,02,03"},
      {{L"", REG_NONE, ""}, L"@=hex(0):"},
  };
  for (const Case& c : cases) {
    RegFileSection section;
    section.path = L"HKEY_CURRENT_USER\\X";
    section.entries.push_back({c.value, false});
    const std::wstring text = FormatRegFile({section});
    // Searching with CRLF on both sides makes sure the line stands whole.
    EXPECT_NE(text.find(std::wstring(L"\r\n") + c.line + L"\r\n"), std::wstring::npos)
        << Convert::UTF16ToUTF8(text);
    std::vector<RegFileSection> back;
    ASSERT_TRUE(ParseRegFile(text, back));
    ASSERT_EQ(back.size(), 1u);
    ASSERT_EQ(back[0].entries.size(), 1u);
    EXPECT_EQ(back[0].entries[0].value.data, c.value.data) << Convert::UTF16ToUTF8(c.line);
    EXPECT_EQ(back[0].entries[0].value.type, c.value.type) << Convert::UTF16ToUTF8(c.line);
  }
}

TEST(RegistryFile, MoreMalformedLinesAreRefusedWithTheLine) {
  // A deleted key section takes no values, and a dword of seventeen digits is refused even when
  // the extra digits are leading zeros.
  const RefusedFile cases[] = {
      {L"REGEDIT4\r\n[]\r\n", "line 2: malformed key line"},
      {L"REGEDIT4\r\n[-HKCU\\x]\r\n\"a\"=\"b\"\r\n", "line 3: a value outside a key section"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\r\n", "line 3: malformed value name"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"\r\n", "line 3: expected '=' after the value name"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=\"b\" c\r\n", "line 3: malformed string data"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=dword:\r\n", "line 3: malformed dword data"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=dword:00000000000000001\r\n", "line 3: malformed dword data"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=hex(2:00\r\n", "line 3: malformed hex type"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=hex(g):00\r\n", "line 3: malformed hex type"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=hex:01,,02\r\n", "line 3: malformed hex bytes"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=\r\n", "line 3: unknown data form"},
      // Characters just outside the ranges of hex digits.
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=hex:0/\r\n", "line 3: malformed hex bytes"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=hex:0:\r\n", "line 3: malformed hex bytes"},
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=hex:0G\r\n", "line 3: malformed hex bytes"},
      // Only hex data goes on over a line that ends with a backslash.
      {L"REGEDIT4\r\n[HKCU\\x]\r\n\"a\"=dword:1\\\r\n00\r\n", "line 3: malformed dword data"},
  };
  expectRefused(cases);
}

// Bytes too short to hold a byte-order mark, or that only begin like one, are read as UTF-8 text
// and refused for their first line.
TEST(RegistryFile, ShortFilesAndPartialByteOrderMarksAreRefused) {
  // Each input is shorter than a byte-order mark, or starts like one without completing it, so it
  // is read as UTF-8.
  for (const std::string& bytes : {std::string(), std::string("\xFF"), std::string("\xFF\x00", 2),
                                  std::string("\xEF\xBB"), std::string("\xFF") + "REGEDIT4\r\n"}) {
    std::string error;
    EXPECT_FALSE(ImportRegFile(bytes, &error)) << bytes.size();
    EXPECT_EQ(error, "not a registration file: the first line is not its header") << bytes.size();
  }
}

// A deleted key and a deleted named value are written in the forms that read back as deletions.
TEST(RegistryFile, DeletionsAreWrittenAndReadBack) {
  RegFileSection gone;
  gone.path = L"HKEY_CURRENT_USER\\Gone";
  gone.remove = true;
  RegFileSection kept;
  kept.path = L"HKEY_CURRENT_USER\\Kept";
  // For a deletion, the value's type and data are not written; only "old"=- appears.
  kept.entries.push_back({{L"old", REG_SZ, ""}, true});
  const std::wstring text = FormatRegFile({gone, kept});
  EXPECT_NE(text.find(L"\r\n[-HKEY_CURRENT_USER\\Gone]\r\n"), std::wstring::npos);
  EXPECT_NE(text.find(L"\r\n\"old\"=-\r\n"), std::wstring::npos);
  std::vector<RegFileSection> back;
  ASSERT_TRUE(ParseRegFile(text, back));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_TRUE(back[0].remove);
  EXPECT_EQ(back[0].path, gone.path);
  EXPECT_FALSE(back[1].remove);
  ASSERT_EQ(back[1].entries.size(), 1u);
  EXPECT_TRUE(back[1].entries[0].remove);
  EXPECT_EQ(back[1].entries[0].value.name, L"old");
}

TEST_F(RegistryTest, ExportAndImportReportWhatTheyCannotDo) {
  std::string bytes;
  std::string error;
  // A handle that is not a predefined root is refused before any key is read.
  EXPECT_FALSE(ExportRegFile(reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000010u)),
                             L"x", bytes, &error));
  EXPECT_EQ(error, "not a root key");
  EXPECT_FALSE(ExportRegFile(HKEY_CURRENT_USER, L"Never\\There", bytes, &error));
  EXPECT_EQ(error, "the key cannot be read");
  // A trailing '\\' is not part of the key's name.
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Here", "v", "1"));
  ASSERT_TRUE(ExportRegFile(HKEY_CURRENT_USER, L"Here\\", bytes, &error)) << error;
  EXPECT_NE(bytes.find(utf16(L"[HKEY_CURRENT_USER\\Here]")), std::string::npos);
  // UTF-16 files without a byte-order mark are read as UTF-8 and refused.
  EXPECT_FALSE(ImportRegFile(utf16(L"REGEDIT4\r\n"), &error));
  // A key name of 300 characters cannot be created, and the message names the short root form and
  // the start of the key path.
  EXPECT_FALSE(ImportRegFile("\xFF\xFE" + utf16(L"REGEDIT4\r\n[HKCU\\" +
                                                    std::wstring(300, L'k') + L"]\r\n"),
                             &error));
  // rfind from position 0 checks only that the message starts with this prefix.
  EXPECT_EQ(error.rfind("cannot create HKCU\\kkk", 0), 0u) << error;
#if !defined(_WIN32)  // the store's own limit on value names; Wine's registry may not keep it
  // A value name of 16384 characters is refused by the store, and the message names the key.
  EXPECT_FALSE(ImportRegFile("REGEDIT4\n[HKCU\\Here]\n\"" + std::string(16384, 'n') + "\"=\"x\"\n",
                             &error));
  EXPECT_EQ(error, "cannot store a value of HKCU\\Here");
#endif
}

// A whole root reads back as itself: its section is "[HKEY_...]" and those below it have one
// backslash after the root's name.
TEST_F(RegistryTest, AWholeRootIsExported) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Here", "v", "1"));
  std::string bytes;
  std::string error;
  // An empty subkey exports the whole root, which reads back after an import into an empty store.
  ASSERT_TRUE(ExportRegFile(HKEY_CURRENT_USER, L"", bytes, &error)) << error;
  EXPECT_NE(bytes.find(utf16(L"\r\n[HKEY_CURRENT_USER]\r\n")), std::string::npos);
  EXPECT_NE(bytes.find(utf16(L"\r\n[HKEY_CURRENT_USER\\Here]\r\n\"v\"=\"1\"\r\n")), std::string::npos);
  useEmptyRegistry();
  ASSERT_TRUE(ImportRegFile(bytes, &error)) << error;
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Here", "v"), "1");
}

TEST_F(RegistryTest, ImportRefusesToDeleteARoot) {
  ASSERT_TRUE(WriteString(HKEY_CURRENT_USER, "Keep", "v", "1"));
  std::string error;
  // The root deletion is refused, and the next check shows nothing under the root was touched.
  EXPECT_FALSE(ImportRegFile("REGEDIT4\n[-HKEY_CURRENT_USER]\n", &error));
  EXPECT_EQ(error, "a root key cannot be deleted: HKEY_CURRENT_USER");
  EXPECT_EQ(ReadString(HKEY_CURRENT_USER, "Keep", "v"), "1");
}

}  // namespace
