// `typesdll file`: the version of a Windows executable or library, and the files a pattern
// names, through the library's path and file operations. Paths are given and printed in the
// system's own form; patterns may use either separator.
#include <iostream>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "types/typesdll.h"

namespace typesdll_tool {
namespace {

using namespace TypesDll;

// One FileOptions object serves both subcommands, so `path` is filled only for version, `pattern`,
// `recursive` and `folders` only for find, and `json` by whichever subcommand ran.
struct FileOptions {
  std::string path;
  std::string pattern;
  bool recursive = false;
  bool folders = false;
  bool json = false;
};

void runVersion(const FileOptions& options) {
  const std::wstring path = nativeToPathTextW(options.path);
  // Existence is checked first, so a missing file gets its own error instead of being reported as
  // a file that has no version.
  if (!File::is_exists(path)) throw ToolError("no such file: " + options.path);
  const std::string version = File::get_version(path);
  if (options.json) {
    // The key starts as null, so a file without version data still has a "version" key in JSON,
    // holding null rather than an empty string.
    nlohmann::json report = {{"path", options.path}, {"version", nullptr}};
    if (!version.empty()) report["version"] = version;
    std::cout << report.dump(2) << "\n";
  } else if (version.empty()) {
    std::cout << options.path << " has no version\n";
  } else {
    std::cout << version << "\n";
  }
}

void runFind(const FileOptions& options) {
  const std::string pattern = nativeToPathText(options.pattern);
  std::vector<std::string> found;
  // Without --folders only files are enumerated; with it, matching folders are listed along with
  // the files.
  const auto kind = options.folders ? File::FoldersAndFiles : File::Files;
  File::enumerate_files(
      pattern,
      [&found](const std::string& path) {
        // Each match is turned back into the system's own path form before it is kept. Matches are
        // collected first, so JSON output can print them as one array.
        found.push_back(pathTextToNative(path).string());
        return true;
      },
      options.recursive, kind);
  if (options.json) {
    std::cout << nlohmann::json{{"pattern", options.pattern}, {"paths", found}}.dump(2) << "\n";
    return;
  }
  for (const std::string& path : found) std::cout << path << "\n";
}

}  // namespace

void addFileCommand(CLI::App& app) {
  // The options live in a shared_ptr because CLI11 writes into the bound fields during parse and
  // the callbacks run after this function has returned; each callback's copy of the pointer keeps
  // the object alive.
  auto options = std::make_shared<FileOptions>();
  auto* command = app.add_subcommand("file", "File versions and file patterns");
  command->require_subcommand(1);

  auto* version =
      command->add_subcommand("version", "Print the version of a Windows executable or DLL");
  version->add_option("path", options->path, "The executable or library")->required();
  version->add_flag("--json", options->json, "Print the result as JSON");
  version->callback([options] { runVersion(*options); });

  auto* find = command->add_subcommand(
      "find", "List the files a pattern names (a folder and a name such as *.txt or plan.*)");
  find->add_option("pattern", options->pattern, "Folder and file-name pattern")->required();
  find->add_flag("--recursive,-r", options->recursive, "Look in subfolders too");
  find->add_flag("--folders", options->folders, "List matching folders as well");
  find->add_flag("--json", options->json, "Print the result as JSON");
  find->callback([options] { runFind(*options); });
}

}  // namespace typesdll_tool
