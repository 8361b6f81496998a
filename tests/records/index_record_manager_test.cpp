/*
 * Tests Manager, a registry of IRecordStack objects keyed by identifier. It passes undo
 * notifications and item checks to each stack in identifier byte order. JournalStack logs each
 * call into a shared vector, tagged with its key. It can also run a callback during a
 * notification, which changes the manager while a broadcast is in progress. The tests cover
 * registration, lookup, assignment, and which stacks a broadcast still reaches when receivers
 * register or unregister stacks.
 */
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "types/records/index_record_manager.h"

// The host's undo history; the manager only passes it on.
struct TypesDll::dbIndex::UndoHistory {
  // Printed by JournalStack, so the journal shows which history reached each stack.
  int entries = 0;
};

namespace {

using namespace TypesDll;
using namespace TypesDll::dbIndex;

ORBGUID withFirstByte(unsigned char first) {
  ORBGUID id;
  id.Data1 = first;  // byte 0 of the stored identifier
  return id;
}

// A stack that writes every call into a shared journal and may act on the manager while called.
class JournalStack : public IRecordStack {
public:
  // key becomes the identifier's first byte and the journal tag, and check is the answer
  // onCheckItem gives.
  JournalStack(unsigned char key, std::vector<std::string>& journal, bool check = true)
      : IRecordStack(withFirstByte(key)), key(key), journal(journal), check(check) {}

  void onUndoStepFinished(int step, const UndoHistory& history) override {
    note("finished " + std::to_string(step) + "/" + std::to_string(history.entries));
  }
  void onUndoStep(int step) override { note("step " + std::to_string(step)); }
  // The journal is held by reference, so this const method can still log.
  bool onCheckItem(int item) const override {
    journal.push_back(std::to_string(key) + ": check " + std::to_string(item));
    return check;
  }

  // Runs after a step or finished entry is logged, but not after a check.
  std::function<void()> whenCalled;

private:
  void note(const std::string& what) {
    journal.push_back(std::to_string(key) + ": " + what);
    if (whenCalled) whenCalled();
  }

  unsigned char key;
  std::vector<std::string>& journal;
  bool check;
};

// Assignment copies guid, and clear through a base reference empties only the copy.
TEST(IndexRecord, ClearEmptiesAndAssignmentCopiesTheIdentifier) {
  IRecord record;
  record.guid = ORBGUID::generate();
  IRecord copy;
  copy = record;
  EXPECT_EQ(copy.guid, record.guid);
  IRecord& asBase = copy;
  asBase.clear();
  EXPECT_TRUE(copy.guid.empty());
  EXPECT_FALSE(record.guid.empty());
}

// A second stack with the same identifier is ignored, and so is null, so the first registration
// stays. Looking up an absent identifier throws.
TEST(IndexRecordManager, RegistersByIdentifierAndKeepsTheFirst) {
  std::vector<std::string> journal;
  Manager manager;
  EXPECT_TRUE(manager.empty());
  auto first = std::make_shared<JournalStack>(3, journal);
  auto second = std::make_shared<JournalStack>(3, journal);
  manager.addStack(first);
  manager.addStack(second);
  manager.addStack(nullptr);
  manager.createStacks();
  EXPECT_FALSE(manager.empty());
  EXPECT_EQ(manager.getStack(withFirstByte(3)), first);
  EXPECT_THROW(manager.getStack(withFirstByte(4)), std::exception);

  int count = 0;
  manager.for_each([&](const IRecordStack&) { ++count; });
  EXPECT_EQ(count, 1);
  manager.clear();
  EXPECT_TRUE(manager.empty());
  EXPECT_THROW(manager.getStack(withFirstByte(3)), std::exception);
}

// Stacks added as 9, 2, 5 are called as 2, 5, 9. onCheckItem gives true only if every answer is
// true, yet it asks each stack even after a false answer. A manager with no stacks answers true.
TEST(IndexRecordManager, BroadcastsReachEveryStackInIdentifierOrder) {
  std::vector<std::string> journal;
  Manager manager;
  manager.addStack(std::make_shared<JournalStack>(9, journal, false));
  manager.addStack(std::make_shared<JournalStack>(2, journal));
  manager.addStack(std::make_shared<JournalStack>(5, journal, false));
  manager.onUndoStep(4);
  UndoHistory history;
  history.entries = 6;
  manager.onUndoStepFinished(4, history);
  EXPECT_FALSE(manager.onCheckItem(11));  // every stack is asked, also after a false answer
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "2: step 4", "5: step 4", "9: step 4", "2: finished 4/6", "5: finished 4/6",
                         "9: finished 4/6", "2: check 11", "5: check 11", "9: check 11"}));

  Manager onlyTrue;
  EXPECT_TRUE(onlyTrue.onCheckItem(1));  // no stacks
  onlyTrue.addStack(std::make_shared<JournalStack>(1, journal));
  EXPECT_TRUE(onlyTrue.onCheckItem(1));
}

// Assignment replaces the registrations with the same stack objects. Clearing the copy leaves the
// source untouched.
TEST(IndexRecordManager, AssignmentSharesTheOtherManagersStacks) {
  std::vector<std::string> journal;
  Manager source;
  auto stack = std::make_shared<JournalStack>(1, journal);
  source.addStack(stack);
  Manager copy;
  copy.addStack(std::make_shared<JournalStack>(2, journal));
  copy = source;
  EXPECT_EQ(copy.getStack(withFirstByte(1)), stack);
  EXPECT_THROW(copy.getStack(withFirstByte(2)), std::exception);
  copy.clear();
  EXPECT_EQ(source.getStack(withFirstByte(1)), stack);
}

// A receiver that registers or unregisters stacks while a broadcast runs: the stacks registered
// when it started and still registered when their turn comes are called, each once.
TEST(IndexRecordManager, BroadcastWhileReceiversChangeTheRegistrations) {
  struct Case {
    const char* name;
    std::function<void(Manager&, std::vector<std::string>&)> action;  // done by stack 4
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"unregisters itself", [](Manager& m, auto&) { m.clear(); },
       {"2: step 1", "4: step 1"}},
      {"unregisters the rest but itself", [](Manager& m, auto&) {
         auto self = m.getStack(withFirstByte(4));
         m.clear();
         m.addStack(self);
       },
       {"2: step 1", "4: step 1"}},
      {"registers a stack before and after it", [](Manager& m, auto& journal) {
         m.addStack(std::make_shared<JournalStack>(1, journal));
         m.addStack(std::make_shared<JournalStack>(5, journal));
       },
       {"2: step 1", "4: step 1", "6: step 1"}},
      {"replaces the next stack", [](Manager& m, auto& journal) {
         Manager other;
         other.addStack(std::make_shared<JournalStack>(6, journal));
         m = other;
       },
       {"2: step 1", "4: step 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> journal;
    Manager manager;
    auto acting = std::make_shared<JournalStack>(4, journal);
    acting->whenCalled = [&] { c.action(manager, journal); };
    manager.addStack(acting);
    manager.addStack(std::make_shared<JournalStack>(2, journal));
    manager.addStack(std::make_shared<JournalStack>(6, journal));
    // After this, the manager's registration is the only owner of stack 4. A clear during its own
    // call would free it mid-call unless the broadcast holds a reference.
    acting.reset();
    // Stack 6 is missed whenever it is no longer registered by its turn, including when it is
    // replaced by a new stack with the same identifier. Stacks 1 and 5, added during the call, are
    // never reached.
    manager.onUndoStep(1);
    EXPECT_EQ(journal, c.expected);
  }
}

// for_each holds its own reference while the callback runs. The stack survives the clear inside
// the callback and is freed only after it returns.
TEST(IndexRecordManager, ForEachHoldsTheStackWhileItIsCalled) {
  std::vector<std::string> journal;
  Manager manager;
  manager.addStack(std::make_shared<JournalStack>(1, journal));
  std::weak_ptr<IRecordStack> watch = manager.getStack(withFirstByte(1));
  bool aliveAfterClear = false;
  manager.for_each([&](IRecordStack& stack) {
    manager.clear();
    aliveAfterClear = !watch.expired();
    stack.onUndoStep(8);
  });
  EXPECT_TRUE(aliveAfterClear);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(journal, (std::vector<std::string>{"1: step 8"}));
}

}  // namespace
