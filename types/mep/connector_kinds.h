#ifndef TYPES_MEP_CONNECTOR_KINDS_H
#define TYPES_MEP_CONNECTOR_KINDS_H

// The profile of a connector's cross-section and the flow direction through it. Both are stored
// as 32-bit numbers; the host may use values that have no name here, and they pass through
// unchanged. Their display names come from the host.

namespace TypesDll::MEP {

// -1 is a connector without profile. The names follow the rotation rules of systems: a round
// profile turns by any angle, a square one by quarter turns, an oval one by half turns and a
// rectangular one by quarter turns only when its two sizes are equal. Profiles 64 and 65 never
// turn.
enum class ProfileType : int {
  None = -1,
  Round = 0,
  Rectangular = 1,
  Oval = 2,
  Square = 3,
};

// Two connectors may be joined when either is Bidirectional, when one is In and the other Out,
// or when both are None.
enum class Direction : int {
  None = 0,
  In = 1,
  Out = 2,
  Bidirectional = 3,
};

}  // namespace TypesDll::MEP

#endif
