#ifndef TYPES_MEP_ELECTRICAL_LOAD_CLASSIFICATION_H
#define TYPES_MEP_ELECTRICAL_LOAD_CLASSIFICATION_H

// The electrical load classification of a connector: named parameters and the demand-factor
// definition that the host's load calculation uses. The library only carries and clears these
// records; members named by kind and position (text2, value64, flag1...) have no settled meaning.

#include <string>
#include <vector>

#include "types/export.h"
#include "types/property/parameter_entity.h"

namespace TypesDll::MEP {

// One row of a demand-factor table.
struct TYPESDLL_API ElectricalDemandFactorValue {
  double factor = 0.0;
  double maximum = 0.0;
  double minimum = 0.0;

  void clear() { *this = ElectricalDemandFactorValue(); }
};

struct TYPESDLL_API ElectricalDemandFactorDefinition {
  std::string name;
  std::vector<ElectricalDemandFactorValue> values;
  long long value64 = 0;
  int value32 = 0;
  bool flag = false;

  void clear() { *this = ElectricalDemandFactorDefinition(); }
};

struct TYPESDLL_API ParamElem {
  std::string name;
  Parameters::Entity entity;
  long long value64 = 0;

  // Empties the name, clears the entity and zeroes the number.
  void clear();
};

struct TYPESDLL_API ParamElemElectricalLoadClassification {
  ParamElem param;
  bool flag1 = false;
  bool flag2 = false;
  bool flag3 = false;
  bool flag4 = false;
  bool flag5 = false;

  void clear();
};

struct TYPESDLL_API ElectricalLoadClassification {
  std::string name;
  std::string text2;
  std::string text3;
  std::string text4;
  std::string text5;
  std::string text6;
  std::string text7;
  std::string text8;
  Parameters::Entity entity;
  long long value64 = 0;
  int value32a = 0;
  int value32b = 0;
  ElectricalDemandFactorDefinition demandFactor;
  ParamElemElectricalLoadClassification param1;
  ParamElemElectricalLoadClassification param2;
  ParamElemElectricalLoadClassification param3;
  long long value64b = 0;
  ParamElemElectricalLoadClassification param4;
  ParamElemElectricalLoadClassification param5;
  long long value64c = 0;
  std::string text9;

  // Empties every text and the demand-factor values, clears the entities, zeroes the numbers and
  // sets every flag false.
  void clear();
};

}  // namespace TypesDll::MEP

#endif
