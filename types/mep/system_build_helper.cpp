/*
 * Fills and reads a per-build cache of connector lists keyed by element number, loading each
 * element at most once through the host hook. It also compares connectors against one stored
 * cross-section within a fixed tolerance.
 */
#include "types/mep/system_build_helper.h"

#include <cmath>

namespace TypesDll::MEP {

void SystemBuildHelper::add(int model, int element) {
  // An element that is already held is never reloaded, so the first successful load wins. Without
  // the load hook nothing is stored.
  if (lists.count(element) != 0 || !StaticFunctions::_fnLoadConnectorElementList) return;
  std::shared_ptr<ConnectorElementList> list;
  // The list is requested through connector number 0 of the element. A load that reports success
  // but yields an empty pointer is not stored.
  if (StaticFunctions::_fnLoadConnectorElementList(ConnectorID(model, element, 0), list) && list) {
    lists.emplace(element, std::move(list));
  }
}

std::shared_ptr<ConnectorElementList> SystemBuildHelper::getConnectorElementList(int element) const {
  const auto found = lists.find(element);
  return found == lists.end() ? nullptr : found->second;
}

void ORBMEPNetworkAnalyser::setSectionShape(const ConnectorElement& connector) {
  explicitRadius = connector.hasExplicitRadius();
  if (explicitRadius) radius = connector.getRadius();
  size1 = connector.getSize1();
  size2 = connector.getSize2();
  profileType = connector.profileType;
  valid = true;
}

bool ORBMEPNetworkAnalyser::isSameSectionShape(const ConnectorElement& connector) const {
  // Sizes or radii whose difference is below 5e-6 count as equal.
  constexpr double tolerance = 5e-6;
  if (!valid || connector.profileType != profileType) return false;
  // Only the stored explicitRadius decides this branch, not the other connector's flag; round
  // shapes with an explicit radius compare radii alone.
  if (profileType == ProfileType::Round && explicitRadius) {
    return std::fabs(connector.getRadius() - radius) < tolerance;
  }
  const auto near = [](double a, double b) { return std::fabs(a - b) < tolerance; };
  const double c1 = connector.getSize1();
  const double c2 = connector.getSize2();
  // Sizes may match swapped: a stored 200 x 100 against 100 x 200 fails the first pairing but
  // passes the second, since near(100, 100) and near(200, 200) both hold.
  return (near(c1, size1) && near(c2, size2)) || (near(c1, size2) && near(c2, size1));
}

}  // namespace TypesDll::MEP
