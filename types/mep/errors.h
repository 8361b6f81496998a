#ifndef TYPES_MEP_ERRORS_H
#define TYPES_MEP_ERRORS_H

// Network errors: the rule violations found while systems are built and connections are tested,
// collected in a record instead of being thrown or logged. The record answers whether real errors
// occurred, filters and de-duplicates them, turns each into a display line and hands itself to the
// host for display. A recipient attaches the connectors of the current check to every error
// produced while it is in scope.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "types/export.h"
#include "types/mep/connector_id.h"

namespace TypesDll::MEP {

class TYPESDLL_API Error {
public:
  // Severity 0 is an error; 1 and 2 have their own labels and do not count as errors.
  enum Severity : int { IsError = 0, Severity1 = 1, Severity2 = 2 };
  // Kinds 1, 2 and 4 come from the connection rules; the host creates 3 and 5.
  enum Kind : int {
    FreeText = 0,
    DomainMismatch = 1,
    SystemTypeMismatch = 2,
    Kind3 = 3,
    ProfileMismatch = 4,
    Kind5 = 5,
  };

  // Which entries a listing keeps. A drop set, when not empty, wins over its keep set.
  struct TYPESDLL_API FilterParameters {
    // Entries with equal keys are merged and the result is ordered by key.
    bool merge = false;
    std::set<int> severitiesToKeep;
    std::set<int> kindsToKeep;
    std::set<int> severitiesToDrop;
    std::set<int> kindsToDrop;
  };

  Error() { setKey(); }
  Error(std::wstring text, int severity, int kind, std::vector<ConnectorID> connectors = {});

  bool isMatching(const FilterParameters& filter) const;
  // "<severity label>: <kind text> <element:connector&...>", with the labels and kind templates
  // from the host's dialog and message texts; parts the host does not give are left out.
  std::wstring toString() const;

  const std::wstring& getKey() const { return key; }
  const std::wstring& getText() const { return text; }
  int getSeverity() const { return severity; }
  int getKind() const { return kind; }
  const std::vector<ConnectorID>& getConnectors() const { return connectors; }

  // Appends the connector and recomputes the key.
  void addConnector(const ConnectorID& connector);

private:
  // Severity, kind and connector count in decimal, each connector's model and element in decimal,
  // then the text, all without separators: 010Electrical <-> Piping.
  void setKey();

  std::wstring key;
  std::wstring text;
  int severity = IsError;
  int kind = FreeText;
  std::vector<ConnectorID> connectors;
};

class TYPESDLL_API Errors {
public:
  // Attaches its connectors to every error added to the record while it is in scope: it registers
  // itself when constructed and, when destroyed, appends its connectors, in order, to each entry
  // created since then. Recipients nest; only the innermost one attaches when it ends.
  class TYPESDLL_API RecipientConnectors {
  public:
    RecipientConnectors(Errors& errors, std::vector<ConnectorID> connectors);
    ~RecipientConnectors();
    RecipientConnectors(const RecipientConnectors&) = delete;
    RecipientConnectors& operator=(const RecipientConnectors&) = delete;

    std::size_t firstIndex = 0;
    Errors* errors = nullptr;
    std::vector<ConnectorID> connectors;
  };

  Errors() = default;
  // A copy holds the entries only: the recipients belong to the scopes of the original.
  Errors(const Errors& other) : entries(other.entries) {}
  Errors& operator=(const Errors& other);

  void add(Error error) { entries.push_back(std::move(error)); }
  const std::vector<Error>& getEntries() const { return entries; }

  // Whether an entry of severity 0 exists, and how many there are.
  bool hasErrors() const;
  std::size_t errorCount() const;

  // The matching entries in creation order; with `merge` set, only the first entry of each key,
  // ordered by key.
  std::vector<Error> getFilteredList(const Error::FilterParameters& filter) const;

  // Hands the record to the host's display hook: with an empty title and a merging filter, or with
  // the given ones. Nothing happens without the hook.
  void show() const;
  void show(const std::wstring& title, const Error::FilterParameters& filter) const;

  // Appends the connector to the last entry; nothing without entries.
  void addConnectorToLastEntry(const ConnectorID& connector);

private:
  void addRecepientObject(RecipientConnectors* recipient);
  // Only the innermost recipient attaches its connectors and leaves the stack; for any other
  // nothing happens.
  void removeRecepientObject(RecipientConnectors* recipient);
  // Takes a recipient that ended out of turn off the stack without attaching anything.
  void forgetRecipient(RecipientConnectors* recipient);

  std::vector<Error> entries;
  std::vector<RecipientConnectors*> recipients;
};

}  // namespace TypesDll::MEP

#endif
