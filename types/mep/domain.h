#ifndef TYPES_MEP_DOMAIN_H
#define TYPES_MEP_DOMAIN_H

// The domain of a connector or system: which kind of building-services network it belongs to.
// The values are stored in the host's records; -1 is a connector whose domain is not set.

#include "types/export.h"

namespace TypesDll::MEP {

enum class Domain : int {
  Undefined = -1,
  Electrical = 0,
  Mechanical = 1,
  Piping = 2,
  CableTray = 3,
  Analytical = 4,
  Conduit = 5,
};

// A domain with the position in which it is offered to the user. Ordered by the position alone.
struct TYPESDLL_API DomainWithOrder {
  Domain domain = Domain::Undefined;
  int order = 0;

  DomainWithOrder() = default;
  DomainWithOrder(Domain domain, int order) : domain(domain), order(order) {}

  bool operator<(const DomainWithOrder& other) const { return order < other.order; }
};

}  // namespace TypesDll::MEP

#endif
