#ifndef TYPES_RECORDS_INDEX_RECORD_MANAGER_H
#define TYPES_RECORDS_INDEX_RECORD_MANAGER_H

// The host keeps its database index records in stacks, one per kind of record, each known by an
// identifier. The manager registers the stacks and passes undo events and item checks to all of
// them in the byte order of their identifiers.

#include <functional>
#include <map>
#include <memory>

#include "types/core/guid.h"
#include "types/export.h"

namespace TypesDll::dbIndex {

// The host's description of an undo history; the manager passes it through untouched.
struct UndoHistory;

// The base of index records: an identifier.
class TYPESDLL_API IRecord {
public:
  IRecord() = default;
  IRecord(const IRecord&) = default;
  IRecord& operator=(const IRecord&) = default;
  virtual ~IRecord() = default;

  // Sets the identifier to the empty one.
  virtual void clear();

  ORBGUID guid;
};

// A stack of index records, implemented by the host; its identifier is its key in the manager.
class TYPESDLL_API IRecordStack {
public:
  explicit IRecordStack(const ORBGUID& id) : guid(id) {}
  IRecordStack(const IRecordStack&) = default;
  IRecordStack& operator=(const IRecordStack&) = default;
  virtual ~IRecordStack() = default;

  virtual void onUndoStepFinished(int step, const UndoHistory& history) = 0;
  virtual void onUndoStep(int step) = 0;
  virtual bool onCheckItem(int item) const = 0;

  const ORBGUID& getGUID() const { return guid; }

protected:
  ORBGUID guid;
};

// A broadcast reaches the stacks registered when it starts; a stack that a receiver unregisters
// (or replaces) during the broadcast is not called after that, and one registered during it is not
// called by it.
class TYPESDLL_API Manager {
public:
  // Registers the stack under its identifier unless a stack is registered under it already; a
  // null stack is ignored.
  void addStack(std::shared_ptr<IRecordStack> stack) const;
  // The stack registered under `id`; throws std::exception when there is none.
  std::shared_ptr<IRecordStack> getStack(const ORBGUID& id);
  // The stacks are the host's to add; there are none to create here.
  void createStacks() const;

  // Calls `fn` for every stack in identifier order, holding the stack while it is called.
  void for_each(std::function<void(IRecordStack&)> fn);
  void for_each(std::function<void(const IRecordStack&)> fn) const;

  void onUndoStep(int step);
  void onUndoStepFinished(int step, const UndoHistory& history);
  // Asks every stack, also after one has answered false, and answers whether all answered true
  // (true without stacks).
  bool onCheckItem(int item) const;

  void clear();
  bool empty() const;

private:
  void visit(const std::function<void(IRecordStack&)>& fn) const;

  mutable std::map<ORBGUID, std::shared_ptr<IRecordStack>> stacks;
};

}  // namespace TypesDll::dbIndex

#endif
