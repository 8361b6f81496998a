#ifndef TOOLS_TYPESDLL_MEP_NETWORK_H
#define TOOLS_TYPESDLL_MEP_NETWORK_H

// The demo host's MEP document: a network description read from JSON into the library's
// reference host, and the road a host takes when the user joins connectors: ask the system
// manager whether the join is allowed, walk the connection graph from the equipment, rebuild the
// systems, and collect what the manager reports.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "types/mep/reference_host.h"
#include "types/mep/system_manager.h"

namespace typesdll_tool {

struct MepNetwork {
  struct Element {
    int id = 0;
    std::string name;
    std::string kind;  // "equipment", "fitting", "segment" or "link"
  };

  TypesDll::MEP::ReferenceHost host;
  std::vector<Element> elements;
  std::vector<std::pair<TypesDll::MEP::ConnectorID, TypesDll::MEP::ConnectorID>> connections;
  // The join the user asks for after the document is open; element 0 when there is none.
  std::pair<TypesDll::MEP::ConnectorID, TypesDll::MEP::ConnectorID> join;
};

// Reads the description; a malformed or inconsistent file throws ToolError naming the place.
std::unique_ptr<MepNetwork> loadMepNetwork(const std::string& path);

// What the road produced, for printing.
struct MepResult {
  std::vector<std::string> steps;
  std::vector<std::shared_ptr<TypesDll::MEP::System>> systems;
  TypesDll::MEP::Errors errors;
};

// Runs the road with the network's host installed and returns the manager's systems and the
// errors of every check and build. The manager lives as long as the result is used.
MepResult runMepRoad(MepNetwork& network, TypesDll::MEP::SystemManager& manager);

// The result as display lines, as one JSON document, and as a plan-view SVG picture.
void printMepText(const MepNetwork& network, const MepResult& result, std::ostream& out);
nlohmann::json mepJson(const MepNetwork& network, const MepResult& result);
std::string mepSvg(const MepNetwork& network, const MepResult& result);

}  // namespace typesdll_tool

#endif
