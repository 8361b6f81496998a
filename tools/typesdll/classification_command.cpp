// `typesdll classification`: the classification databases of the program folders, the full
// reference of an item code, and a check of one database file that says where its load stops.
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "types/typesdll.h"

namespace typesdll_tool {
namespace {

using namespace TypesDll;
using namespace TypesDll::ItemClassification;

// Holds the parsed arguments of one subcommand. version doubles as the source of the registry root
// when registryRoot is empty. Only find uses code, and only check uses path.
struct ClassificationOptions {
  std::string registryRoot;
  int version = 2025;
  std::string language;
  std::string code;
  std::string path;
  bool json = false;
};

// The program folders and the translations come from the registry root and the language, as the
// host sets them at start-up.
void setUp(const ClassificationOptions& options) {
  // An empty --registry-root falls back to the root derived from the version: --product-version
  // 2025 alone uses GET_REGISTRY_HKEY_ROOTNAME(2025).
  Registry::setRegistryRoot(options.registryRoot.empty()
                                ? Registry::GET_REGISTRY_HKEY_ROOTNAME(options.version)
                                : options.registryRoot);
  // Only version and language come from the options; the product is default-constructed and the
  // remaining numbers and pointers are zero or null.
  initialize(Functions(Product{}, options.version, 0, 0, options.language, nullptr, nullptr,
                       nullptr, nullptr));
}

// Counts every entry that forEach visits, the root included: a root with three entries below it
// gives 4 visits and returns 3.
std::size_t itemCount(Database::DataEntry& root) {
  std::size_t count = 0;
  root.forEach([&count](Database::DataEntry&) { ++count; });
  return count - 1;  // the root is no item
}

// Reduces a classification to the four fields that list and find emit in JSON, with the date in
// its text form.
nlohmann::json classificationJson(const Classification& c) {
  return {
      {"source", c.source}, {"edition", c.edition}, {"date", c.date.toString()}, {"name", c.name}};
}

// Prints the two classification folders, then each database with the item count of every group. In
// JSON mode nothing is printed until the whole report is built, so the output is one document.
void runList(const ClassificationOptions& options) {
  setUp(options);
  const std::string folders[] = {File::folderA(Folders::CommonClassifications, ""),
                                 File::folderA(Folders::UserClassifications, "")};
  // Iterated by non-const reference because itemCount needs a mutable root.
  std::vector<Database::File>& list = getClassifications();
  nlohmann::json report = {{"folders", folders}, {"databases", nlohmann::json::array()}};
  if (!options.json) {
    std::cout << "folders: " << folders[0] << "\n         " << folders[1] << "\n"
              << list.size() << " database(s)\n";
  }
  for (Database::File& file : list) {
    nlohmann::json groups = nlohmann::json::array();
    if (!options.json) std::cout << file.name << "\n";
    for (Database::Rule& rule : file.rules) {
      const std::size_t items = itemCount(rule.data.root);
      groups.push_back({{"name", rule.name},
                        {"description", rule.description},
                        {"classification", classificationJson(rule.reference.classification)},
                        {"classNames", rule.classNames},
                        {"items", items}});
      if (!options.json) {
        std::cout << "  " << rule.name << ": " << items << " item(s), "
                  << rule.reference.classification.name << " "
                  << rule.reference.classification.edition << "\n";
      }
    }
    report["databases"].push_back({{"name", file.name}, {"groups", groups}});
  }
  if (options.json) std::cout << report.dump(2) << "\n";
}

// Searches the loaded databases for the code. A miss becomes a ToolError, so the tool reports one
// line and exits non-zero instead of printing an empty reference.
void runFind(const ClassificationOptions& options) {
  setUp(options);
  RelClassificationReference found;
  if (!getRelClassificationReferenceByCode(options.code, found)) {
    throw ToolError("no classification database holds the code '" + options.code + "'");
  }
  const ClassificationReference& r = found.reference;
  if (options.json) {
    const nlohmann::json report = {
        {"relAssociatesClassificationName", found.relAssociatesClassificationName},
        {"location", r.location},
        {"code", r.code},
        {"name", r.name},
        {"classification", classificationJson(r.classification)}};
    std::cout << report.dump(2) << "\n";
    return;
  }
  std::cout << "code:            " << r.code << "\n"
            << "name:            " << r.name << "\n"
            << "location:        " << r.location << "\n"
            << "classification:  " << r.classification.name << "\n"
            << "source:          " << r.classification.source << "\n"
            << "edition:         " << r.classification.edition << "\n"
            << "date:            " << r.classification.date.toString() << "\n"
            << "association:     " << found.relAssociatesClassificationName << "\n";
}

// Unlike list and find, it calls no setUp and takes no folder options; it loads only the file
// given by path.
void runCheck(const ClassificationOptions& options) {
  Database::File file;
  Database::LoadReport report;
  const bool loaded = file.load(nativeToPathText(options.path), report);
  std::size_t items = 0;
  // Counts whatever groups the load kept, so a stopped load still reports how much it read.
  for (Database::Rule& rule : file.rules) items += itemCount(rule.data.root);
  if (options.json) {
    nlohmann::json out = {{"path", options.path},
                          {"loaded", loaded},
                          {"complete", report.complete()},
                          {"name", file.name},
                          {"groups", file.rules.size()},
                          {"items", items},
                          {"problem", nullptr}};
    if (!report.complete()) {
      out["problem"] = {{"message", report.message},
                        {"group", report.group},
                        {"element", report.element},
                        {"line", report.line}};
    }
    std::cout << out.dump(2) << "\n";
  } else {
    std::cout << options.path << ": " << file.rules.size() << " group(s), " << items
              << " item(s)\n";
    // There are three outcomes. Not loaded with a complete report means the file had no group. A
    // complete report means the whole file loaded. Any incomplete report, loaded or not, prints
    // the reason the load stopped.
    if (!loaded && report.complete()) {
      std::cout << "the file holds no group and is not listed\n";
    } else if (report.complete()) {
      std::cout << "the whole file loads\n";
    } else {
      std::cout << "the load stops: " << report.message << "\n";
    }
  }
  // The result is printed before either throw, so a failing check still shows its details and
  // exits non-zero. An early stop is reported ahead of an empty file.
  if (!report.complete()) throw ToolError(options.path + ": the load stops early");
  if (!loaded) throw ToolError(options.path + ": no group");
}

// These options locate the program folders; check does not get them because it reads a single file
// by path.
void addFolderOptions(CLI::App* command, ClassificationOptions& options) {
  command->add_option(
      "--registry-root", options.registryRoot,
      "Registry root under HKEY_LOCAL_MACHINE (default: the root of --product-version)");
  command
      ->add_option("--product-version", options.version,
                   "Product version that names the registry root")
      ->capture_default_str();
  command->add_option("--language", options.language,
                      "Language whose translation files apply (\"de\" reads X.de beside X.xml)");
}

}  // namespace

void addClassificationCommand(CLI::App& app) {
  auto* command =
      app.add_subcommand("classification", "List, search and check classification databases");
  // A bare `typesdll classification` is rejected; one of list, find or check must follow.
  command->require_subcommand(1);

  // Each subcommand's options live in a shared_ptr captured by its callback, so they outlive this
  // function and are filled by the parser before the callback runs.
  auto listOptions = std::make_shared<ClassificationOptions>();
  auto* list = command->add_subcommand(
      "list", "The databases of the program's classification folders, their groups and items");
  addFolderOptions(list, *listOptions);
  list->add_flag("--json", listOptions->json, "Print the list as JSON");
  list->callback([listOptions] { runList(*listOptions); });

  auto findOptions = std::make_shared<ClassificationOptions>();
  auto* find = command->add_subcommand("find", "The full classification reference of an item code");
  find->add_option("CODE", findOptions->code, "Item code")->required();
  addFolderOptions(find, *findOptions);
  find->add_flag("--json", findOptions->json, "Print the reference as JSON");
  find->callback([findOptions] { runFind(*findOptions); });

  auto checkOptions = std::make_shared<ClassificationOptions>();
  auto* check = command->add_subcommand(
      "check", "Load one database file and say where and why the load stops");
  check->add_option("FILE", checkOptions->path, "Database file")->required();
  check->add_flag("--json", checkOptions->json, "Print the result as JSON");
  check->callback([checkOptions] { runCheck(*checkOptions); });
}

}  // namespace typesdll_tool
