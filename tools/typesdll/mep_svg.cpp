// The plan view of an MEP network: every element with two or more connectors is one run (a path
// through its connector origins, or from its centre to each connector when it branches), drawn in
// the colour of its system; equipment is a square at its connectors; open connectors are ringed
// and connectors named by errors crossed, both in red; a legend names the systems.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "mep_network.h"
#include "types/core/convert.h"

namespace typesdll_tool {

using namespace TypesDll;
using namespace TypesDll::MEP;

namespace {

// Systems take colours by their index in the result and wrap round after the last entry; the
// legend uses the same index expression, so runs and legend rows match.
const char* const kPalette[] = {"#1f77b4", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b", "#17becf", "#e377c2", "#bcbd22"};

// Makes text fit for SVG element content and attribute values by replacing the four markup
// characters with entities; every other byte, including UTF-8 sequences, passes through unchanged.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Every coordinate and size goes through this, giving one decimal place, e.g. 12.345 becomes
// "12.3", which keeps the markup short.
std::string number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

}  // namespace

// Builds the picture in passes: a colour per element from the systems, the bounding box of all
// connector origins, runs and equipment squares per element in document order, then rings and
// crosses per connector, and last the legend in a strip below the plan.
std::string mepSvg(const MepNetwork& network, const MepResult& result) {
  // Element -> colour of the first system (in the manager's order) that holds it.
  std::map<int, std::string> colourOf;
  // emplace keeps the first colour set for an element, so an element held by two systems takes the
  // colour of the earlier one.
  for (std::size_t i = 0; i < result.systems.size(); ++i) {
    const System& system = *result.systems[i];
    const std::string colour = kPalette[i % (sizeof kPalette / sizeof *kPalette)];
    const auto mark = [&](const ConnectorID& id) { colourOf.emplace(id.element, colour); };
    // Items and base connectors both mark their element, so an element reached only as a base
    // connector is still coloured.
    system.foreach_items([&](const ConnectorID& id, int) { mark(id); });
    for (const ConnectorID& base : system.getBaseConnectors()) mark(base);
  }
  std::set<ConnectorID> open;
  for (const auto& system : result.systems) {
    open.insert(system->getOpenedConnectors().begin(), system->getOpenedConnectors().end());
  }
  // Connectors named by any error, whichever check or build reported it; each gets a red cross in
  // the marking pass.
  std::set<ConnectorID> faulty;
  for (const Error& error : result.errors.getEntries()) {
    faulty.insert(error.getConnectors().begin(), error.getConnectors().end());
  }

  // Plan coordinates: x to the right, y upwards, scaled into a 800-wide drawing.
  double minX = std::numeric_limits<double>::max(), minY = minX;
  // The bounds start inverted so the first origin sets them; if no list has a connector, min stays
  // above max, which the check below catches.
  double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
  for (const auto& [element, list] : network.host.lists) {
    list->for_each_const([&](const ConnectorElement& c) {
      minX = std::min(minX, c.origin.x);
      maxX = std::max(maxX, c.origin.x);
      minY = std::min(minY, c.origin.y);
      maxY = std::max(maxY, c.origin.y);
    });
  }
  // With no connectors at all the box collapses to one point at zero, so the sizes below stay
  // finite.
  if (minX > maxX) minX = maxX = minY = maxY = 0;
  // The longer side is mapped to 700 units, e.g. a plan 14 wide and 7 high gets scale 50 and a
  // drawing 800 by 450 plus the legend; the floor of 1.0 keeps a single point or a straight line
  // from dividing by zero.
  const double span = std::max({maxX - minX, maxY - minY, 1.0});
  const double scale = 700.0 / span;
  const double width = (maxX - minX) * scale + 100;
  // One 24-unit row per system plus one more for the closing explanation line.
  const double legendHeight = 24.0 * static_cast<double>(result.systems.size() + 1);
  const double height = (maxY - minY) * scale + 100 + legendHeight;
  const auto px = [&](const Point_base& p) { return number(50 + (p.x - minX) * scale); };
  // y is flipped because SVG y grows downwards: the largest plan y lands at the top margin of 50.
  const auto py = [&](const Point_base& p) { return number(50 + (maxY - p.y) * scale); };

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << number(width) << "\" height=\"" << number(height)
      << "\" viewBox=\"0 0 " << number(width) << " " << number(height) << "\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  for (const MepNetwork::Element& element : network.elements) {
    // at() throws std::out_of_range if an element has no connector list in the host.
    const auto& list = network.host.lists.at(element.id);
    std::vector<Point_base> points;
    list->for_each_const([&](const ConnectorElement& c) { points.push_back(c.origin); });
    const auto found = colourOf.find(element.id);
    const std::string colour = found == colourOf.end() ? "#999999" : found->second;
    if (element.kind == "equipment") {
      for (const Point_base& p : points) {
        // The 18-unit square is centred on the connector: px and py return formatted text, which
        // is parsed back and shifted by half the side.
        svg << "<rect class=\"equipment\" x=\"" << number(std::stod(px(p)) - 9) << "\" y=\""
            << number(std::stod(py(p)) - 9) << "\" width=\"18\" height=\"18\" fill=\"" << colour << "\"><title>"
            << escaped(element.name) << "</title></rect>\n";
      }
    }
    // Elements with fewer than two connectors have no run; equipment among them has already been
    // drawn as squares.
    if (points.size() < 2) continue;
    std::string d;
    if (points.size() == 2) {
      // Two connectors: one straight segment between them.
      d = "M " + px(points[0]) + " " + py(points[0]) + " L " + px(points[1]) + " " + py(points[1]);
    } else {
      // Three or more connectors: a star from their mean position to each connector, e.g.
      // connectors at (0,0), (2,0) and (1,3) give a centre at (1,1); z is not used in the plan.
      Point_base centre{0, 0, 0};
      for (const Point_base& p : points) {
        centre.x += p.x / static_cast<double>(points.size());
        centre.y += p.y / static_cast<double>(points.size());
      }
      for (const Point_base& p : points) d += "M " + px(centre) + " " + py(centre) + " L " + px(p) + " " + py(p) + " ";
      // Drops the trailing space left after the last subpath.
      d.pop_back();
    }
    svg << "<path class=\"run\" d=\"" << d << "\" stroke=\"" << colour
        << "\" stroke-width=\"6\" stroke-linecap=\"round\" fill=\"none\"><title>" << escaped(element.name)
        << "</title></path>\n";
  }
  // Marks are drawn after all runs so rings and crosses lie on top of them.
  for (const auto& [element, list] : network.host.lists) {
    list->for_each_const([&](const ConnectorElement& c) {
      // The host turns element and connector number into the ConnectorID used by systems and
      // errors, so the two sets above can be looked up.
      const ConnectorID id = network.host.id(element, c.number);
      const std::string x = px(c.origin), y = py(c.origin);
      if (open.count(id)) {
        svg << "<circle class=\"open\" cx=\"" << x << "\" cy=\"" << y
            << "\" r=\"9\" stroke=\"red\" stroke-width=\"2\" fill=\"none\"/>\n";
      }
      if (faulty.count(id)) {
        // Two diagonal lines, each spanning 16 units, crossing at the connector.
        svg << "<g class=\"error\" stroke=\"red\" stroke-width=\"3\"><line x1=\"" << std::stod(x) - 8 << "\" y1=\""
            << std::stod(y) - 8 << "\" x2=\"" << std::stod(x) + 8 << "\" y2=\"" << std::stod(y) + 8
            << "\"/><line x1=\"" << std::stod(x) - 8 << "\" y1=\"" << std::stod(y) + 8 << "\" x2=\""
            << std::stod(x) + 8 << "\" y2=\"" << std::stod(y) - 8 << "\"/></g>\n";
      }
    });
  }
  // Legend rows start 10 units into the strip reserved below the plan.
  double y = height - legendHeight + 10;
  for (std::size_t i = 0; i < result.systems.size(); ++i, y += 24) {
    svg << "<rect x=\"20\" y=\"" << number(y) << "\" width=\"16\" height=\"16\" fill=\""
        << kPalette[i % (sizeof kPalette / sizeof *kPalette)] << "\"/><text x=\"44\" y=\"" << number(y + 13)
        << "\" font-family=\"sans-serif\" font-size=\"14\">" << escaped(Convert::UTF16ToUTF8(result.systems[i]->name))
        << "</text>\n";
  }
  // After the loop y already points at the row after the last system, the row reserved by the +1
  // in legendHeight.
  svg << "<text x=\"20\" y=\"" << number(y + 13)
      << "\" font-family=\"sans-serif\" font-size=\"12\" fill=\"red\">red ring: open connector, red cross: "
         "connector named by an error</text>\n</svg>\n";
  return svg.str();
}

}  // namespace typesdll_tool
