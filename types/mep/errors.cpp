/*
 * Builds the display line and comparison key of each network error, and filters, merges and
 * attaches connectors to collections of errors. An error's key is rebuilt whenever its connectors
 * change, and merging in getFilteredList relies on it: entries are sorted by a packed key prefix,
 * then by the full key, then by creation index, and only the first of each run of equal keys is
 * kept. Display text comes from the host's dialog and message hooks, which may be absent.
 * Recipients form a stack in the record; the innermost, when destroyed, appends its connectors to
 * every entry made since it was constructed.
 */
#include "types/mep/errors.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "types/core/message_text.h"
#include "types/core/string_format.h"
#include "types/mep/static_functions.h"

namespace TypesDll::MEP {

namespace {

// Without the hook, or for any severity other than 0 to 2, the label is empty, and toString then
// leaves out the ": " separator as well.
std::wstring severityLabel(int severity) {
  const auto dialogText = String::StaticFunctions::_fnfromDlgW;
  if (!dialogText) return {};
  switch (severity) {
    case 0: return dialogText(886, 0);
    case 1: return dialogText(97, 0);
    case 2: return dialogText(98, 0);
    default: return {};
  }
}

// FreeText needs no host template: its pattern is a bare placeholder for the text. Kind 3 is
// handled in toString before this is reached, so here it falls to the empty default like any
// unknown kind, and an empty template leaves the kind text out of the line.
std::wstring kindTemplate(int kind) {
  if (kind == Error::FreeText) return L"{0}";
  const auto messageText = String::StaticFunctions::_fnfromMsgW;
  if (!messageText) return {};
  switch (kind) {
    case Error::DomainMismatch: return messageText(1455);
    case Error::SystemTypeMismatch: return messageText(1376);
    case Error::ProfileMismatch: return messageText(1462);
    case Error::Kind5: return messageText(1466);
    default: return {};
  }
}

// The first 16 code units of a key, packed so that comparing the numbers orders the keys as
// comparing the texts does, or ties. Units 1 to 254 are taken exactly; the end of the text, a unit
// of 0 or below (wchar_t may be signed) or of 255 and above is clamped to 0 or 255 and ends the
// exact part, the rest staying 0, so a tie is always left to the texts. Sorting these compact
// records instead of following every key into the heap keeps a merge of many entries
// cache-friendly.
struct KeyPrefix {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  std::size_t index = 0;
};

// L"ab" packs 0x61, 0x62, then the end of text as 0, giving high 0x6162000000000000; L"abc" gives
// 0x6162630000000000, so the shorter key sorts first, as with the texts. Once the exact part ends,
// later units stay 0 even where the text goes on.
KeyPrefix prefixOf(const std::wstring& key, std::size_t index) {
  KeyPrefix prefix;
  prefix.index = index;
  bool exact = true;
  for (std::size_t i = 0; i < 16; ++i) {
    std::uint64_t unit = 0;
    if (exact) {
      if (i < key.size() && key[i] > 0 && key[i] < 0xFF) {
        unit = static_cast<std::uint64_t>(key[i]);
      } else {
        unit = i < key.size() && key[i] > 0 ? 0xFF : 0;
        exact = false;
      }
    }
    // The first eight units fill high and the last eight fill low, each shifted in from the
    // bottom, so leading units weigh most, as they do in a text comparison.
    std::uint64_t& half = i < 8 ? prefix.high : prefix.low;
    half = (half << 8) | unit;
  }
  return prefix;
}

// The first entry (in creation order) of each key among `indices`, ordered by key.
std::vector<std::size_t> firstOfEachKeyInKeyOrder(const std::vector<Error>& entries,
                                                  const std::vector<std::size_t>& indices) {
  std::vector<KeyPrefix> order;
  order.reserve(indices.size());
  for (const std::size_t i : indices) order.push_back(prefixOf(entries[i].getKey(), i));
  const auto keyOf = [&](const KeyPrefix& p) -> const std::wstring& { return entries[p.index].getKey(); };
  // Equal prefixes fall back to the full texts and then to the index, so among equal keys the
  // earliest entry comes first, and that is the one the pass below keeps.
  std::sort(order.begin(), order.end(), [&](const KeyPrefix& a, const KeyPrefix& b) {
    if (a.high != b.high) return a.high < b.high;
    if (a.low != b.low) return a.low < b.low;
    const int texts = keyOf(a).compare(keyOf(b));
    return texts != 0 ? texts < 0 : a.index < b.index;
  });
  std::vector<std::size_t> first;
  first.reserve(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Equal keys are now adjacent; the prefix check spares the text comparison for most
    // neighbours.
    const bool repeat = i > 0 && order[i].high == order[i - 1].high && order[i].low == order[i - 1].low &&
                        keyOf(order[i]) == keyOf(order[i - 1]);
    if (!repeat) first.push_back(order[i].index);
  }
  return first;
}

}  // namespace

Error::Error(std::wstring text, int severity, int kind, std::vector<ConnectorID> connectors)
    : text(std::move(text)), severity(severity), kind(kind), connectors(std::move(connectors)) {
  setKey();
}

void Error::setKey() {
  // Only each connector's model and element enter the key, not its connector number, so errors
  // that differ only in connector numbers merge as one.
  key = std::to_wstring(severity) + std::to_wstring(kind) + std::to_wstring(connectors.size());
  for (const ConnectorID& connector : connectors) {
    key += std::to_wstring(connector.model);
    key += std::to_wstring(connector.element);
  }
  key += text;
}

void Error::addConnector(const ConnectorID& connector) {
  connectors.push_back(connector);
  setKey();
}

bool Error::isMatching(const FilterParameters& filter) const {
  // Severities and kinds are filtered independently. A non-empty drop set makes its keep set
  // irrelevant: with severitiesToDrop {2} and severitiesToKeep {0}, an entry of severity 1 still
  // passes.
  if (!filter.severitiesToDrop.empty()) {
    if (filter.severitiesToDrop.count(severity) != 0) return false;
  } else if (!filter.severitiesToKeep.empty() && filter.severitiesToKeep.count(severity) == 0) {
    return false;
  }
  if (!filter.kindsToDrop.empty()) return filter.kindsToDrop.count(kind) == 0;
  if (!filter.kindsToKeep.empty()) return filter.kindsToKeep.count(kind) != 0;
  return true;
}

std::wstring Error::toString() const {
  std::wstring line = severityLabel(severity);
  if (!line.empty()) line += L": ";
  if (kind == Kind3) {
    if (String::StaticFunctions::_fnfromMsgW) line += String::StaticFunctions::_fnfromMsgW(1463);
  } else {
    const std::wstring pattern = kindTemplate(kind);
    if (!pattern.empty()) line += String::format(pattern, text);
  }
  // Each connector is followed by "&" and the last "&" becomes ">", so two connectors give "
  // <A&B>" with A and B in their toString forms.
  if (!connectors.empty()) {
    line += L" <";
    for (const ConnectorID& connector : connectors) line += connector.toString() + L"&";
    line.back() = L'>';
  }
  return line;
}

Errors& Errors::operator=(const Errors& other) {
  entries = other.entries;
  return *this;
}

bool Errors::hasErrors() const {
  return std::any_of(entries.begin(), entries.end(),
                     [](const Error& e) { return e.getSeverity() == Error::IsError; });
}

std::size_t Errors::errorCount() const {
  return static_cast<std::size_t>(std::count_if(
      entries.begin(), entries.end(), [](const Error& e) { return e.getSeverity() == Error::IsError; }));
}

std::vector<Error> Errors::getFilteredList(const Error::FilterParameters& filter) const {
  std::vector<std::size_t> kept;
  kept.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].isMatching(filter)) kept.push_back(i);
  }
  // Merging runs on the indices that already passed the filter, so an entry the filter drops
  // cannot hide a later one with the same key.
  if (filter.merge) kept = firstOfEachKeyInKeyOrder(entries, kept);
  std::vector<Error> list;
  list.reserve(kept.size());
  for (const std::size_t i : kept) list.push_back(entries[i]);
  return list;
}

void Errors::show() const {
  Error::FilterParameters filter;
  filter.merge = true;
  show(std::wstring(), filter);
}

void Errors::show(const std::wstring& title, const Error::FilterParameters& filter) const {
  if (StaticFunctions::_fnShowMessage) StaticFunctions::_fnShowMessage(title, filter, *this);
}

void Errors::addConnectorToLastEntry(const ConnectorID& connector) {
  if (!entries.empty()) entries.back().addConnector(connector);
}

void Errors::addRecepientObject(RecipientConnectors* recipient) {
  recipient->firstIndex = entries.size();
  recipients.push_back(recipient);
}

void Errors::removeRecepientObject(RecipientConnectors* recipient) {
  if (recipients.empty() || recipients.back() != recipient) return;
  // Entries made inside an inner recipient that has ended already carry its connectors, so on them
  // the inner connectors come before the outer ones.
  for (std::size_t i = recipient->firstIndex; i < entries.size(); ++i) {
    for (const ConnectorID& connector : recipient->connectors) entries[i].addConnector(connector);
  }
  recipients.pop_back();
}

void Errors::forgetRecipient(RecipientConnectors* recipient) {
  recipients.erase(std::remove(recipients.begin(), recipients.end(), recipient), recipients.end());
}

Errors::RecipientConnectors::RecipientConnectors(Errors& errors, std::vector<ConnectorID> connectors)
    : errors(&errors), connectors(std::move(connectors)) {
  errors.addRecepientObject(this);
}

// The record that errors points to must still exist here. Attaching comes first so the innermost
// case attaches and pops; forgetRecipient then only matters for a recipient that ended out of
// turn.
Errors::RecipientConnectors::~RecipientConnectors() {
  errors->removeRecepientObject(this);
  errors->forgetRecipient(this);
}

}  // namespace TypesDll::MEP
