/*
 * Geometry and join rules for one connector. transform maps its three points through an affine
 * matrix, and isValidPlane checks that those points span a plane. isConnectionEnabled needs plain
 * equality of domain, classification and (optionally) profile before applying the direction rule.
 */
#include "types/mep/connector_element.h"

#include <cmath>

namespace TypesDll::MEP {

namespace {

// Reads the first twelve entries of m as a row-major 3x4 matrix with the translation in the last
// column; the axis points are translated too, since they are positions rather than directions.
Point_base transformed(const Transf_base& t, const Point_base& p) {
  const double* m = t.m;
  return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
          m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
}

}  // namespace

void ConnectorElement::transform(const Transf_base& t) {
  origin = transformed(t, origin);
  xAxis = transformed(t, xAxis);
  yAxis = transformed(t, yAxis);
}

void ConnectorElement::regenrateGUID() { generateGUID(true); }

double ConnectorElement::getRadius() const { return radius ? *radius : size1 * 0.5; }

void ConnectorElement::initalize(const Point_base& o, const Point_base& x, const Point_base& y) {
  origin = o;
  xAxis = x;
  yAxis = y;
}

void ConnectorElement::clear() {
  guid = ORBGUID();
  time = TimeStamp(0);
  size1 = 0.0;
  size2 = 0.0;
  profileType = ProfileType::None;
  direction = Direction::None;
  origin = xAxis = yAxis = Point_base();
  params.reset();
}

bool ConnectorElement::isValidPlane() const {
  // The triangle's area is half the length of (origin - xAxis) x (xAxis - yAxis). For origin
  // (0,0,0), xAxis (1,0,0) and yAxis (0,1,0) the cross product is (0,0,1), so the area is 0.5 and
  // the plane is valid; collinear or coincident points give 0.
  const double ax = origin.x - xAxis.x, ay = origin.y - xAxis.y, az = origin.z - xAxis.z;
  const double bx = xAxis.x - yAxis.x, by = xAxis.y - yAxis.y, bz = xAxis.z - yAxis.z;
  const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
  return 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz) > 6e-6;
}

bool ConnectorElement::isConnectionEnabledByDirection(const ConnectorElement& other) const {
  const Direction a = direction;
  const Direction b = other.direction;
  // Bidirectional fits anything, In fits only Out, and None fits only None, so In with In or None
  // with Out is refused.
  if (a == Direction::Bidirectional || b == Direction::Bidirectional) return true;
  if ((a == Direction::In && b == Direction::Out) || (a == Direction::Out && b == Direction::In)) return true;
  return a == Direction::None && b == Direction::None;
}

bool ConnectorElement::isConnectionEnabled(const ConnectorElement& other, bool compareProfiles) const {
  if (params.domain != other.params.domain) return false;
  if (compareProfiles && profileType != other.profileType) return false;
  if (params.systemType != other.params.systemType) return false;
  return isConnectionEnabledByDirection(other);
}

}  // namespace TypesDll::MEP
