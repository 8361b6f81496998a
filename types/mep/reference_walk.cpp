/*
 * Builds the chains that walkConnections returns from a stack of pending start connectors and one
 * set of taken connectors. Each start popped off the stack opens one chain, and that chain follows
 * connections and two-connector elements until it reaches a dead end, a taken connector or a
 * branch.
 */
#include "types/mep/reference_walk.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace TypesDll::MEP {

ConnectorIDChains walkConnections(const ReferenceHost& host, const ConnectorID& start) {
  ConnectorIDChains chains;
  std::unordered_set<ConnectorID> taken;
  // Lists the connectors of the entered element other than `id` that are not yet taken, sorted by
  // connector number; the list is empty when the element has no list in the host.
  const auto othersOf = [&](const ConnectorID& id) {
    std::vector<ConnectorID> others;
    const auto list = host.lists.find(id.element);
    if (list == host.lists.end() || !list->second) return others;
    list->second->for_each_const([&](const ConnectorElement& connector) {
      const ConnectorID other(id.model, id.element, connector.number);
      if (other != id && taken.count(other) == 0) others.push_back(other);
    });
    std::sort(others.begin(), others.end(),
              [](const ConnectorID& a, const ConnectorID& b) { return a.connector < b.connector; });
    return others;
  };

  std::vector<ConnectorID> starts{start};
  while (!starts.empty()) {
    const ConnectorID first = starts.back();
    starts.pop_back();
    // A start that an earlier chain already took produces no chain of its own.
    if (!taken.insert(first).second) continue;
    ConnectorIDChain chain;
    chain.add(first, true);
    ConnectorID at = first;
    for (;;) {
      const auto connection = host.connections.find(at);
      // The run also stops when the far connector is already taken, so a loop that leads back ends
      // the chain instead of cycling.
      if (connection == host.connections.end() || !taken.insert(connection->second).second) break;
      const ConnectorID entry = connection->second;
      chain.add(entry, true);
      const std::vector<ConnectorID> others = othersOf(entry);
      if (others.size() != 1) {
        // Pushing in reverse makes the lowest-numbered branch connector pop first.
        starts.insert(starts.end(), others.rbegin(), others.rend());
        break;
      }
      // Marking the exit taken here keeps a later branch from restarting at it.
      taken.insert(others.front());
      chain.add(others.front(), true);
      at = others.front();
    }
    chains.push_back(std::move(chain));
  }
  return chains;
}

}  // namespace TypesDll::MEP
