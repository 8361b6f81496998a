#ifndef TYPES_MEP_REFERENCE_WALK_H
#define TYPES_MEP_REFERENCE_WALK_H

// The walk a host makes over its connection graph before it asks the system manager to rebuild a
// system, done over the reference host's connections: from the start connector through each
// connection to the connected element; an element with two connectors continues the run through
// its other connector, one with more ends the run and starts a new run at each other connector (in number order),
// one with a single connector ends it. Each connector is taken once; the walk does not recurse.

#include "types/export.h"
#include "types/mep/connector_id_chain.h"
#include "types/mep/reference_host.h"

namespace TypesDll::MEP {

TYPESDLL_API ConnectorIDChains walkConnections(const ReferenceHost& host, const ConnectorID& start);

}  // namespace TypesDll::MEP

#endif
