/*
 * Keeps a system as numbered sections, each an ordered run of connector identifiers, plus a list
 * of base connectors. insertChains checks every non-fitting connector in the chains against the
 * base equipment connector, then rebuilds the sections, merging a chain into an earlier section
 * that starts with one of its identifiers. Each change takes the next value of one counter shared
 * by all systems, so a stored revision shows whether any system changed since. Membership queries
 * scan the sections linearly; isRotatable classifies pairs of connector profiles.
 */
#include "types/mep/system.h"

#include <atomic>
#include <cmath>
#include <algorithm>

#include "types/mep/connector_element_list.h"
#include "types/mep/system_build_helper.h"

namespace TypesDll::MEP {

namespace {

// Shared by all System objects; because it is atomic, increments from several threads lose no
// count.
std::atomic<std::uint64_t> epoch{0};

// Ignores the connector number, so the member tests match any connector of the element, while the
// find functions need the exact connector.
bool sameElement(const ConnectorID& a, const ConnectorID& b) {
  return a.model == b.model && a.element == b.element;
}

}  // namespace

// --- Sections -----------------------------------------------------------------------------------

void System::Section::clear() {
  ids.clear();
  ids2.clear();
  value1 = value2 = 0;
  dimension1 = dimension2 = 0.0;
  // -1 marks a section as unnumbered; appendNewSection assigns the real number from
  // nextSectionNumber.
  number = -1;
  profileType = ProfileType::None;
  flag1 = flag2 = 0;
  startsAtBase = false;
}

void System::Section::set(const ConnectorIDChain& chain, int sectionNumber) {
  // Only the identifiers and the number change; the profile and dimensions stay as they were.
  ids.assign(chain.begin(), chain.end());
  number = sectionNumber;
}

bool System::Section::findConnector(const ConnectorID& id, int& position) const {
  // On failure `position` is left at ids.size().
  for (position = 0; position < static_cast<int>(ids.size()); ++position) {
    if (ids[position] == id) return true;
  }
  return false;
}

bool System::Section::isAMember(const ConnectorID& id) const {
  for (const ConnectorID& own : ids) {
    if (sameElement(own, id)) return true;
  }
  return false;
}

std::set<int> System::Section::getAllMemberItems() const {
  std::set<int> elements;
  for (const ConnectorID& id : ids) elements.insert(id.element);
  return elements;
}

System::Section::CompareResult System::Section::compare(const ConnectorIDChain& chain,
                                                        SystemBuildHelper&) const {
  CompareResult result;
  // Returns at the first identifier the chain lacks; overlap becomes true once any identifier is
  // found, and equal becomes false when one sits at a different index. For example, ids {A,B}
  // against chain {B,A} gives overlap with equal false.
  for (std::size_t i = 0; i < ids.size(); ++i) {
    std::size_t index = 0;
    if (!chain.find(ids[i], index)) {
      result.equal = false;
      return result;
    }
    result.overlap = true;
    if (index != i) result.equal = false;
  }
  return result;
}

std::wstring System::Section::toListCtrl() const {
  std::wstring text;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (i != 0) text += L", ";
    text += ids[i].toString();
  }
  return text;
}

void System::Section::foreach_items(std::function<void(const ConnectorID&, int)> fn) const {
  for (const ConnectorID& id : ids) fn(id, number);
}

// --- System -------------------------------------------------------------------------------------

System::System(int model) : model(model) {}

void System::clear() {
  name.clear();
  name2.clear();
  domain = Domain::Undefined;
  type = SystemTypes::Type::Undefined;
  systemTypeID = ORBGUID();
  propertySets = Property::Sets();
  value64 = 0;
  value32 = 0;
  // After a clear, section numbering starts again at 1.
  nextSectionNumber = 1;
  sections.clear();
  baseConnectors.clear();
  endMembers = Cache();
  openedConnectors = Cache();
  revision = ++epoch;
}

void System::touch() {
  time.update();
  revision = ++epoch;
}

std::uint64_t System::changeEpoch() { return epoch.load(); }

bool System::findConnector(const ConnectorID& id, int* sectionNumber) const {
  for (const Section& section : sections) {
    int position = 0;
    if (section.findConnector(id, position)) {
      // Reports the section's number, not its index; a null pointer skips it.
      if (sectionNumber) *sectionNumber = section.number;
      return true;
    }
  }
  return false;
}

bool System::isAMember(const ConnectorID& id) const {
  for (const Section& section : sections) {
    if (section.isAMember(id)) return true;
  }
  return false;
}

bool System::findBaseConnector(const ConnectorID& id) const {
  for (const ConnectorID& base : baseConnectors) {
    if (base == id) return true;
  }
  return false;
}

bool System::isBaseMember(const ConnectorID& id) const {
  for (const ConnectorID& base : baseConnectors) {
    if (sameElement(base, id)) return true;
  }
  return false;
}

void System::addBaseConnector(const ConnectorID& id) {
  // A duplicate is ignored, but touch still advances the revision.
  if (!findBaseConnector(id)) baseConnectors.push_back(id);
  touch();
}

void System::setBaseConnectors(std::vector<ConnectorID> ids) {
  baseConnectors = std::move(ids);
  touch();
}

std::set<int> System::getAllMemberItems() const {
  std::set<int> elements;
  for (const Section& section : sections) {
    for (const ConnectorID& id : section.ids) elements.insert(id.element);
  }
  return elements;
}

std::set<int> System::getExclusiveMemberItems() const {
  std::set<int> elements = getAllMemberItems();
  // Drops every element that has a base connector, even when other connectors of that element lie
  // in sections.
  for (const ConnectorID& base : baseConnectors) elements.erase(base.element);
  return elements;
}

void System::foreach_items(std::function<void(const ConnectorID&, int)> fn) const {
  for (const Section& section : sections) section.foreach_items(fn);
}

// --- Building from chains -----------------------------------------------------------------------

bool System::insertChains(const std::vector<ConnectorIDChain>& chains, SystemBuildHelper& helper) {
  Errors& errors = helper.errors;
  // Only errors added after this point fail the insert; errors already in the record do not.
  const std::size_t errorsBefore = errors.errorCount();

  ConnectorID reference;
  bool haveReference = false;
  for (const ConnectorID& base : baseConnectors) {
    if (base.isValid()) {
      reference = base;
      haveReference = true;
      break;
    }
  }
  Domain refDomain = Domain::Undefined;
  SystemTypes::Type refType = SystemTypes::Type::Undefined;
  Direction refDirection = Direction::None;
  // The check runs only when the first valid base connector is equipment in this system's domain
  // and its information can be filled.
  if (haveReference && reference.isEquipment(domain) &&
      fillConnInfo(reference, refDomain, refType, refDirection)) {
    for (const ConnectorIDChain& chain : chains) {
      for (const ConnectorID& id : chain) {
        if (id == reference) continue;
        if (isFitting(id, helper.getConnectorElementList(id.element).get())) continue;
        Domain idDomain = Domain::Undefined;
        SystemTypes::Type idType = SystemTypes::Type::Undefined;
        Direction idDirection = Direction::None;
        if (!fillConnInfo(id, idDomain, idType, idDirection)) continue;
        Errors::RecipientConnectors recipient(errors, {reference, id});
        // The types are compared only when the domains are connectable.
        if (isConnectable(&refDomain, &idDomain, &errors)) isConnectable(&refType, &idType, &errors);
      }
    }
  }
  // Returning here leaves the existing sections untouched.
  if (errors.errorCount() > errorsBefore) return false;

  // Existing sections are dropped, so a chain can match only a section built from an earlier chain
  // of this same call; the numbers continue from nextSectionNumber.
  sections.clear();
  // The first section (in order) that compares equal or overlapping with a chain is the first
  // one whose first identifier the chain holds: the comparison stops at a section's first
  // identifier when the chain lacks it. Sections are never empty here (empty chains are not
  // appended), so an index of first identifiers finds the same section as a scan.
  SectionsByFirst sectionsByFirst;
  // Keeps each key's list of indices sorted, so its front is the lowest index.
  const auto indexFirst = [&](int index) {
    auto& list = sectionsByFirst[sections[index].ids.front().key];
    list.insert(std::upper_bound(list.begin(), list.end(), index), index);
  };
  bool allAppended = true;
  for (const ConnectorIDChain& chain : chains) {
    const int found = findSection(chain, sectionsByFirst);
    if (found >= 0) {
      auto& list = sectionsByFirst[sections[found].ids.front().key];
      // The section is taken out of the index and put back after the update, because its first
      // identifier may change.
      list.erase(std::find(list.begin(), list.end(), found));
      updateSection(found, chain);
      indexFirst(found);
      allAppended = false;
    } else if (appendNewSection(chain, helper)) {
      indexFirst(static_cast<int>(sections.size() - 1));
    } else {
      allAppended = false;
    }
  }
  // Runs even when no chain was taken.
  touch();
  return allAppended;
}

int System::findSection(const ConnectorIDChain& chain, const SectionsByFirst& sectionsByFirst) const {
  int found = -1;
  // An empty or inconsistent chain never matches, so it goes to appendNewSection.
  if (chain.empty() || !chain.isConsistent()) return found;
  for (const ConnectorID& id : chain) {
    const auto hit = sectionsByFirst.find(id.key);
    // Picks the lowest index over every identifier of the chain: with chain {A,B}, where A starts
    // section 3 and B starts section 1, the result is 1.
    if (hit != sectionsByFirst.end() && !hit->second.empty() && (found < 0 || hit->second.front() < found)) {
      found = hit->second.front();
    }
  }
  return found;
}

void System::updateSection(int index, const ConnectorIDChain& chain) {
  Section& section = sections[index];
  section.set(chain, section.number);
  touch();
}

bool System::appendNewSection(const ConnectorIDChain& chain, SystemBuildHelper& helper) {
  if (chain.empty()) return false;
  const ConnectorID& first = chain.front();
  const auto list = helper.getConnectorElementList(first.element);
  const ConnectorElement* connector = list ? list->findConnectorBy(first.connector) : nullptr;
  // Without a list or a first connector the chain is rejected, and insertChains reports that not
  // all chains were appended.
  if (!connector) return false;

  Section section;
  section.profileType = connector->profileType;
  if (section.profileType == ProfileType::Rectangular) {
    section.dimension1 = connector->getSize1();
  } else {
    // For profiles other than rectangular, the explicit radius wins over size1.
    section.dimension1 = connector->hasExplicitRadius() ? connector->getRadius() : connector->getSize1();
  }
  // Round sections keep a second dimension of zero.
  section.dimension2 = section.profileType != ProfileType::Round ? connector->getSize2() : 0.0;
  section.startsAtBase = !baseConnectors.empty() && first == baseConnectors.front();
  section.ids.reserve(chain.size());
  for (const ConnectorID& id : chain) {
    section.ids.push_back(id);
    helper.add(id.model, id.element);
  }
  // Numbers only grow between clears, so a removed number is never reused.
  section.number = nextSectionNumber++;
  sections.push_back(std::move(section));
  touch();
  return true;
}

// --- Text and rotation --------------------------------------------------------------------------

std::wstring System::toListCtrl() const {
  // Gives, for example, "S Sections: ((a, b)(c))" for a system named S with two sections.
  std::wstring text = name;
  if (sections.empty()) return text;
  text += L" Sections: (";
  for (const Section& section : sections) text += L"(" + section.toListCtrl() + L")";
  return text + L")";
}

// The tolerance of 5e-6 applies to the step in degrees.
bool System::RotatableResult::isQuarter() const { return rotatable && std::fabs(step - 90.0) < 5e-6; }
bool System::RotatableResult::isHalfCircle() const { return rotatable && std::fabs(step - 180.0) < 5e-6; }
// A step of 0 stands for any angle, which isRotatable gives only to round profiles.
bool System::RotatableResult::isAny() const { return rotatable && std::fabs(step) < 5e-6; }

System::RotatableResult System::isRotatable(const ConnectorElement& a, const ConnectorElement& b,
                                            bool compareSizes) {
  RotatableResult result;
  const int profile = static_cast<int>(a.profileType);
  // Different profiles and raw profile values 64 and 65 give the default result.
  if (a.profileType != b.profileType || profile == 64 || profile == 65) return result;
  switch (a.profileType) {
    case ProfileType::Round: return {true, 0.0};
    case ProfileType::Square: return {true, 90.0};
    case ProfileType::Oval: return {true, 180.0};
    case ProfileType::Rectangular:
      if (!compareSizes) return {true, 90.0};
      // With sizes compared, equal sides allow quarter turns and unequal sides only half turns:
      // 200 by 200 gives 90, while 300 by 200 gives 180.
      return {true, std::fabs(a.getSize1() - a.getSize2()) < 5e-6 ? 90.0 : 180.0};
    default: return result;
  }
}

}  // namespace TypesDll::MEP
