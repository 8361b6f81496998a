// typesdll: a demo host that drives the library as the application does, and small utilities
// over its conversions, files, logs, identifiers, formulas and registry.
#include <cstdio>
#include <exception>
#include <iostream>

#include <CLI/CLI.hpp>

#include "commands.h"

int main(int argc, char** argv) {
  CLI::App app{"typesdll: the TypesDll demo host and utilities", "typesdll"};
  // Throwing CLI::Success from the callback ends parsing after the version is printed; the handler
  // below turns it into status 0.
  app.add_flag_callback(
      "--version",
      [] {
        std::cout << "typesdll " << TYPESDLL_VERSION << "\n";
        throw CLI::Success();
      },
      "Print the version and exit");
  app.require_subcommand(1);
  app.failure_message(CLI::FailureMessage::simple);

  typesdll_tool::addDemoCommand(app);
  typesdll_tool::addConvertCommand(app);
  typesdll_tool::addRegCommand(app);
  typesdll_tool::addFoldersCommand(app);
  typesdll_tool::addParametersCommand(app);
  typesdll_tool::addFileCommand(app);
  typesdll_tool::addLogCommand(app);
  typesdll_tool::addGuidCommand(app);
  typesdll_tool::addFormulaCommand(app);
  typesdll_tool::addMepCommand(app);
  typesdll_tool::addClassificationCommand(app);
  typesdll_tool::addDotNetCommand(app);

  const auto isSubcommand = [&app](const std::string& name) {
    for (const CLI::App* command : app.get_subcommands({})) {
      if (command->check_name(name)) return true;
    }
    return false;
  };
  // A first word that is not an option and names no registered subcommand is reported here, with
  // status 2, before CLI11 parses anything. Words starting with '-' such as --help pass through to
  // the parser.
  if (argc > 1 && argv[1][0] != '-' && !isSubcommand(argv[1])) {
    std::cerr << "typesdll: unknown subcommand '" << argv[1] << "' (see typesdll --help)\n";
    return 2;
  }

  // Exit statuses: 0 for success, --version and help (through app.exit); 2 for usage errors; 1 for
  // command failures. CLI11's CallForHelp, CallForAllHelp and Success derive from ParseError, so
  // they must be caught before it or help would be reported as an error.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return app.exit(help);
  } catch (const CLI::CallForAllHelp& help) {
    return app.exit(help);
  } catch (const CLI::Success&) {
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "typesdll: " << error.what() << " (see typesdll --help)\n";
    return 2;
  } catch (const typesdll_tool::ToolError& error) {
    std::cerr << "typesdll: " << error.what() << "\n";
    return 1;
  } catch (const std::exception& error) {
    std::cerr << "typesdll: unexpected failure: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
