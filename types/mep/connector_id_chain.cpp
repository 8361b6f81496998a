/*
 * ConnectorIDChain is a vector of identifiers kept free of duplicates by a position map. The map
 * stays valid under front insertion through a running count of front insertions instead of
 * renumbering. ConnectorIDChains looks for equipment at the ends of its first or last chain.
 * ConnectorIDTree visits the last identifier of each leaf chain.
 */
#include "types/mep/connector_id_chain.h"

#include <algorithm>
#include <utility>

#include "types/mep/connector_element_list.h"

namespace TypesDll::MEP {

bool ConnectorIDChain::add(const ConnectorID& id, bool atBack) {
  if (positions.count(id) != 0) return false;
  if (atBack) {
    push_back(id);
    // Stored positions become current indexes when frontInsertions is added back, using unsigned
    // wrap-around. Push A (stored 0), insert B at the front (count 1, stored 2^64-1), then push C
    // (stored 3-1-1 = 1); find then gives A 1, B 0 and C 2.
    positions.emplace(id, static_cast<unsigned long long>(size() - 1) - frontInsertions);
  } else {
    insert(begin(), id);
    ++frontInsertions;
    positions.emplace(id, 0ull - frontInsertions);
  }
  return isConsistent();
}

ConnectorIDChain& ConnectorIDChain::operator=(const std::vector<ConnectorID>& ids) {
  clear();
  // Results of add are ignored, so a repeated identifier keeps only its first place.
  for (const ConnectorID& id : ids) add(id, true);
  return *this;
}

void ConnectorIDChain::clear() {
  std::vector<ConnectorID>::clear();
  positions.clear();
  frontInsertions = 0;
}

bool ConnectorIDChain::find(const ConnectorID& id, std::size_t& index) const {
  // index is left untouched whenever false is returned.
  if (empty() || !isConsistent()) return false;
  const auto found = positions.find(id);
  if (found == positions.end()) return false;
  index = static_cast<std::size_t>(found->second + frontInsertions);
  return true;
}

void ConnectorIDChain::copyFrom(int model, int element, const ConnectorElementList& list) {
  clear();
  list.for_each_const(
      [&](const ConnectorElement& connector) { add(ConnectorID(model, element, connector.number), true); });
}

bool ConnectorIDChain::findEquipment(int& index, Domain domain, bool atStart) const {
  index = -1;
  if (empty()) return false;
  const ConnectorID& end = atStart ? front() : back();
  if (!end.isEquipment(domain)) return false;
  index = atStart ? 0 : static_cast<int>(size() - 1);
  return true;
}

void ConnectorIDChain::rebuildPositions() {
  positions.clear();
  // Any reordering of the elements makes stored offsets stale; this maps each identifier to its
  // plain index again.
  frontInsertions = 0;
  for (std::size_t i = 0; i < size(); ++i) positions.emplace((*this)[i], static_cast<unsigned long long>(i));
}

bool ConnectorIDChains::findEquipment(int& index, Domain domain, bool atStart) const {
  if (empty()) return false;
  // The first chain's front serves the start and the last chain's back the end; with no chains,
  // index is not written.
  return atStart ? front().findEquipment(index, domain, true) : back().findEquipment(index, domain, false);
}

void ConnectorIDChains::reverse() {
  if (empty()) return;
  ConnectorIDChain& first = front();
  std::reverse(first.begin(), first.end());
  first.rebuildPositions();
}

void ConnectorIDTree::foreach_leafs(std::function<void(const ConnectorID&)> fn) const {
  // Depth-first walk with an explicit stack of (node, next child), so leaves are reported left to
  // right; a leaf with an empty chain reports nothing.
  std::vector<std::pair<const ConnectorIDTree*, std::size_t>> path{{this, 0}};
  while (!path.empty()) {
    auto& [node, nextChild] = path.back();
    if (node->children.empty()) {
      if (!node->chain.empty()) fn(node->chain.back());
      path.pop_back();
    } else if (nextChild < node->children.size()) {
      const ConnectorIDTree* child = &node->children[nextChild++];
      path.emplace_back(child, 0);
    } else {
      path.pop_back();
    }
  }
}

}  // namespace TypesDll::MEP
