#ifndef TYPES_MEP_CONNECTOR_ELEMENT_PARAMS_H
#define TYPES_MEP_CONNECTOR_ELEMENT_PARAMS_H

// The engineering parameters of a connector, one record per domain, and the record that holds
// them with the connector's domain, classification and connection state. Every per-domain
// parameter is optional: an absent value means "not given", never zero.
//
// The member order and kinds are those of the stored records. Members with an engineering name
// are the ones whose meaning the stored field names make plain (flow, pressure drop, loss
// method...); members named by kind and position (double9, int4, bool1...) are carried and stored
// without a settled meaning.

#include <boost/optional.hpp>
#include <string>

#include "types/export.h"
#include "types/mep/domain.h"
#include "types/mep/electrical_load_classification.h"
#include "types/mep/system_types.h"

namespace TypesDll::MEP {

struct TYPESDLL_API ConnectorElementPipingParams {
  boost::optional<double> flow;
  boost::optional<double> flowFactor;
  boost::optional<double> fixtureUnits;
  boost::optional<double> pressureDrop;
  boost::optional<double> lossCoefficient;
  boost::optional<double> velocity;
  boost::optional<double> diameter;
  boost::optional<double> innerDiameter;
  boost::optional<double> double9;
  boost::optional<double> double10;
  boost::optional<double> double11;
  boost::optional<int> flowDirection;
  boost::optional<int> flowConfiguration;
  boost::optional<int> lossMethod;
  boost::optional<int> int4;
  boost::optional<int> int5;
  boost::optional<int> int6;
  boost::optional<bool> bool1;
  boost::optional<bool> bool2;
  boost::optional<double> double12;
  boost::optional<double> double13;

  // Disengages every parameter.
  void clear() { *this = ConnectorElementPipingParams(); }
};

struct TYPESDLL_API ConnectorElementHvacParams {
  boost::optional<double> flow;
  boost::optional<double> velocity;
  boost::optional<double> pressureDrop;
  boost::optional<double> lossCoefficient;
  boost::optional<double> staticPressure;
  boost::optional<double> double6;
  boost::optional<double> double7;
  boost::optional<double> double8;
  boost::optional<int> flowDirection;
  boost::optional<int> flowConfiguration;
  boost::optional<int> lossMethod;
  boost::optional<int> int4;
  boost::optional<int> int5;
  boost::optional<int> int6;
  boost::optional<int> int7;

  void clear() { *this = ConnectorElementHvacParams(); }
};

struct TYPESDLL_API ConnectorElementElectricalParams {
  boost::optional<double> voltage;
  boost::optional<double> apparentLoad;
  boost::optional<double> apparentLoadPhase1;
  boost::optional<double> apparentLoadPhase2;
  boost::optional<double> apparentLoadPhase3;
  boost::optional<double> powerFactor;
  boost::optional<int> numberOfPoles;
  boost::optional<int> powerFactorState;
  boost::optional<bool> bool1;
  boost::optional<bool> bool2;
  boost::optional<bool> bool3;

  void clear() { *this = ConnectorElementElectricalParams(); }
};

struct TYPESDLL_API ConnectorElementCableTrayConduitParams {
  boost::optional<double> double1;
  boost::optional<int> int1;
  boost::optional<double> double2;

  void clear() { *this = ConnectorElementCableTrayConduitParams(); }
};

struct TYPESDLL_API ConnectorElementParams {
  Domain domain = Domain::Undefined;
  SystemTypes::Type systemType = SystemTypes::Type::Undefined;
  long long value64 = 0;
  // Above 0 when the connector is connected.
  int connectionState = 0;
  // -1 when not connected.
  int connectedCounterpart = -1;
  boost::optional<std::wstring> text;
  ConnectorElementPipingParams piping;
  ConnectorElementHvacParams hvac;
  ConnectorElementElectricalParams electrical;
  ElectricalLoadClassification loadClassification;
  ConnectorElementCableTrayConduitParams cableTrayConduit;

  // Domain -1, classification Undefined, no connection, no text and no per-domain parameter. The
  // load classification is left as it is; it has its own clear.
  void reset();
};

}  // namespace TypesDll::MEP

#endif
