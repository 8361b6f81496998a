#ifndef TOOLS_TYPESDLL_COMMANDS_H
#define TOOLS_TYPESDLL_COMMANDS_H

// Every subcommand of the typesdll tool registers itself on the application here.

#include <ostream>
#include <stdexcept>
#include <string>

#include <CLI/CLI.hpp>

namespace typesdll_tool {

// A failure that the tool reports as one line and a non-zero exit status.
class ToolError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

void addDemoCommand(CLI::App& app);
void addConvertCommand(CLI::App& app);
void addRegCommand(CLI::App& app);
void addFoldersCommand(CLI::App& app);
void addParametersCommand(CLI::App& app);
void addFileCommand(CLI::App& app);
void addLogCommand(CLI::App& app);
void addGuidCommand(CLI::App& app);
void addFormulaCommand(CLI::App& app);
void addMepCommand(CLI::App& app);
// Runs `typesdll mep` on a file; the demo uses it too.
void runMepCommand(const std::string& path, bool json, const std::string& svgPath, std::ostream& out);
void addClassificationCommand(CLI::App& app);
void addDotNetCommand(CLI::App& app);

}  // namespace typesdll_tool

#endif
