/*
 * Reads a JSON network description into a MepNetwork, checking every field and stopping at the
 * first problem with a message that names its JSON location. loadMepNetwork fills the reference
 * host with each element's connectors, its equipment, fitting and link sets and its link ends, and
 * records the connection pairs and an optional join pair. runMepRoad then joins the listed
 * connections through the SystemManager, rebuilds a system from each equipment connector not yet
 * in one, applies the join and gathers every system the manager holds into a MepResult.
 * printMepText and mepJson only read the network and that result.
 */
#include "mep_network.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "commands.h"
#include "types/core/convert.h"
#include "types/mep/reference_walk.h"

namespace typesdll_tool {

using namespace TypesDll;
using namespace TypesDll::MEP;
using json = nlohmann::json;

namespace {

// Every load error reads "path: where: what", where `where` is a JSON location such as
// elements[2].connectors[0].number. Being [[noreturn]] lets value-returning helpers end with a
// call to it.
[[noreturn]] void fail(const std::string& path, const std::string& where, const std::string& what) {
  throw ToolError(path + ": " + where + ": " + what);
}

std::string narrow(const std::wstring& text) { return Convert::UTF16ToUTF8(text); }

// Reads a name from a table of names or a number that stands for itself.
template <typename Enum>
Enum enumFrom(const json& value, const std::map<std::string, Enum>& names, const std::string& path,
              const std::string& where) {
  // An integer is cast straight to the enum, so numbers absent from the name table are taken as
  // they stand; a string must match a table key exactly.
  if (value.is_number_integer()) return static_cast<Enum>(value.get<int>());
  if (value.is_string()) {
    const auto found = names.find(value.get<std::string>());
    if (found != names.end()) return found->second;
    fail(path, where, "unknown name \"" + value.get<std::string>() + "\"");
  }
  fail(path, where, "expected a name or a whole number");
}

const std::map<std::string, Domain>& domainNames() {
  static const std::map<std::string, Domain> names{
      {"Electrical", Domain::Electrical}, {"Mechanical", Domain::Mechanical}, {"Piping", Domain::Piping},
      {"Cable tray", Domain::CableTray},  {"Analytical", Domain::Analytical}, {"Conduit", Domain::Conduit}};
  return names;
}

// Built from the library's own names for type values 0 to 36, so a classification in the file must
// match getClassificationName's text exactly. If two values shared a name, the higher value would
// win. Callers keep the table in a static, so it is built once.
std::map<std::string, SystemTypes::Type> classificationNames() {
  std::map<std::string, SystemTypes::Type> names;
  for (int t = 0; t <= 36; ++t) {
    const auto type = static_cast<SystemTypes::Type>(t);
    names[narrow(SystemTypes::getClassificationName(type))] = type;
  }
  return names;
}

const std::map<std::string, ProfileType>& profileNames() {
  static const std::map<std::string, ProfileType> names{{"Round", ProfileType::Round},
                                                        {"Rectangular", ProfileType::Rectangular},
                                                        {"Oval", ProfileType::Oval},
                                                        {"Square", ProfileType::Square}};
  return names;
}

const std::map<std::string, Direction>& directionNames() {
  static const std::map<std::string, Direction> names{
      {"None", Direction::None}, {"In", Direction::In}, {"Out", Direction::Out}, {"Bidirectional", Direction::Bidirectional}};
  return names;
}

double finiteNumber(const json& value, const std::string& path, const std::string& where) {
  // Accepts integers and floating values alike, and rejects non-numbers, NaN and infinities.
  if (!value.is_number() || !std::isfinite(value.get<double>())) fail(path, where, "expected a finite number");
  return value.get<double>();
}

Point_base pointFrom(const json& value, const std::string& path, const std::string& where) {
  // A two-element point gets z = 0.
  if (!value.is_array() || value.size() < 2 || value.size() > 3) fail(path, where, "expected [x, y] or [x, y, z]");
  return {finiteNumber(value[0], path, where + "[0]"), finiteNumber(value[1], path, where + "[1]"),
          value.size() == 3 ? finiteNumber(value[2], path, where + "[2]") : 0.0};
}

// "element:connector" of a connector the file declares.
ConnectorID connectorFrom(const MepNetwork& network, const json& value, const std::string& path,
                          const std::string& where) {
  if (!value.is_string()) fail(path, where, "expected \"element:connector\"");
  const std::string text = value.get<std::string>();
  int element = 0;
  int connector = 0;
  char colon = 0;
  std::istringstream in(text);
  // For example, "3:1" gives element 3 and connector 1. The eof test rejects trailing text such as
  // "3:1x" or "3:1 ". Because >> skips leading blanks, " 3: 1" is accepted.
  if (!(in >> element >> colon >> connector) || colon != ':' || !in.eof()) {
    fail(path, where, "expected \"element:connector\", found \"" + text + "\"");
  }
  const ConnectorID id = network.host.id(element, connector);
  // The element is checked before the connector, so the message names whichever part is missing.
  if (network.host.lists.count(element) == 0) fail(path, where, "unknown element " + std::to_string(element));
  if (!network.host.connector(id)) fail(path, where, "element " + std::to_string(element) + " has no connector " + std::to_string(connector));
  return id;
}

void readConnector(MepNetwork& network, int element, Domain domain, SystemTypes::Type type, const json& c,
                   const std::string& path, const std::string& where) {
  if (!c.is_object()) fail(path, where, "expected an object");
  // The number must be a non-negative integer and must not already exist on this element; the
  // check runs before addConnector creates the connector.
  if (!c.contains("number") || !c["number"].is_number_integer() || c["number"].get<int>() < 0) {
    fail(path, where + ".number", "expected a whole number from 0");
  }
  const int number = c["number"].get<int>();
  if (network.host.connector(network.host.id(element, number))) {
    fail(path, where + ".number", "connector " + std::to_string(number) + " appears twice");
  }
  static const auto classifications = classificationNames();
  // The domain and classification passed in are the element's; a connector's own values override
  // them for this connector only.
  if (c.contains("domain")) domain = enumFrom(c["domain"], domainNames(), path, where + ".domain");
  if (c.contains("classification")) {
    type = enumFrom(c["classification"], classifications, path, where + ".classification");
  }
  // Defaults when a key is absent: Round profile, Bidirectional direction, size1 100 and size2 0.
  // Either size may be zero, but neither may be negative.
  const ProfileType profile =
      c.contains("profile") ? enumFrom(c["profile"], profileNames(), path, where + ".profile") : ProfileType::Round;
  const Direction direction = c.contains("direction")
                                  ? enumFrom(c["direction"], directionNames(), path, where + ".direction")
                                  : Direction::Bidirectional;
  const double size1 = c.contains("size1") ? finiteNumber(c["size1"], path, where + ".size1") : 100.0;
  const double size2 = c.contains("size2") ? finiteNumber(c["size2"], path, where + ".size2") : 0.0;
  if (size1 < 0 || size2 < 0) fail(path, where, "sizes must not be negative");
  const auto connector = network.host.addConnector(element, number, domain, type, profile, direction, size1, size2);
  const Point_base origin = c.contains("origin") ? pointFrom(c["origin"], path, where + ".origin") : Point_base{0, 0, 0};
  // The axes are points, not offsets. The defaults lie one unit from the origin along x and y, so
  // origin [5, 2] gives xAxis [6, 2, 0] and yAxis [5, 3, 0].
  const Point_base xAxis = c.contains("xAxis") ? pointFrom(c["xAxis"], path, where + ".xAxis")
                                               : Point_base{origin.x + 1, origin.y, origin.z};
  const Point_base yAxis = c.contains("yAxis") ? pointFrom(c["yAxis"], path, where + ".yAxis")
                                               : Point_base{origin.x, origin.y + 1, origin.z};
  // initalize runs on the connector that addConnector returned, once its placement is known.
  connector->initalize(origin, xAxis, yAxis);
}

}  // namespace

std::unique_ptr<MepNetwork> loadMepNetwork(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ToolError(path + ": cannot be read");
  json doc;
  try {
    doc = json::parse(file);
  } catch (const json::parse_error& error) {
    // A parse error reports only the byte offset that nlohmann::json gives, not a line number.
    throw ToolError(path + ": not valid JSON at byte " + std::to_string(error.byte));
  }
  auto network = std::make_unique<MepNetwork>();
  if (!doc.is_object()) fail(path, "document", "expected an object");
  // "model" is optional; if present it must be an integer and replaces the host's model number.
  if (doc.contains("model")) {
    if (!doc["model"].is_number_integer()) fail(path, "model", "expected a whole number");
    network->host.model = doc["model"].get<int>();
  }
  if (!doc.contains("elements") || !doc["elements"].is_array()) fail(path, "elements", "expected a list");
  static const auto classifications = classificationNames();
  for (std::size_t i = 0; i < doc["elements"].size(); ++i) {
    const json& e = doc["elements"][i];
    const std::string where = "elements[" + std::to_string(i) + "]";
    if (!e.is_object()) fail(path, where, "expected an object");
    // The id is read as long long and checked against 1..0x7FFFFFFF before being narrowed to int,
    // so a larger number cannot wrap into range.
    if (!e.contains("id") || !e["id"].is_number_integer() || e["id"].get<long long>() < 1 ||
        e["id"].get<long long>() > 0x7FFFFFFF) {
      fail(path, where + ".id", "expected a whole number from 1");
    }
    MepNetwork::Element element;
    element.id = e["id"].get<int>();
    // Duplicate ids are found through host.lists, the same table connectorFrom uses to decide
    // whether an element exists.
    if (network->host.lists.count(element.id) != 0) fail(path, where + ".id", "element " + std::to_string(element.id) + " appears twice");
    element.name = e.value("name", std::string());
    // Kind defaults to "segment". Equipment, fitting and link elements are registered in the
    // host's sets after their connectors are read; segments go into none of them.
    element.kind = e.value("kind", std::string("segment"));
    if (element.kind != "equipment" && element.kind != "fitting" && element.kind != "segment" && element.kind != "link") {
      fail(path, where + ".kind", "expected equipment, fitting, segment or link");
    }
    // The element's domain and classification default to Undefined, and become the defaults for
    // its connectors.
    const Domain domain = e.contains("domain") ? enumFrom(e["domain"], domainNames(), path, where + ".domain") : Domain::Undefined;
    const SystemTypes::Type type = e.contains("classification")
                                       ? enumFrom(e["classification"], classifications, path, where + ".classification")
                                       : SystemTypes::Type::Undefined;
    if (!e.contains("connectors") || !e["connectors"].is_array() || e["connectors"].empty()) {
      fail(path, where + ".connectors", "expected a list of at least one connector");
    }
    for (std::size_t k = 0; k < e["connectors"].size(); ++k) {
      readConnector(*network, element.id, domain, type, e["connectors"][k], path,
                    where + ".connectors[" + std::to_string(k) + "]");
    }
    // Equipment records the element's domain, not any domain a connector set for itself.
    if (element.kind == "equipment") network->host.equipment[element.id] = {domain};
    if (element.kind == "fitting") network->host.fittings.insert(element.id);
    if (element.kind == "link") network->host.mepLinks.insert(element.id);
    network->elements.push_back(std::move(element));
  }
  // `used` is shared by connections and the join, so each connector may appear at most once across
  // both. Links do not consult it.
  std::set<ConnectorID> used;
  const auto pairFrom = [&](const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 2) fail(path, where, "expected [\"e:c\", \"e:c\"]");
    const ConnectorID a = connectorFrom(*network, value[0], path, where + "[0]");
    const ConnectorID b = connectorFrom(*network, value[1], path, where + "[1]");
    if (a == b) fail(path, where, "a connector cannot be connected to itself");
    for (const ConnectorID& id : {a, b}) {
      if (!used.insert(id).second) fail(path, where, "connector " + narrow(id.toString()) + " is connected twice");
    }
    return std::make_pair(a, b);
  };
  if (doc.contains("connections")) {
    if (!doc["connections"].is_array()) fail(path, "connections", "expected a list");
    for (std::size_t i = 0; i < doc["connections"].size(); ++i) {
      network->connections.push_back(pairFrom(doc["connections"][i], "connections[" + std::to_string(i) + "]"));
    }
  }
  if (doc.contains("links")) {
    if (!doc["links"].is_array()) fail(path, "links", "expected a list");
    for (std::size_t i = 0; i < doc["links"].size(); ++i) {
      const std::string where = "links[" + std::to_string(i) + "]";
      const json& link = doc["links"][i];
      if (!link.is_array() || link.size() != 2) fail(path, where, "expected [\"e:c\", \"e:c\"]");
      const ConnectorID a = connectorFrom(*network, link[0], path, where + "[0]");
      const ConnectorID b = connectorFrom(*network, link[1], path, where + "[1]");
      // A link is stored from both ends, so either end finds the other. A connector named in a
      // later link has its earlier partner replaced.
      network->host.linkEnds[a] = b;
      network->host.linkEnds[b] = a;
    }
  }
  // Without "join", the pair keeps its default value. runMepRoad skips it by testing element != 0,
  // a value that no validated element id (1 or more) can have.
  if (doc.contains("join")) network->join = pairFrom(doc["join"], "join");
  return network;
}

// --- The road -----------------------------------------------------------------------------------

namespace {

std::string idText(const ConnectorID& id) { return narrow(id.toString()); }

// Joins two connectors as a host does: only when the manager allows it.
bool joinConnectors(MepNetwork& network, SystemManager& manager, const ConnectorID& a, const ConnectorID& b,
                    MepResult& result) {
  bool allowed = false;
  {
    // The block limits the RecipientConnectors object, made over result.errors and the two
    // connectors, to the isConnectable call.
    Errors::RecipientConnectors recipient(result.errors, {a, b});
    allowed = manager.isConnectable(a, b, result.errors);
  }
  if (!allowed) {
    // A refusal is only recorded as a step; the connectors stay unconnected and processing goes
    // on.
    result.steps.push_back("refused " + idText(a) + " - " + idText(b));
    return false;
  }
  network.host.connect(a, b);
  return true;
}

// Rebuilds the system of every equipment connector, as a host does after opening a document.
void rebuildFrom(MepNetwork& network, SystemManager& manager, const ConnectorID& start, MepResult& result) {
  // Each rebuild gets a fresh helper; its errors are copied into result.errors once updateSystem
  // returns.
  auto helper = std::make_shared<SystemBuildHelper>();
  std::shared_ptr<System> system;
  const Domain domain = network.host.connector(start)->params.domain;
  const bool built = manager.updateSystem(network.host.model, domain, start, walkConnections(network.host, start),
                                          system, helper);
  // `system` is read only when `built` is true; otherwise the step reads "no system from
  // <connector>".
  result.steps.push_back((built ? "rebuilt " + narrow(system->name) : std::string("no system")) + " from " + idText(start));
  for (const Error& error : helper->errors.getEntries()) result.errors.add(error);
}

}  // namespace

MepResult runMepRoad(MepNetwork& network, SystemManager& manager) {
  MepResult result;
  // Every listed connection is tried, in file order, before any system is rebuilt.
  for (const auto& [a, b] : network.connections) joinConnectors(network, manager, a, b, result);
  for (const MepNetwork::Element& element : network.elements) {
    if (element.kind != "equipment") continue;
    // Equipment connectors are visited in for_each_const order. A connector that an earlier
    // rebuild already took into a system is skipped, so one system is not rebuilt once per
    // connector on it.
    network.host.lists.at(element.id)->for_each_const([&](const ConnectorElement& connector) {
      const ConnectorID id = network.host.id(element.id, connector.number);
      if (!manager.isMemberOfAnySystemByConnector(id)) rebuildFrom(network, manager, id, result);
    });
  }
  // The join comes last, so it is tested against systems that already exist.
  const auto& [a, b] = network.join;
  if (a.element != 0) {
    result.steps.push_back("join " + idText(a) + " - " + idText(b));
    if (joinConnectors(network, manager, a, b, result)) {
      // Rebuild from the base of the system the join touches, else from the first connector.
      ConnectorID start = a;
      std::shared_ptr<System> system;
      // Rebuilding starts from the root of a's system, else of b's system. If neither connector is
      // in a system, or the root is not valid, it starts from a.
      if (manager.findSystemByConnector(a, system) || manager.findSystemByConnector(b, system)) {
        const ConnectorID root = system->getRootConnector();
        if (root.isValid()) start = root;
      }
      rebuildFrom(network, manager, start, result);
    }
  }
  // Systems are gathered in the manager's foreach order, after every step above.
  manager.foreach([&](std::shared_ptr<System> system) { result.systems.push_back(system); });
  return result;
}

// --- Output -------------------------------------------------------------------------------------

namespace {

std::vector<std::string> leavesOf(const System& system) {
  std::vector<std::string> leaves;
  system.foreach_leafs([&](const ConnectorID& id) { leaves.push_back(idText(id)); });
  return leaves;
}

std::vector<std::string> textsOf(const std::set<ConnectorID>& ids) {
  std::vector<std::string> texts;
  for (const ConnectorID& id : ids) texts.push_back(idText(id));
  return texts;
}

// Gives "none" for an empty list, else the texts separated by ", ".
std::string joined(const std::vector<std::string>& texts) {
  if (texts.empty()) return "none";
  std::string out;
  for (const std::string& text : texts) out += (out.empty() ? "" : ", ") + text;
  return out;
}

std::vector<std::string> errorLines(const Errors& errors) {
  // Errors are listed through a filter with merge set, so the count printed is of the filtered
  // list, not of every entry added.
  Error::FilterParameters filter;
  filter.merge = true;
  std::vector<std::string> lines;
  for (const Error& error : errors.getFilteredList(filter)) lines.push_back(narrow(error.toString()));
  return lines;
}

}  // namespace

void printMepText(const MepNetwork& network, const MepResult& result, std::ostream& out) {
  // The counts cover the file's elements and connections only; links and the join are not counted.
  out << "Network: " << network.elements.size() << " elements, " << network.connections.size() << " connections\n";
  for (const std::string& step : result.steps) out << "  " << step << "\n";
  for (const auto& system : result.systems) {
    out << "System " << narrow(system->name) << " (" << narrow(SystemTypes::getDomainName(system->domain)) << ", "
        << narrow(SystemTypes::getClassificationName(system->type)) << ")\n"
        << "  Sections       : " << narrow(system->toListCtrl()) << "\n"
        << "  Root           : " << idText(system->getRootConnector()) << "\n"
        << "  Leaves         : " << joined(leavesOf(*system)) << "\n"
        << "  End members    : " << joined(textsOf(system->getEndMemberItems())) << "\n"
        << "  Open connectors: " << joined(textsOf(system->getOpenedConnectors())) << "\n";
  }
  const auto lines = errorLines(result.errors);
  // Prints "none" when the filtered list is empty, else its length, then one indented line per
  // error.
  out << "Errors: " << (lines.empty() ? "none" : std::to_string(lines.size())) << "\n";
  for (const std::string& line : lines) out << "  " << line << "\n";
}

nlohmann::json mepJson(const MepNetwork& network, const MepResult& result) {
  json systems = json::array();
  for (const auto& system : result.systems) {
    json sections = json::array();
    for (const System::Section& section : system->getSections()) {
      // Each section carries its number and its own connector list text, where text output prints
      // one list per system.
      sections.push_back({{"number", section.number}, {"connectors", narrow(section.toListCtrl())}});
    }
    systems.push_back({{"name", narrow(system->name)},
                       {"id", Convert::GUID::GUIDToString(system->guid, Convert::GUID::Braced)},
                       {"domain", narrow(SystemTypes::getDomainName(system->domain))},
                       {"classification", narrow(SystemTypes::getClassificationName(system->type))},
                       {"sections", sections},
                       {"root", idText(system->getRootConnector())},
                       {"leaves", leavesOf(*system)},
                       {"endMembers", textsOf(system->getEndMemberItems())},
                       {"openConnectors", textsOf(system->getOpenedConnectors())}});
  }
  // The JSON carries the same content as the text output, plus each system's braced identifier and
  // its sections listed one by one.
  return {{"elements", network.elements.size()},
          {"connections", network.connections.size()},
          {"steps", result.steps},
          {"systems", systems},
          {"errors", errorLines(result.errors)}};
}

}  // namespace typesdll_tool
