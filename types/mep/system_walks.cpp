/*
 * Walks a system's sections as a graph of connectors. The root comes from the base connectors or
 * the section ends, and an explicit stack enters each section once. It follows each section to its
 * far end, then goes through that element's connectors or across its MEP link into the sections
 * that touch it. Connectors where the walk stops are leaves; fillLeafCaches sorts them into end
 * members and open connectors, cached by time and revision. A separate iterator steps through a
 * section position by position, then branches to sections that start on the same element.
 */
#include <map>
#include <unordered_map>

#include "types/mep/connector_element_list.h"
#include "types/mep/system.h"

namespace TypesDll::MEP {

namespace {

// True only when the hook exists, reports success and leaves a non-null list; with a null hook it
// gives false without touching `list`.
bool loadList(const ConnectorID& id, std::shared_ptr<ConnectorElementList>& list) {
  return StaticFunctions::_fnLoadConnectorElementList && StaticFunctions::_fnLoadConnectorElementList(id, list) &&
         list;
}

// Where sections start (entered forwards) or end (entered backwards), for the leaf walk: by
// connector key, the sections in ascending order, each at most once per key, and a cursor past
// the entries already entered.
class SectionEnds {
public:
  struct Entry {
    int section;
    bool forwards;
  };

  // A section is indexed at its front key as entered forwards and, when its back key differs, at
  // its back key as entered backwards. Sections are added in index order, so each key's entries
  // ascend, and empty sections are never indexed. For example, a section 4 running from key 10
  // back to key 10 appears once, under key 10, forwards.
  explicit SectionEnds(const std::vector<System::Section>& sections) {
    for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
      const auto& ids = sections[i].ids;
      if (ids.empty()) continue;
      byKey[ids.front().key].entries.push_back({i, true});
      if (ids.back().key != ids.front().key) byKey[ids.back().key].entries.push_back({i, false});
    }
  }

  // The first section not yet entered that starts or ends at the connector.
  const Entry* firstNotEntered(const ConnectorID& id, const std::vector<char>& entered) {
    // Only the connector's key is looked up. The cursor moves forward for good, which works
    // because entered flags are only ever set, never cleared, so a skipped entry never needs
    // checking again.
    const auto found = byKey.find(id.key);
    if (found == byKey.end()) return nullptr;
    Slot& slot = found->second;
    while (slot.next < slot.entries.size() && entered[slot.entries[slot.next].section]) ++slot.next;
    return slot.next < slot.entries.size() ? &slot.entries[slot.next] : nullptr;
  }

private:
  struct Slot {
    std::vector<Entry> entries;
    std::size_t next = 0;
  };
  std::unordered_map<long long, Slot> byKey;
};

}  // namespace

// Without the list-loading hook there is no root, so the leaf walk does nothing. The first valid
// base connector is kept only if it is equipment of the system's domain. Failing that, the first
// section whose front or back is such equipment gives the root, front before back. Failing that,
// the root is the front of the first section.
ConnectorID System::getRootConnector() const {
  const ConnectorID invalid;
  if (!StaticFunctions::_fnLoadConnectorElementList) return invalid;
  ConnectorID candidate = invalid;
  for (const ConnectorID& base : baseConnectors) {
    if (base.isValid()) {
      candidate = base;
      break;
    }
  }
  if (candidate.isValid() && !candidate.isEquipment(domain)) candidate = invalid;
  if (!candidate.isValid()) {
    for (const Section& section : sections) {
      if (section.ids.empty()) continue;
      if (section.ids.front().isEquipment(domain)) return section.ids.front();
      if (section.ids.back().isEquipment(domain)) return section.ids.back();
    }
  }
  if (candidate.isValid()) return candidate;
  // This fallback is taken even when that connector is not equipment. An empty first section gives
  // an invalid root even if later sections have connectors.
  if (!sections.empty() && !sections.front().ids.empty()) return sections.front().ids.front();
  return invalid;
}

void System::foreach_leafs(std::function<void(const ConnectorID&)> fn) const {
  const ConnectorID root = getRootConnector();
  if (!root.isValid()) return;
  // With no sections, the root itself is the only leaf.
  if (sections.empty()) {
    fn(root);
    return;
  }
  SectionEnds ends(sections);
  std::vector<char> entered(sections.size(), 0);
  const SectionEnds::Entry* start = ends.firstNotEntered(root, entered);
  // When no section starts or ends at the root's key, nothing is reported.
  if (!start) return;

  std::map<int, std::shared_ptr<ConnectorElementList>> lists;
  // Sections still to enter, the next on top; a section found twice is entered once.
  std::vector<SectionEnds::Entry> pending{*start};
  std::vector<SectionEnds::Entry> found;
  while (!pending.empty()) {
    const SectionEnds::Entry entry = pending.back();
    pending.pop_back();
    // A section may be pushed several times before it is entered. The flag is set when it is
    // popped, so the later copies are skipped.
    if (entered[entry.section]) continue;
    entered[entry.section] = 1;
    const auto& ids = sections[entry.section].ids;
    // Entering forwards means arriving at the front, so the walk continues from the back, and the
    // reverse for backwards.
    const ConnectorID& farEnd = entry.forwards ? ids.back() : ids.front();

    const bool onLink = farEnd.isMEPLink();
    // Equipment at the far end is a leaf, and the walk goes no further there.
    if (!onLink && farEnd.isEquipment(domain)) {
      fn(farEnd);
      continue;
    }
    // Lists are cached for this walk by element number alone, not by model. When an element's list
    // cannot be loaded, its branch ends without anything being reported as a leaf.
    auto& list = lists[farEnd.element];
    if (!list && !loadList(farEnd, list)) continue;

    found.clear();
    if (onLink) {
      const ConnectorElement* link = list->findConnectorBy(farEnd.connector);
      if (!link) continue;
      ConnectorID next;
      // A link that is not connected (state below 1), or that has no next connector, is a leaf.
      // Otherwise the walk jumps to the linked connector and continues only into a section that
      // starts or ends there.
      if (link->params.connectionState < 1 || !farEnd.getNextMEPLinkConnector(next, list.get())) {
        fn(farEnd);
        continue;
      }
      if (const auto* hit = ends.firstNotEntered(next, entered)) found.push_back(*hit);
    } else {
      // At an ordinary element every other connector is tried, so the walk branches into each
      // section that leaves the element; the connector it arrived on is skipped.
      list->for_each_const([&](const ConnectorElement& connector) {
        if (connector.number == farEnd.connector) return;
        const ConnectorID other(farEnd.model, farEnd.element, connector.number);
        if (const auto* hit = ends.firstNotEntered(other, entered)) found.push_back(*hit);
      });
    }
    // A far end from which no unentered section leads is a leaf.
    if (found.empty()) {
      fn(farEnd);
      continue;
    }
    // The found entries are pushed in reverse so that the first one found is on top and entered
    // next, keeping the element's connector order.
    pending.insert(pending.end(), found.rbegin(), found.rend());
  }
}

void System::fillLeafCaches() const {
  const std::int32_t now = time.seconds;
  // A cache counts as current when it is stamped with the system's present time.seconds and
  // revision. One walk computes both sets, but only the stale caches are replaced.
  const bool endCurrent = endMembers.time == now && endMembers.revision == revision;
  const bool openCurrent = openedConnectors.time == now && openedConnectors.revision == revision;
  if (endCurrent && openCurrent) return;
  std::set<ConnectorID> ends;
  std::set<ConnectorID> open;
  std::map<int, std::shared_ptr<ConnectorElementList>> lists;
  foreach_leafs([&](const ConnectorID& leaf) {
    auto& list = lists[leaf.element];
    if (!list && !loadList(leaf, list)) return;
    const ConnectorElement* connector = list->findConnectorBy(leaf.connector);
    if (!connector) return;
    // A connected leaf (state above 0) is an end member unless isFitting says it is a fitting; an
    // unconnected leaf is open. A leaf whose list or connector cannot be found goes into neither
    // set.
    if (connector->params.connectionState > 0) {
      if (!isFitting(leaf, list.get())) ends.insert(leaf);
    } else {
      open.insert(leaf);
    }
  });
  if (!endCurrent) endMembers = {now, revision, std::move(ends)};
  if (!openCurrent) openedConnectors = {now, revision, std::move(open)};
}

// The returned reference points into the cache, so its contents change when a later call refreshes
// the cache.
const std::set<ConnectorID>& System::getEndMemberItems() const {
  fillLeafCaches();
  return endMembers.ids;
}

const std::set<ConnectorID>& System::getOpenedConnectors() const {
  fillLeafCaches();
  return openedConnectors.ids;
}

// --- Branching iteration ------------------------------------------------------------------------

System::const_iterator::item::operator ConnectorID() const {
  // Reads the connector from the system each time it converts, so the result follows the system's
  // current sections.
  return system->sections[section].ids[position];
}

void System::const_iterator::add(std::size_t section, std::size_t position) {
  items.push_back({system, section, position});
}

// Advances only within this section. At the last connector it returns false and leaves `at`
// unchanged.
bool System::Section::getNext(const_iterator::item& at) const {
  if (at.position + 1 >= ids.size()) return false;
  ++at.position;
  return true;
}

// Holds one item at the first connector of the first section, or no items when that section is
// missing or empty; end() always holds none.
System::const_iterator System::begin() const {
  const_iterator it(this);
  if (!sections.empty() && !sections.front().ids.empty()) it.add(0, 0);
  return it;
}

System::const_iterator System::end() const { return const_iterator(this); }

// Inside a section the next position is the only successor. At a section's last connector the
// iterator branches to every other non-empty section whose first connector has the same model and
// element, each at position 0. For example, if sections 2 and 5 start on the element where section
// 0 ends, the result holds (2,0) and (5,0). If no section matches, it holds no items, like end().
System::const_iterator System::getNext(const const_iterator::item& at) const {
  const_iterator result(this);
  const_iterator::item next = at;
  if (sections[at.section].getNext(next)) {
    result.items.push_back(next);
    return result;
  }
  const ConnectorID here = sections[at.section].ids[at.position];
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (i == at.section || sections[i].ids.empty()) continue;
    const ConnectorID& first = sections[i].ids.front();
    if (first.model == here.model && first.element == here.element) result.add(i, 0);
  }
  return result;
}

}  // namespace TypesDll::MEP
