// `typesdll folders`: prints the program's eight folders as the library resolves them from the
// registry store and the platform folders, to check an installation's set-up.
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "types/typesdll.h"

namespace typesdll_tool {
namespace {

using namespace TypesDll;

// With no --registry-root, `version` names the registry root, through GET_REGISTRY_HKEY_ROOTNAME.
// Its default, 2025, also shows in the help because of capture_default_str.
struct FoldersOptions {
  std::string registryRoot;
  int version = 2025;
  bool json = false;
};

void runFolders(const FoldersOptions& options) {
  // The root is set before any folder is resolved, so every folderA call below reads under this
  // root. An empty --registry-root falls back to the root derived from the product version.
  Registry::setRegistryRoot(options.registryRoot.empty()
                                ? Registry::GET_REGISTRY_HKEY_ROOTNAME(options.version)
                                : options.registryRoot);
  // The array fixes the order of the text output. JSON output instead lists its keys in
  // alphabetical order, which is nlohmann::json's default object ordering.
  const std::pair<const char*, Folders> folders[] = {
      {"CommonAppData", Folders::CommonAppData},
      {"UserAppData", Folders::UserAppData},
      {"Documents", Folders::Documents},
      {"CommonSupport", Folders::CommonSupport},
      {"UserSupport", Folders::UserSupport},
      {"CommonClassifications", Folders::CommonClassifications},
      {"UserClassifications", Folders::UserClassifications},
      {"CommonOli", Folders::CommonOli},
  };
  nlohmann::json report = nlohmann::json::object();
  for (const auto& [name, folder] : folders) {
    const std::string path = ProgramFolders::folderA(folder, "");
    if (options.json) {
      report[name] = path;
    } else {
      // Pads each name to 24 columns. The longest name, "CommonClassifications", has 21
      // characters, so the subtraction never underflows.
      std::cout << name << std::string(24 - std::string(name).size(), ' ') << path << "\n";
    }
  }
  if (options.json) {
    // Only JSON output reports the root, and it reads the root back from the library so it shows
    // the one actually in effect.
    report["registryRoot"] = Registry::getRegistryRoot();
    std::cout << report.dump(2) << "\n";
  }
}

}  // namespace

void addFoldersCommand(CLI::App& app) {
  // Held in a shared_ptr so the bound fields outlive this function and are still there when the
  // callback runs after parsing.
  auto options = std::make_shared<FoldersOptions>();
  auto* command = app.add_subcommand(
      "folders", "Print the eight program folders as the library resolves them");
  command->add_option("--registry-root", options->registryRoot,
                      "Registry root under HKEY_LOCAL_MACHINE (default: the root of --product-version)");
  command->add_option("--product-version", options->version, "Product version that names the registry root")
      ->capture_default_str();
  command->add_flag("--json", options->json, "Print the folders as JSON");
  command->callback([options] { runFolders(*options); });
}

}  // namespace typesdll_tool
