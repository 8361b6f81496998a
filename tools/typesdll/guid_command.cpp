// `typesdll guid new` prints a new identifier; `typesdll guid show <text>` reads an identifier in
// any of its text forms and prints every form of it.
#include <iostream>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "types/typesdll.h"

namespace typesdll_tool {
namespace {

using namespace TypesDll;
using namespace TypesDll::Convert::GUID;

struct GuidOptions {
  std::string text;
  bool json = false;
};

// Every unreadable text reads as the empty identifier, so the empty identifier is accepted only
// when it was written in one of its own forms.
bool isEmptyIdentifierText(const std::string& text) {
  // A default-constructed ORBGUID is the empty identifier. Its three printed forms are accepted,
  // together with 32 zeros bare and braced.
  const ORBGUID empty;
  const std::string forms[] = {GUIDToString(empty, Braced), GUIDToString(empty, Plain),
                               GUIDToString(empty, Compact), std::string(32, '0'),
                               "{" + std::string(32, '0') + "}"};
  for (const std::string& form : forms) {
    if (text == form) return true;
  }
  return false;
}

void printForms(const ORBGUID& id, bool json) {
  const std::string braced = GUIDToString(id, Braced);
  const std::string plain = GUIDToString(id, Plain);
  const std::string compact = GUIDToString(id, Compact);
  const std::string intBased = id.ToIntBasedString();
  if (json) {
    const nlohmann::json report = {
        {"braced", braced}, {"plain", plain}, {"compact", compact}, {"intBased", intBased}};
    std::cout << report.dump(2) << "\n";
    return;
  }
  std::cout << "braced:     " << braced << "\n"
            << "plain:      " << plain << "\n"
            << "compact:    " << compact << "\n"
            << "int-based:  " << intBased << "\n";
}

void showGuid(const GuidOptions& options) {
  // StringToGUID cannot tell an unreadable text from a written empty identifier, since both yield
  // the empty value, so isEmptyIdentifierText decides which one the user gave.
  const ORBGUID id = StringToGUID(options.text);
  if (id.empty() && !isEmptyIdentifierText(options.text)) {
    throw ToolError("'" + options.text +
                    "' is not an identifier (braced, plain, 32 hexadecimal digits or the "
                    "22-character compact form)");
  }
  printForms(id, options.json);
}

void newGuid(bool json) {
  // Text output prints only the braced form; JSON output prints every form, through printForms.
  const ORBGUID id = ORBGUID::generate();
  if (json) {
    printForms(id, true);
  } else {
    std::cout << GUIDToString(id, Braced) << "\n";
  }
}

}  // namespace

void addGuidCommand(CLI::App& app) {
  auto* command = app.add_subcommand("guid", "Create identifiers and show their text forms");
  command->require_subcommand(1);

  // Each subcommand gets its own options object, so each binds its own --json field.
  auto newOptions = std::make_shared<GuidOptions>();
  auto* create = command->add_subcommand("new", "Print a new random identifier");
  create->add_flag("--json", newOptions->json, "Print every form as JSON");
  create->callback([newOptions] { newGuid(newOptions->json); });

  auto showOptions = std::make_shared<GuidOptions>();
  auto* show = command->add_subcommand("show", "Print every text form of an identifier");
  show->add_option("text", showOptions->text, "The identifier in any of its text forms")->required();
  show->add_flag("--json", showOptions->json, "Print the results as JSON");
  show->callback([showOptions] { showGuid(*showOptions); });
}

}  // namespace typesdll_tool
