#ifndef TYPES_MEP_CONNECTOR_ELEMENT_H
#define TYPES_MEP_CONNECTOR_ELEMENT_H

// One connection point of a building-services element (duct, pipe, cable tray, fitting or
// equipment): where it sits and how it is oriented, its domain and system classification, its
// profile and size, its flow direction and its per-domain engineering parameters, with the rules
// that decide whether two connectors may be joined.

#include <boost/optional.hpp>

#include "types/core/geometry.h"
#include "types/core/guid.h"
#include "types/export.h"
#include "types/mep/connector_element_params.h"
#include "types/mep/connector_kinds.h"
#include "types/mep/domain.h"
#include "types/mep/system_types.h"
#include "types/records/aml_element_list.h"

namespace TypesDll::MEP {

class TYPESDLL_API ConnectorElement : public IAMLElement, public UniqueObject {
public:
  ConnectorElement() = default;
  ConnectorElement(const ConnectorElement&) = default;
  ConnectorElement& operator=(const ConnectorElement&) = default;
  ~ConnectorElement() override = default;

  // Moves the three points (rotation and translation); sizes and radius are not scaled.
  void transform(const Transf_base& t) override;
  const ORBGUID& getGUID() const override { return guid; }
  // A new identifier from the system's generator, and the time stamp set to now.
  virtual void regenrateGUID();

  virtual double getSize1() const { return size1; }
  virtual double getSize2() const { return size2; }
  virtual bool hasExplicitRadius() const { return radius.has_value(); }
  // The explicit radius when there is one (even 0), otherwise half of size 1.
  virtual double getRadius() const;
  virtual Domain& getDomain() { return params.domain; }
  virtual ProfileType& getProfileType() { return profileType; }
  virtual SystemTypes::Type& getSystemType() { return params.systemType; }
  virtual Direction& getDirection() { return direction; }

  // Sets origin, X-axis point and Y-axis point.
  virtual void initalize(const Point_base& origin, const Point_base& xAxis, const Point_base& yAxis);
  // Empty identity, zero sizes and points, no profile, direction None, and the parameters reset;
  // the explicit radius and the connector number are kept.
  virtual void clear();
  virtual void setOrigin(const Point_base& point) { origin = point; }
  virtual void setXAxis(const Point_base& point) { xAxis = point; }
  virtual void setYAxis(const Point_base& point) { yAxis = point; }

  // Whether the two connectors may be joined: the same domain, the same classification, the same
  // profile when `compareProfiles` is set, and directions that fit (see Direction).
  bool isConnectionEnabled(const ConnectorElement& other, bool compareProfiles) const;

  ConnectorElementParams params;
  // The connection point, and a point on each of the connector's local X and Y axes.
  Point_base origin;
  Point_base xAxis;
  Point_base yAxis;
  boost::optional<double> radius;
  // The connector's ordinal within its list.
  int number = 0;
  // Diameter or width, and height of the profile.
  double size1 = 0.0;
  double size2 = 0.0;
  ProfileType profileType = ProfileType::None;
  Direction direction = Direction::None;

protected:
  // The triangle origin, X-axis point, Y-axis point has an area above 6e-6.
  bool isValidPlane() const;
  bool isConnectionEnabledByDirection(const ConnectorElement& other) const;
};

}  // namespace TypesDll::MEP

#endif
