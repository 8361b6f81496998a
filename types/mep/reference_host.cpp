/*
 * Implements the hooks of StaticFunctions, SystemTypes and String::StaticFunctions over a
 * ReferenceHost's plain maps of connector lists, connections, equipment, links, system types and
 * texts. The hooks are free functions that read the host named by active; a Scope installs them
 * and the host together by swapping them with the current set and swaps the previous set back on
 * destruction, so scopes nest and must end in reverse order. Display and undo reports are recorded
 * in the host. The host's editing helpers keep connector states, the connection map and list keys
 * in step.
 */
#include "types/mep/reference_host.h"

#include <algorithm>

#include "types/core/convert.h"
#include "types/core/message_text.h"
#include "types/mep/errors.h"

namespace TypesDll::MEP {

namespace {

// Set and reset only by Scope. Hooks that do not go through ours dereference it unchecked, so they
// may run only while a Scope is alive.
ReferenceHost* active = nullptr;

// Connectors of another model are foreign, and every hook built on this answers false for them.
bool ours(const ConnectorID& id) { return active && id.model == active->model; }

std::shared_ptr<ConnectorElementList> listOf(int element) {
  const auto found = active->lists.find(element);
  return found == active->lists.end() ? nullptr : found->second;
}

// The caller gets its own shared pointer to the host's list while the host keeps its copy; on
// failure the out parameter is untouched.
bool loadList(const ConnectorID& id, std::shared_ptr<ConnectorElementList>& list) {
  if (!ours(id)) return false;
  auto found = listOf(id.element);
  if (!found) return false;
  list = std::move(found);
  return true;
}

bool loadList2(int element, std::shared_ptr<ConnectorElementList>& list) {
  auto found = listOf(element);
  if (!found) return false;
  list = std::move(found);
  return true;
}

// The third argument is unused; the key is the one keyOf builds from the element and its current
// revision.
bool loadKey(int element, ConnectorElementListKey& key, bool) {
  if (!listOf(element)) return false;
  key = active->keyOf(element);
  return true;
}

// Records the system even for an element without connectors; only the model must match.
bool setSystemID(int model, int element, const ORBGUID& system) {
  if (model != active->model) return false;
  active->systemOfElement[element] = system;
  return true;
}

bool isEquipment(const ConnectorID& id, Domain domain) {
  if (!ours(id)) return false;
  const auto found = active->equipment.find(id.element);
  return found != active->equipment.end() && found->second.count(domain) != 0;
}

bool isMEPLink(const ConnectorID& id) { return ours(id) && active->mepLinks.count(id.element) != 0; }

// Follows linkEnds from one end of a link to the other; the list argument is unused.
bool nextOnLink(const ConnectorID& id, ConnectorID& next, const ConnectorElementList*) {
  if (!ours(id)) return false;
  const auto found = active->linkEnds.find(id);
  if (found == active->linkEnds.end()) return false;
  next = found->second;
  return true;
}

bool isValidID2D(int element, bool) { return listOf(element) && active->without2D.count(element) == 0; }

// The 2D index is the element number itself, given only for elements that have a list.
bool id2DToIndex2D(int id2D, int& index2D) {
  if (!listOf(id2D)) return false;
  index2D = id2D;
  return true;
}

// Records instead of displaying: the title and one line per entry of the filtered, possibly merged
// list, rendered by toString through this host's own text hooks.
void showMessage(const std::wstring& title, const Error::FilterParameters& filter, const Errors& errors) {
  ReferenceHost::ShownErrors shown{title, {}};
  for (const Error& error : errors.getFilteredList(filter)) shown.lines.push_back(error.toString());
  active->shown.push_back(std::move(shown));
}

void reportUndo() { ++active->undoReports; }

// An unknown id gives an empty text, which makes Error::toString leave that part out.
std::wstring textOf(const std::map<int, std::wstring>& texts, int id) {
  const auto found = texts.find(id);
  return found == texts.end() ? std::wstring() : found->second;
}

std::wstring messageW(int id) { return textOf(active->messageTexts, id); }
std::wstring dialogW(int id, unsigned long long) { return textOf(active->dialogTexts, id); }
// The narrow variants return the same texts converted to UTF-8; the dialog context is ignored.
std::string message(int id) { return Convert::UTF16ToUTF8(messageW(id)); }
std::string dialog(int id, unsigned long long context) { return Convert::UTF16ToUTF8(dialogW(id, context)); }

std::wstring domainName(Domain domain) {
  const auto found = active->domainNames.find(domain);
  return found == active->domainNames.end() ? std::wstring() : found->second;
}

std::wstring profileName(ProfileType profile) {
  const auto found = active->profileNames.find(profile);
  return found == active->profileNames.end() ? std::wstring() : found->second;
}

// Linear search in vector order, first match wins; the pointer stays valid only while systemTypes
// is unchanged.
const ReferenceHost::UserSystemType* systemType(const ORBGUID& id) {
  for (const auto& type : active->systemTypes) {
    if (type.id == id) return &type;
  }
  return nullptr;
}

std::string systemTypeName(const ORBGUID& id) {
  const auto* type = systemType(id);
  return type ? type->name : std::string();
}

SystemTypes::Type systemTypeType(const ORBGUID& id) {
  const auto* type = systemType(id);
  return type ? type->type : SystemTypes::Type::Undefined;
}

ORBGUID firstSystemTypeOf(SystemTypes::Type type) {
  for (const auto& candidate : active->systemTypes) {
    if (candidate.type == type) return candidate.id;
  }
  return ORBGUID();
}

bool systemTypeExists(const ORBGUID& id) { return systemType(id) != nullptr; }

// Ordered by name, then id; types repeating both collapse into one.
std::set<std::pair<std::string, ORBGUID>> systemTypesOf(Domain domain, SystemTypes::Type type) {
  std::set<std::pair<std::string, ORBGUID>> found;
  for (const auto& candidate : active->systemTypes) {
    if (candidate.domain == domain && candidate.type == type) found.emplace(candidate.name, candidate.id);
  }
  return found;
}

std::set<std::pair<std::string, ORBGUID>> systemTypesOfDomain(Domain domain) {
  std::set<std::pair<std::string, ORBGUID>> found;
  for (const auto& candidate : active->systemTypes) {
    if (candidate.domain == domain) found.emplace(candidate.name, candidate.id);
  }
  return found;
}

bool itemExists(int element) { return listOf(element) != nullptr; }

// Every request is recorded, even for foreign or unknown connectors, before the answer says
// whether the connector's element has a list here.
bool updateSystem(const ConnectorID& id, bool flag) {
  active->updateRequests.emplace_back(id, flag);
  return ours(id) && listOf(id.element) != nullptr;
}

bool isFitting(const ConnectorID& id, const ConnectorElementList*) {
  return ours(id) && active->fittings.count(id.element) != 0;
}

}  // namespace

// Built with this file's functions, it holds the previous host and hooks after the first exchange;
// since exchange only swaps, a second call restores exactly what was there.
struct ReferenceHost::Scope::Saved {
  // Exchanges every hook with the saved set, in both directions.
  void exchange();

  ReferenceHost* host;
  decltype(StaticFunctions::_fnLoadConnectorElementList) loadList;
  decltype(StaticFunctions::_fnLoadConnectorElementList2) loadList2;
  decltype(StaticFunctions::_fnLoadConnectorElementListKey) loadKey;
  decltype(StaticFunctions::_fnSetMEPSystemID) setSystemID;
  decltype(StaticFunctions::_fnIsEquipment) isEquipment;
  decltype(StaticFunctions::_fnIsMEPLink) isMEPLink;
  decltype(StaticFunctions::_fnGetNextConnectorOnMEP_Link) nextOnLink;
  decltype(StaticFunctions::_fnIsValidID2D) isValidID2D;
  decltype(StaticFunctions::_fnId2DToIndex2D) id2DToIndex2D;
  decltype(StaticFunctions::_fnShowMessage) showMessage;
  decltype(StaticFunctions::_fnReportSystemManagerUndo) reportUndo;
  decltype(SystemTypes::_fnGetGetNameBySystemTypeID) systemTypeName;
  decltype(SystemTypes::_fnGetSystemTypeBySystemTypeID) systemTypeType;
  decltype(SystemTypes::_fnGetFirstSystemTypeIDByType) firstSystemTypeOf;
  decltype(SystemTypes::_fnIsSystemTypeExists) systemTypeExists;
  decltype(SystemTypes::_fnGetSystemTypeWithNamesAndGUIDsByType) systemTypesOf;
  decltype(SystemTypes::_fnGetSystemTypeWithNamesAndGUIDsByDomain) systemTypesOfDomain;
  decltype(SystemTypes::_fnIsItemExists) itemExists;
  decltype(SystemTypes::_fnUpdateSystem) updateSystem;
  decltype(SystemTypes::_fnIsFitting) isFitting;
  decltype(SystemTypes::_fnGetDomainName) domainName;
  decltype(SystemTypes::_fnGetProfileTypeName) profileName;
  decltype(String::StaticFunctions::_fnfromMsg) message;
  decltype(String::StaticFunctions::_fnfromDlg) dialog;
  decltype(String::StaticFunctions::_fnfromMsgW) messageW;
  decltype(String::StaticFunctions::_fnfromDlgW) dialogW;
};

void ReferenceHost::Scope::Saved::exchange() {
  Saved& s = *this;
  using MEP = StaticFunctions;
  using Types = SystemTypes;
  using Texts = String::StaticFunctions;
  std::swap(active, s.host);
  std::swap(MEP::_fnLoadConnectorElementList, s.loadList);
  std::swap(MEP::_fnLoadConnectorElementList2, s.loadList2);
  std::swap(MEP::_fnLoadConnectorElementListKey, s.loadKey);
  std::swap(MEP::_fnSetMEPSystemID, s.setSystemID);
  std::swap(MEP::_fnIsEquipment, s.isEquipment);
  std::swap(MEP::_fnIsMEPLink, s.isMEPLink);
  std::swap(MEP::_fnGetNextConnectorOnMEP_Link, s.nextOnLink);
  std::swap(MEP::_fnIsValidID2D, s.isValidID2D);
  std::swap(MEP::_fnId2DToIndex2D, s.id2DToIndex2D);
  std::swap(MEP::_fnShowMessage, s.showMessage);
  std::swap(MEP::_fnReportSystemManagerUndo, s.reportUndo);
  std::swap(Types::_fnGetGetNameBySystemTypeID, s.systemTypeName);
  std::swap(Types::_fnGetSystemTypeBySystemTypeID, s.systemTypeType);
  std::swap(Types::_fnGetFirstSystemTypeIDByType, s.firstSystemTypeOf);
  std::swap(Types::_fnIsSystemTypeExists, s.systemTypeExists);
  std::swap(Types::_fnGetSystemTypeWithNamesAndGUIDsByType, s.systemTypesOf);
  std::swap(Types::_fnGetSystemTypeWithNamesAndGUIDsByDomain, s.systemTypesOfDomain);
  std::swap(Types::_fnIsItemExists, s.itemExists);
  std::swap(Types::_fnUpdateSystem, s.updateSystem);
  std::swap(Types::_fnIsFitting, s.isFitting);
  std::swap(Types::_fnGetDomainName, s.domainName);
  std::swap(Types::_fnGetProfileTypeName, s.profileName);
  std::swap(Texts::_fnfromMsg, s.message);
  std::swap(Texts::_fnfromDlg, s.dialog);
  std::swap(Texts::_fnfromMsgW, s.messageW);
  std::swap(Texts::_fnfromDlgW, s.dialogW);
}

// The initializer follows the member order of Saved slot by slot, host first; a slot out of place
// would install a function under the wrong hook.
ReferenceHost::Scope::Scope(ReferenceHost& host)
    : saved(std::make_unique<Saved>(Saved{&host, loadList, loadList2, loadKey, setSystemID, isEquipment, isMEPLink,
                      nextOnLink, isValidID2D, id2DToIndex2D, showMessage, reportUndo,
                      systemTypeName, systemTypeType, firstSystemTypeOf, systemTypeExists,
                      systemTypesOf, systemTypesOfDomain, itemExists, updateSystem, isFitting,
                      domainName, profileName, message, dialog, messageW, dialogW})) {
  saved->exchange();
}

// Puts back the previous host and hooks; with nested scopes this is right only when the inner one
// ends first.
ReferenceHost::Scope::~Scope() {
  saved->exchange();
}

// The text ids are the ones errors.cpp requests, so a fresh host renders full lines: severity 0 is
// labelled "Error" and kind 1 uses "Domains do not match: {0}" formatted with the error's text.
// Profile None and domain Undefined have no name and come back empty.
ReferenceHost::ReferenceHost()
    : domainNames{{Domain::Electrical, L"Electrical"}, {Domain::Mechanical, L"Mechanical"},
                  {Domain::Piping, L"Piping"},         {Domain::CableTray, L"Cable tray"},
                  {Domain::Analytical, L"Analytical"}, {Domain::Conduit, L"Conduit"}},
      profileNames{{ProfileType::Round, L"Round"},
                   {ProfileType::Rectangular, L"Rectangular"},
                   {ProfileType::Oval, L"Oval"},
                   {ProfileType::Square, L"Square"}},
      dialogTexts{{886, L"Error"}, {97, L"Warning"}, {98, L"Note"}},
      messageTexts{{1455, L"Domains do not match: {0}"},
                   {1376, L"System classifications do not match: {0}"},
                   {1462, L"Profiles do not match: {0}"},
                   {1463, L"The connection cannot be made"},
                   {1466, L"Check the connection: {0}"}} {}

std::shared_ptr<ConnectorElement> ReferenceHost::addConnector(int element, int number, Domain domain,
                                                              SystemTypes::Type type, ProfileType profile,
                                                              Direction direction, double size1,
                                                              double size2) {
  auto& list = lists[element];
  if (!list) list = std::make_shared<ConnectorElementList>();
  auto connector = std::make_shared<ConnectorElement>();
  connector->regenrateGUID();
  connector->number = number;
  connector->params.domain = domain;
  connector->params.systemType = type;
  connector->profileType = profile;
  connector->direction = direction;
  connector->size1 = size1;
  connector->size2 = size2;
  connector->initalize({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  list->add(connector);
  // Bumps the element's revision so its list key differs from any key taken before this connector
  // was added.
  touch(element);
  return connector;
}

// Null for another model, an unknown element, an element without a list, or a number the list does
// not find.
ConnectorElement* ReferenceHost::connector(const ConnectorID& id) const {
  if (id.model != model) return nullptr;
  const auto found = lists.find(id.element);
  return found == lists.end() || !found->second ? nullptr : found->second->findConnectorBy(id.connector);
}

bool ReferenceHost::connect(const ConnectorID& a, const ConnectorID& b) {
  ConnectorElement* first = connector(a);
  ConnectorElement* second = connector(b);
  if (!first || !second) return false;
  // Both ends are freed first, so each connector has at most one partner, and former partners are
  // left unconnected with their states reset.
  disconnect(a);
  disconnect(b);
  first->params.connectionState = 1;
  // The counterpart holds the other side's element number, not its connector number.
  first->params.connectedCounterpart = b.element;
  second->params.connectionState = 1;
  second->params.connectedCounterpart = a.element;
  connections[a] = b;
  connections[b] = a;
  touch(a.element);
  touch(b.element);
  return true;
}

void ReferenceHost::disconnect(const ConnectorID& a) {
  const auto found = connections.find(a);
  if (found == connections.end()) return;
  const ConnectorID b = found->second;
  connections.erase(found);
  const auto back = connections.find(b);
  if (back != connections.end() && back->second == a) connections.erase(back);
  // Both ends are reset where they still exist, and both elements get a new revision even when a
  // connector is gone.
  for (const ConnectorID& end : {a, b}) {
    if (ConnectorElement* c = connector(end)) {
      c->params.connectionState = 0;
      c->params.connectedCounterpart = -1;
    }
    touch(end.element);
  }
}

void ReferenceHost::touch(int element) {
  // One revision counter per element; an existing list is handed the fresh key so its stored key
  // follows the revision.
  ++revisions[element];
  const auto found = lists.find(element);
  if (found != lists.end() && found->second) found->second->updateKey(keyOf(element));
}

// Eight bytes, each value low byte first: element 5 at revision 2 gives 05 00 00 00 02 00 00 00. A
// negative element enters as its unsigned bit pattern, and an element never touched has revision
// 0.
ConnectorElementListKey ReferenceHost::keyOf(int element) const {
  const auto found = revisions.find(element);
  const unsigned int revision = found == revisions.end() ? 0 : found->second;
  const auto e = static_cast<unsigned int>(element);
  ConnectorElementListKey key;
  for (const unsigned int value : {e, revision}) {
    for (int shift = 0; shift < 32; shift += 8) key.push_back(static_cast<unsigned char>(value >> shift));
  }
  return key;
}

}  // namespace TypesDll::MEP
