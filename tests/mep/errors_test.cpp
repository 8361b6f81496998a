/*
 * Checks the error record of the MEP types. Each Error builds a sort key from its severity, its
 * kind, its connector count, the model and element of each connector, and then its text. Errors
 * collects these entries, counts only the severity-0 ones, filters them and can merge them by key,
 * and hands display lines to whatever host hooks are installed. RecipientConnectors objects form a
 * stack on one Errors record; when one ends in turn, it attaches its connectors to the entries
 * added while it lived. The display tests install a ReferenceHost through its Scope so the message
 * hooks answer; without it, lines carry no severity prefix.
 */
#include "types/mep/errors.h"

#include <gtest/gtest.h>

#include <vector>

#include "types/core/message_text.h"
#include "types/mep/reference_host.h"
#include "types/mep/static_functions.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::MEP;

// Collects the keys in list order, so comparing with an expected vector checks both which entries
// came through and their order.
std::vector<std::wstring> keysOf(const std::vector<Error>& list) {
  std::vector<std::wstring> keys;
  for (const Error& e : list) keys.push_back(e.getKey());
  return keys;
}

// Worked key for the second case: severity 2, kind 4, count 2, then model 3 and element 12, then
// model 1 and element 5, then the text, giving 2423121 5x. The connector numbers 0 and 9 never
// enter the key. A default Error yields 000, with nothing after the count.
TEST(Error, KeyConcatenatesSeverityKindCountConnectorsAndText) {
  EXPECT_EQ(Error(L"Electrical <-> Piping", 0, 1).getKey(), L"010Electrical <-> Piping");
  EXPECT_EQ(Error(L"x", 2, 4, {ConnectorID(3, 12, 0), ConnectorID(1, 5, 9)}).getKey(), L"2423121" L"5x");
  Error e(L"t", 1, 0);
  e.addConnector(ConnectorID(7, 8, 0));
  // addConnector changes the key after construction: 1, 0, count 1, model 7, element 8, then t.
  EXPECT_EQ(e.getKey(), L"10178t");
  EXPECT_EQ(Error().getKey(), L"000");
}

// An Errors never added to reports no errors and filters to an empty list, even with default
// parameters.
TEST(Errors, EmptyRecord) {
  const Errors errors;
  EXPECT_FALSE(errors.hasErrors());
  EXPECT_EQ(errors.errorCount(), 0u);
  EXPECT_TRUE(errors.getFilteredList(Error::FilterParameters()).empty());
}

// hasErrors and errorCount look at severity 0 only. Severities 1 and 2 are held but not counted,
// and kind has no bearing, as entry d with kind 3 still counts.
TEST(Errors, OnlySeverityZeroCounts) {
  Errors errors;
  errors.add(Error(L"a", 1, 0));
  errors.add(Error(L"b", 2, 0));
  EXPECT_FALSE(errors.hasErrors());
  errors.add(Error(L"c", 0, 0));
  errors.add(Error(L"d", 0, 3));
  EXPECT_TRUE(errors.hasErrors());
  EXPECT_EQ(errors.errorCount(), 2u);
}

TEST(Errors, FilterTable) {
  // One entry, severity 1 and kind 2, is probed. Severity and kind are each judged alone, and both
  // must pass. A non-empty drop set decides by itself: the value passes when it is not in the drop
  // set. Otherwise a non-empty keep set must hold the value, and two empty sets pass everything.
  const Error entry(L"t", 1, 2);
  const struct {
    std::set<int> keepSeverities, keepKinds, dropSeverities, dropKinds;
    bool matches;
  } cases[] = {
      {{}, {}, {}, {}, true},
      {{1}, {}, {}, {}, true},
      {{0}, {}, {}, {}, false},
      {{}, {}, {1}, {}, false},
      {{0}, {}, {2}, {}, true},   // a drop set that does not hold the severity replaces the keep set
      {{}, {2}, {}, {}, true},
      {{}, {1}, {}, {}, false},
      {{}, {}, {}, {2}, false},
      {{}, {2}, {}, {2}, false},  // kept and dropped: dropped
      {{}, {1}, {}, {3}, true},   // the drop set decides alone
      {{1}, {2}, {0}, {0}, true},
  };
  for (const auto& c : cases) {
    Error::FilterParameters filter;
    filter.severitiesToKeep = c.keepSeverities;
    filter.kindsToKeep = c.keepKinds;
    filter.severitiesToDrop = c.dropSeverities;
    filter.kindsToDrop = c.dropKinds;
    // Streaming &c - cases labels a failure with the row's index, counting from 0.
    EXPECT_EQ(entry.isMatching(filter), c.matches) << &c - cases;
  }
}

TEST(Errors, MergeKeepsTheFirstOfEachKeyOrderedByKey) {
  Errors errors;
  // The record gets the Electrical entry twice, then b, then a warning a that gains model 1
  // element 4, then an error a. The two a entries differ in key (10114a against 000a), so both
  // survive the merge.
  errors.add(Error(L"Electrical <-> Piping", 0, 1));
  errors.add(Error(L"b", 0, 0));
  errors.add(Error(L"Electrical <-> Piping", 0, 1));
  errors.add(Error(L"a", 1, 0));
  errors.addConnectorToLastEntry(ConnectorID(1, 4, 0));
  errors.add(Error(L"a", 0, 0));

  Error::FilterParameters filter;
  EXPECT_EQ(keysOf(errors.getFilteredList(filter)),
            (std::vector<std::wstring>{L"010Electrical <-> Piping", L"000b", L"010Electrical <-> Piping",
                                       L"10114a", L"000a"}));
  // With merge on, the duplicate key collapses and the rest come out in ascending key order.
  // Severity leads the key, so the warning 10114a sorts after every severity-0 key.
  filter.merge = true;
  EXPECT_EQ(keysOf(errors.getFilteredList(filter)),
            (std::vector<std::wstring>{L"000a", L"000b", L"010Electrical <-> Piping", L"10114a"}));
  // Filtering still applies with merge on: dropping kind 1 removes the single merged Electrical
  // entry, which leaves 3 of the 4.
  filter.kindsToDrop = {1};
  EXPECT_EQ(errors.getFilteredList(filter).size(), 3u);
}

TEST(Errors, MergeKeepsTheFirstEntryOfEqualKeys) {
  Errors errors;
  errors.add(Error(L"same", 0, 0, {ConnectorID(1, 2, 0)}));
  errors.add(Error(L"same", 0, 0, {ConnectorID(1, 2, 7)}));  // the key ignores connector numbers
  Error::FilterParameters filter;
  filter.merge = true;
  // Both keys read 00112same, so one entry survives: the one added first, whose connector number
  // is 0.
  const auto merged = errors.getFilteredList(filter);
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].getConnectors()[0].connector, 0);
}

TEST(Errors, DisplayLineWithoutHooks) {
  // With no message hook, severity adds no prefix. Kind 0 shows the text alone and kinds 1 and 3
  // show nothing. Connectors follow a space as element:connector pairs joined by & inside angle
  // brackets.
  EXPECT_EQ(Error(L"Hello", 7, 0).toString(), L"Hello");
  EXPECT_EQ(Error(L"Hello", 0, 0).toString(), L"Hello");
  EXPECT_EQ(Error(L"x", 0, 1).toString(), L"");
  EXPECT_EQ(Error(L"x", 0, 3).toString(), L"");
  EXPECT_EQ(Error(L"", 0, 9, {ConnectorID(1, 12, 0), ConnectorID(1, 15, 1)}).toString(), L" <12:0&15:1>");
}

TEST(Errors, DisplayLineWithTheHostsTexts) {
  ReferenceHost host;
  // The host's message texts are read while the Scope below is installed. The entry set here comes
  // out as the whole body of a kind-3 line, placeholder included.
  host.messageTexts[1463] = L"Fixed {0}";
  ReferenceHost::Scope installed(host);
  // Severities 0, 1 and 2 give the prefixes Error, Warning and Note, and 7 gives none. Kinds 1, 2,
  // 4 and 5 put a fixed phrase before the text, kind 6 drops the text, and connectors are appended
  // as they are without hooks.
  const struct {
    Error error;
    const wchar_t* line;
  } cases[] = {
      {Error(L"Hello", 7, 0), L"Hello"},
      {Error(L"Hello", 0, 0), L"Error: Hello"},
      {Error(L"Hello", 1, 0), L"Warning: Hello"},
      {Error(L"Hello", 2, 0), L"Note: Hello"},
      {Error(L"Electrical <-> Piping", 0, 1), L"Error: Domains do not match: Electrical <-> Piping"},
      {Error(L"A <-> B", 0, 2), L"Error: System classifications do not match: A <-> B"},
      {Error(L"A <-> B", 0, 4), L"Error: Profiles do not match: A <-> B"},
      {Error(L"ignored", 0, 3), L"Error: Fixed {0}"},  // kind 3 is not formatted
      {Error(L"t", 0, 5), L"Error: Check the connection: t"},
      {Error(L"t", 0, 6), L"Error: "},
      {Error(L"t", 1, 0, {ConnectorID(1, 12, 0), ConnectorID(1, 15, 1)}), L"Warning: t <12:0&15:1>"},
      {Error(L"a{1}b", 0, 0), L"Error: ab"},  // the formatter drops placeholders left in its result
  };
  for (const auto& c : cases) EXPECT_EQ(c.error.toString(), c.line);
}

TEST(Errors, ShowHandsTheRecordToTheHost) {
  Errors errors;
  // Three severity-0 entries go in, two of them with the same key, 000a.
  errors.add(Error(L"b", 0, 0));
  errors.add(Error(L"a", 0, 0));
  errors.add(Error(L"a", 0, 0));
  errors.show();  // no hook: nothing happens

  ReferenceHost host;
  ReferenceHost::Scope installed(host);
  // The default call uses an empty title and merges, so the duplicate a collapses and a sorts
  // before b.
  errors.show();
  Error::FilterParameters onlyB;
  onlyB.kindsToKeep = {0};
  onlyB.severitiesToDrop = {1};
  // This filter keeps kind 0 and drops severity 1, so all three severity-0 entries pass. Merge
  // stays off here, so the duplicate is shown and the line count is 3.
  errors.show(L"Title", onlyB);
  ASSERT_EQ(host.shown.size(), 2u);
  EXPECT_EQ(host.shown[0].title, L"");
  EXPECT_EQ(host.shown[0].lines, (std::vector<std::wstring>{L"Error: a", L"Error: b"}));
  EXPECT_EQ(host.shown[1].title, L"Title");
  EXPECT_EQ(host.shown[1].lines.size(), 3u);
}

TEST(Errors, AddConnectorToLastEntry) {
  Errors errors;
  errors.addConnectorToLastEntry(ConnectorID(1, 2, 3));  // no entry: nothing
  EXPECT_TRUE(errors.getEntries().empty());
  errors.add(Error(L"a", 0, 0));
  errors.add(Error(L"b", 0, 0));
  // Only the last entry gains the connector; its key then grows from 000b to 00112b.
  errors.addConnectorToLastEntry(ConnectorID(1, 2, 3));
  EXPECT_TRUE(errors.getEntries()[0].getConnectors().empty());
  EXPECT_EQ(errors.getEntries()[1].getConnectors(), (std::vector<ConnectorID>{ConnectorID(1, 2, 3)}));
  EXPECT_EQ(errors.getEntries()[1].getKey(), L"00112b");
}

TEST(Errors, RecipientAttachesItsConnectorsToTheErrorsOfItsScope) {
  Errors errors;
  errors.add(Error(L"before", 0, 0));
  const ConnectorID a(1, 4, 0), b(1, 9, 1);
  {
    // firstIndex is the record's size when the recipient starts, 1 here, so the entry added before
    // it is never touched.
    Errors::RecipientConnectors recipient(errors, {a, b});
    EXPECT_EQ(recipient.firstIndex, 1u);
    errors.add(Error(L"one", 0, 1));
    errors.add(Error(L"two", 0, 2));
  }
  // This entry is added after the recipient ended, so it gets no connectors.
  errors.add(Error(L"after", 0, 0));
  const auto& entries = errors.getEntries();
  EXPECT_TRUE(entries[0].getConnectors().empty());
  EXPECT_EQ(entries[1].getConnectors(), (std::vector<ConnectorID>{a, b}));
  EXPECT_EQ(entries[2].getConnectors(), (std::vector<ConnectorID>{a, b}));
  // Key of the first covered entry: 0, 1, count 2, model 1 element 4, model 1 element 9, then one.
  EXPECT_EQ(entries[1].getKey(), L"01214" L"19one");
  EXPECT_TRUE(entries[3].getConnectors().empty());
}

TEST(Errors, NestedRecipientsAttachInnermostFirst) {
  Errors errors;
  const ConnectorID outerId(1, 1, 0), innerId(1, 2, 0);
  {
    Errors::RecipientConnectors outer(errors, {outerId});
    errors.add(Error(L"outer", 0, 0));
    {
      // The inner recipient ends first and appends its connector first. The outer one then appends
      // its own to every entry from its firstIndex, so entry 1 holds inner, then outer.
      Errors::RecipientConnectors inner(errors, {innerId});
      errors.add(Error(L"inner", 0, 0));
    }
  }
  EXPECT_EQ(errors.getEntries()[0].getConnectors(), (std::vector<ConnectorID>{outerId}));
  EXPECT_EQ(errors.getEntries()[1].getConnectors(), (std::vector<ConnectorID>{innerId, outerId}));
}

TEST(Errors, ARecipientThatEndsOutOfTurnAttachesNothingAndLeavesNoTrace) {
  Errors errors;
  // The recipients are held in unique_ptr so they can end out of stack order; outer is destroyed
  // while inner is still on top.
  auto outer = std::make_unique<Errors::RecipientConnectors>(errors, std::vector<ConnectorID>{ConnectorID(1, 1, 0)});
  auto inner = std::make_unique<Errors::RecipientConnectors>(errors, std::vector<ConnectorID>{ConnectorID(1, 2, 0)});
  errors.add(Error(L"e", 0, 0));
  outer.reset();  // not on top: nothing attached
  EXPECT_TRUE(errors.getEntries()[0].getConnectors().empty());
  inner.reset();  // on top again
  // outer was dropped without attaching, so inner's connector is the only one entry e receives.
  EXPECT_EQ(errors.getEntries()[0].getConnectors(), (std::vector<ConnectorID>{ConnectorID(1, 2, 0)}));
  // The stack is empty again: a new recipient starts at the end and attaches only to new entries.
  {
    Errors::RecipientConnectors next(errors, {ConnectorID(1, 3, 0)});
    errors.add(Error(L"f", 0, 0));
  }
  // Entry e still holds just the connector that inner attached.
  EXPECT_EQ(errors.getEntries()[0].getConnectors().size(), 1u);
  EXPECT_EQ(errors.getEntries()[1].getConnectors(), (std::vector<ConnectorID>{ConnectorID(1, 3, 0)}));
}

TEST(Errors, ACopyCarriesTheEntriesButNotTheRecipients) {
  Errors errors;
  Errors::RecipientConnectors recipient(errors, {ConnectorID(1, 1, 0)});
  errors.add(Error(L"e", 0, 0));
  // The copy takes the entries but not the live recipient; after its own add it holds 2 entries.
  Errors copy = errors;
  copy.add(Error(L"f", 0, 0));
  EXPECT_EQ(copy.getEntries().size(), 2u);
  Errors assigned;
  assigned = errors;
  EXPECT_EQ(assigned.errorCount(), 1u);
}

}  // namespace

namespace {

using namespace TypesDll;
using namespace TypesDll::MEP;

// Keys that agree in their first characters or differ only beyond them, and characters outside
// the plain range, are ordered exactly as their texts.
TEST(Errors, MergeOrdersEveryKeyAsItsText) {
  // The texts include one duplicate, texts that are prefixes of others, two texts with an embedded
  // null (so their length is given explicitly), and characters beyond 0x7f.
  const std::wstring texts[] = {
      L"same beginning, then a",  L"same beginning, then b", L"same beginning",
      std::wstring(L"x\0z", 3),   std::wstring(L"x\0a", 3),  L"x\u00ffa",
      L"x\u00fez",                L"x\u4e2d",                L"x\u4e2c",
      L"",                        L"x",                      L"same beginning, then a",
  };
  Errors errors;
  for (const auto& text : texts) errors.add(Error(text, 0, 0));
  // Only where wchar_t is four bytes: adds a text that starts with static_cast<wchar_t>(-5), whose
  // place in the order depends on how wchar_t compares.
  if (sizeof(wchar_t) == 4) errors.add(Error(std::wstring(1, static_cast<wchar_t>(-5)) + L"a", 0, 0));
  Error::FilterParameters filter;
  filter.merge = true;
  const auto merged = errors.getFilteredList(filter);
  // The expected order comes from a std::set of the same keys, which orders them by std::wstring
  // comparison and also drops the duplicate. The merged list must match it item by item.
  std::set<std::wstring> expected;
  for (const Error& e : errors.getEntries()) expected.insert(e.getKey());
  ASSERT_EQ(merged.size(), expected.size());
  auto next = expected.begin();
  for (const Error& e : merged) EXPECT_TRUE(e.getKey() == *next++);
}

}  // namespace
