#ifndef TYPES_MEP_CONNECTOR_ID_CHAIN_H
#define TYPES_MEP_CONNECTOR_ID_CHAIN_H

// Runs of connector identifiers along which a network passes: a chain is one run in order (for
// example the two connectors of a duct, then those of the next fitting) with a map from each
// identifier to its position; chains are a list of runs; a tree branches into chains whose leaves
// are the open ends of a network. Systems are built from chains.

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

#include "types/export.h"
#include "types/mep/connector_id.h"
#include "types/mep/domain.h"

namespace TypesDll::MEP {

class ConnectorElementList;

// A run in which every identifier (by key) appears once. The run and its position map are
// consistent while they have the same size; changing the vector directly breaks that, and `find`
// then answers false.
class TYPESDLL_API ConnectorIDChain : public std::vector<ConnectorID> {
public:
  ConnectorIDChain() = default;

  // Appends (`atBack` true) or inserts at the front; a front insertion moves every other
  // identifier one position on. An identifier already in the chain is refused with false and
  // nothing changes. Otherwise answers whether run and map are consistent afterwards.
  bool add(const ConnectorID& id, bool atBack);
  // The chain of the identifiers in order, repetitions dropped.
  ConnectorIDChain& operator=(const std::vector<ConnectorID>& ids);
  void clear();

  // The position of the identifier; false when the chain is empty, inconsistent or lacks it.
  bool find(const ConnectorID& id, std::size_t& index) const;
  // The chain of the list's connectors in the list's order, as identifiers of the given model
  // and element; connectors with a repeated number appear once.
  void copyFrom(int model, int element, const ConnectorElementList& list);
  // Tests only the first identifier (`atStart` true) or only the last for being equipment of the
  // domain; on success sets `index` to its position, otherwise to -1.
  bool findEquipment(int& index, Domain domain, bool atStart) const;

  bool isConsistent() const { return size() == positions.size(); }
  // Makes the position map mirror the run again (repeated identifiers keep their first position).
  void rebuildPositions();

private:
  // Positions are stored relative to the number of front insertions so far, so that an insertion
  // at the front does not renumber every entry: position = stored + frontInsertions, modulo 2^64.
  std::map<ConnectorID, unsigned long long> positions;
  unsigned long long frontInsertions = 0;
};

class TYPESDLL_API ConnectorIDChains : public std::vector<ConnectorIDChain> {
public:
  // From the first chain's start (`atStart` true) or the last chain's end; false when empty.
  bool findEquipment(int& index, Domain domain, bool atStart) const;
  // Reverses the order of the identifiers in the first chain; the other chains and the order of
  // the chains stay.
  void reverse();
};

// A node of a branching network: a chain, a value the host gives meaning to, and child nodes.
struct TYPESDLL_API ConnectorIDTree {
  ConnectorIDChain chain;
  long long value = 0;
  std::vector<ConnectorIDTree> children;

  // Depth first, children in order: each leaf reports the last identifier of its chain (nothing
  // when its chain is empty). Deep trees do not grow the call stack.
  void foreach_leafs(std::function<void(const ConnectorID&)> fn) const;
};

}  // namespace TypesDll::MEP

#endif
