// `typesdll demo`: plays the host application. It initialises the library with its product
// context, assigns the message hooks with a small table of its own, and shows the text
// foundations at work, and ends with the road of an MEP request on the first example network.
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "text_output.h"
#include "types/typesdll.h"

namespace typesdll_tool {
namespace {

using namespace TypesDll;

// The host's message table, built once on first use. Ids 100 and 101 hold patterns with numbered
// placeholders, and 12324 holds non-ASCII letters.
const std::map<int, std::wstring>& messageTable() {
  static const std::map<int, std::wstring> table = {
      {100, L"Opened {0} with {1} elements."},
      {101, L"Saved {0} of {1} systems in {2} s."},
      {12324, L"äöüßÄÖÜéèàç"},
  };
  return table;
}

std::wstring lookupW(int id) {
  const auto found = messageTable().find(id);
  // An unknown id gives an empty string rather than an error.
  return found == messageTable().end() ? std::wstring() : found->second;
}

// The dialog variants ignore their second argument and answer from the same table. The narrow
// forms are the wide text converted to UTF-8.
std::wstring lookupDlgW(int id, unsigned long long) { return lookupW(id); }
std::string lookup(int id) { return Convert::UTF16ToUTF8(lookupW(id)); }
std::string lookupDlg(int id, unsigned long long) { return lookup(id); }

// Installs the four lookups as the library's static message hooks. runDemo calls it after
// initialize and before any message is read.
void assignHostHooks() {
  String::StaticFunctions::_fnfromMsg = lookup;
  String::StaticFunctions::_fnfromDlg = lookupDlg;
  String::StaticFunctions::_fnfromMsgW = lookupW;
  String::StaticFunctions::_fnfromDlgW = lookupDlgW;
}

void runDemo(bool json) {
  // Product 1, version 2025 and language "de" are what getLanguage, getVersion and CheckVersion(1,
  // 2025, 0) report on below.
  initialize(Functions(Product{1}, 2025, 49, 1234, "de", nullptr, nullptr, nullptr, nullptr));
  assignHostHooks();

  const std::string utf8 = "Lüftung Zuluft";
  // Goes from UTF-8 through UTF-16 to ANSI, so the report can compare IsUTF8 on both byte forms
  // and show ASCIIToUTF8 turning the ANSI bytes back.
  const std::string ansi = Convert::UTF16ToASCII(Convert::UTF8ToUTF16(utf8));
  // Message 100 fills {0} and {1} with a file name and an element count. Message 101 takes three
  // values, the last being 0.25 seconds.
  const std::string opened = String::format(String::fromMsgUTF8(100), "Haus A.tqv", 1284);
  const std::wstring saved = String::format(String::fromMsgW(101), 3, 4, 0.25);
  std::string label = "system name";
  // The two flags are combined with |, so a single call applies both manipulations to label.
  String::Manipulate(label, String::CapitalizeFirst | String::AppendColon);

  // The report is built in both modes; the text branch below computes several of the same values
  // again for its lines.
  nlohmann::json report = {
      {"versionAccepted", CheckVersion(1, 2025, 0)},
      {"language", getLanguage()},
      {"version", getVersion()},
      {"utf8", {{"text", utf8}, {"isUTF8", Convert::IsUTF8(utf8.c_str())}}},
      {"ansi", {{"bytes", hexBytes(ansi)}, {"isUTF8", Convert::IsUTF8(ansi.c_str())},
                {"backToUtf8", Convert::ASCIIToUTF8(ansi)}}},
      {"formatted", {opened, Convert::UTF16ToUTF8(saved)}},
      {"label", label},
      {"nationalText", String::isContainsNationalAndRegularCharactersOnly(std::string("Größe 1"))},
      {"doubles", {Convert::DoubleToString(0.1), Convert::DoubleToString(1234567.0),
                   Convert::IntToHexString(255)}},
  };

  // The library's main job: the user joins two ducts, the systems are rebuilt and printed.
  const std::string network = std::string(TYPESDLL_EXAMPLES_DIR) + "/mep/supply_air.json";
  // In JSON mode the MEP run writes into a string stream. That text is parsed and nested under
  // "mep", so stdout carries a single JSON document.
  if (json) {
    std::ostringstream mep;
    // An empty SVG path is passed.
    runMepCommand(network, true, std::string(), mep);
    report["mep"] = nlohmann::json::parse(mep.str());
    std::cout << report.dump(2) << "\n";
    return;
  }
  std::cout << "Host initialised: language " << getLanguage() << ", version " << getVersion()
            << ", version check " << (CheckVersion(1, 2025, 0) ? "accepted" : "refused") << "\n"
            << "UTF-8 text      : " << utf8 << " (IsUTF8: " << std::boolalpha
            << Convert::IsUTF8(utf8.c_str()) << ")\n"
            << "As ANSI bytes   : " << hexBytes(ansi) << " (IsUTF8: " << Convert::IsUTF8(ansi.c_str())
            << ")\n"
            << "ANSI back       : " << Convert::ASCIIToUTF8(ansi) << "\n"
            << "Message 100     : " << opened << "\n"
            << "Message 101     : " << Convert::UTF16ToUTF8(saved) << "\n"
            << "Label           : " << label << "\n"
            << "National text   : Größe 1 allowed = "
            << String::isContainsNationalAndRegularCharactersOnly(std::string("Größe 1")) << "\n"
            << "Numbers         : " << Convert::DoubleToString(0.1) << ", "
            << Convert::DoubleToString(1234567.0) << ", " << Convert::IntToHexString(255) << "\n"
            << "\nMEP network " << network << ": join two ducts, rebuild, print the systems\n";
  // In text mode the MEP output goes straight to stdout after the summary lines.
  runMepCommand(network, false, std::string(), std::cout);
}

}  // namespace

void addDemoCommand(CLI::App& app) {
  auto* command = app.add_subcommand("demo", "Play the host application: initialise the library "
                                             "and show its text foundations at work");
  // The flag lives in a shared bool captured by the callback, so it stays alive until the parser
  // runs the callback after this function returns.
  auto json = std::make_shared<bool>(false);
  command->add_flag("--json", *json, "Print the results as JSON");
  command->callback([json] { runDemo(*json); });
}

}  // namespace typesdll_tool
