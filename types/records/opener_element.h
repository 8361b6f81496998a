#ifndef TYPES_RECORDS_OPENER_ELEMENT_H
#define TYPES_RECORDS_OPENER_ELEMENT_H

// An opener: the moving part of a door or a window, given by two points, two values (one of them
// an angle), a type, a count and two flags. The host reads and writes openers through the hooks of
// their list.

#include <cstdint>

#include "types/core/geometry.h"
#include "types/core/guid.h"
#include "types/export.h"
#include "types/records/aml_element_list.h"

namespace TypesDll::Openers {

class TYPESDLL_API OpenerElement : public IAMLElement, public UniqueObject {
public:
  // The kinds of opener are the host's; the library only keeps the value.
  enum Type : std::int32_t {};

  // An angle in degrees brought into [0, 360); angles within 5e-6 below 360 give 0. Not-a-number
  // and infinite angles give not-a-number.
  static double normalizeDeg(double angle);

  // Flag set, values 0, points at the origin, type and count 0, last flag false, and the empty
  // identifier with time 0.
  void clear();
  // Sets every field but the identity.
  void initialize(const Point_base& first, const Point_base& second, double firstValue,
                  bool firstFlag, Type type, double secondValue, int count, bool lastFlag);

  // Moves both points.
  void transform(const Transf_base& t) override;
  const ORBGUID& getGUID() const override { return guid; }

  std::int32_t firstFlag = 1;  // a bool kept in 32 bits
  double secondValue = 0.0;
  double firstValue = 0.0;
  Point_base firstPoint;
  Point_base secondPoint;
  Type type{};
  std::int32_t count = 0;
  bool lastFlag = false;
};

}  // namespace TypesDll::Openers

#endif
