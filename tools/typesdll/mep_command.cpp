// `typesdll mep FILE`: opens a network description, joins its connectors through the system
// manager as a host does, rebuilds the systems and prints them (or draws them).
#include <fstream>
#include <iostream>

#include "commands.h"
#include "mep_network.h"

namespace typesdll_tool {

void runMepCommand(const std::string& path, bool json, const std::string& svgPath, std::ostream& out) {
  auto network = loadMepNetwork(path);
  TypesDll::MEP::ReferenceHost::Scope installed(network->host);
  TypesDll::MEP::SystemManager manager(network->host.model);
  const MepResult result = runMepRoad(*network, manager);
  if (!svgPath.empty()) {
    std::ofstream file(svgPath, std::ios::binary);
    file << mepSvg(*network, result);
    if (!file) throw ToolError(svgPath + ": cannot be written");
  }
  if (json) {
    out << mepJson(*network, result).dump(2) << "\n";
  } else {
    printMepText(*network, result, out);
  }
}

void addMepCommand(CLI::App& app) {
  auto* command = app.add_subcommand("mep", "Open an MEP network description (JSON), join its connectors, "
                                            "rebuild its systems and print them");
  auto path = std::make_shared<std::string>();
  auto json = std::make_shared<bool>(false);
  auto svg = std::make_shared<std::string>();
  command->add_option("FILE", *path, "The network description")->required();
  command->add_flag("--json", *json, "Print the systems as one JSON document");
  command->add_option("--svg", *svg, "Also draw the network in plan view into this SVG file");
  command->callback([=] { runMepCommand(*path, *json, *svg, std::cout); });
}

}  // namespace typesdll_tool
