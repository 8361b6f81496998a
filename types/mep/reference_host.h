#ifndef TYPES_MEP_REFERENCE_HOST_H
#define TYPES_MEP_REFERENCE_HOST_H

// A small in-memory host for the MEP network model: plain data behind every MEP hook (connector
// lists of numbered elements, which elements are equipment, fittings or MEP links and where a link
// leads, domain and profile names, dialog and message texts, user-defined system types). It lets
// a program try the network model before it wires in a real document model, and it is what the
// library's own tests and tools use as their host.
//
//   ReferenceHost host;
//   host.addConnector(1, 0, Domain::Mechanical, SystemTypes::Type::SupplyAir);
//   host.equipment[1] = {Domain::Mechanical};
//   ReferenceHost::Scope installed(host);   // the hooks answer from `host` until scope exit
//
// The host serves one model (`model`); identifiers of other models get no answer. Loaded lists
// are the host's own list objects, shared with the caller.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "types/core/guid.h"
#include "types/export.h"
#include "types/mep/connector_element_list.h"
#include "types/mep/connector_id.h"
#include "types/mep/connector_kinds.h"
#include "types/mep/domain.h"
#include "types/mep/static_functions.h"
#include "types/mep/system_types.h"

namespace TypesDll::MEP {

class TYPESDLL_API ReferenceHost {
public:
  // A user-defined system type of the host's document.
  struct UserSystemType {
    ORBGUID id;
    std::string name;
    Domain domain = Domain::Undefined;
    SystemTypes::Type type = SystemTypes::Type::Undefined;
  };

  // A display request through the errors hook: the title and the display lines of the entries
  // that passed the filter.
  struct ShownErrors {
    std::wstring title;
    std::vector<std::wstring> lines;
  };

  // Installs the host behind every MEP hook and the message and dialog text hooks, and restores
  // the previous hooks when it ends. Scopes nest.
  class TYPESDLL_API Scope {
  public:
    explicit Scope(ReferenceHost& host);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    struct Saved;
    std::unique_ptr<Saved> saved;
  };

  // English names of domains and profiles and texts for the dialog and message numbers that
  // network errors use.
  ReferenceHost();
  ReferenceHost(const ReferenceHost&) = delete;
  ReferenceHost& operator=(const ReferenceHost&) = delete;

  // The identifier of a connector of this host's model.
  ConnectorID id(int element, int connector) const { return ConnectorID(model, element, connector); }

  // Adds a connector with a new identifier to the element's list (creating the list); its points
  // form a valid plane at the origin. Answers the connector for further settings.
  std::shared_ptr<ConnectorElement> addConnector(int element, int number, Domain domain,
                                                 SystemTypes::Type type,
                                                 ProfileType profile = ProfileType::Round,
                                                 Direction direction = Direction::Bidirectional,
                                                 double size1 = 100.0, double size2 = 0.0);
  // The connector with that number in the element's list; null when there is none.
  ConnectorElement* connector(const ConnectorID& id) const;
  // Joins two connectors: both become connected (state 1, counterpart the other's element) and
  // the connection is recorded both ways. False when either connector is missing.
  bool connect(const ConnectorID& a, const ConnectorID& b);
  // Removes the connector's connection, from both ends.
  void disconnect(const ConnectorID& a);
  // Gives the element's list new key bytes, as a document does when the element changes.
  void touch(int element);
  // The element number and a change counter, four little-endian bytes each.
  ConnectorElementListKey keyOf(int element) const;

  // The document's data; change it freely between library calls.
  int model = 1;
  std::map<int, std::shared_ptr<ConnectorElementList>> lists;
  std::map<int, std::set<Domain>> equipment;
  std::set<int> fittings;
  std::set<int> mepLinks;
  // From a connector on an MEP link to the connector at the link's other end.
  std::map<ConnectorID, ConnectorID> linkEnds;
  // Elements for which the 2D test fails; every other element with a list passes.
  std::set<int> without2D;
  std::map<ConnectorID, ConnectorID> connections;
  std::map<Domain, std::wstring> domainNames;
  std::map<ProfileType, std::wstring> profileNames;
  std::map<int, std::wstring> dialogTexts;
  std::map<int, std::wstring> messageTexts;
  std::vector<UserSystemType> systemTypes;

  // What the library told or asked the host.
  std::map<int, ORBGUID> systemOfElement;
  int undoReports = 0;
  std::vector<std::pair<ConnectorID, bool>> updateRequests;
  std::vector<ShownErrors> shown;

private:
  std::map<int, unsigned int> revisions;
};

}  // namespace TypesDll::MEP

#endif
