/*
 * Keeps host record stacks in a map by identifier and forwards undo events, item checks and
 * visitor calls to them through one broadcast routine. The map is mutable, so registration and the
 * broadcasts also work on a const manager.
 */
#include "types/records/index_record_manager.h"

#include <exception>
#include <utility>
#include <vector>

namespace TypesDll::dbIndex {

void IRecord::clear() { guid = ORBGUID(); }

void Manager::addStack(std::shared_ptr<IRecordStack> stack) const {
  if (!stack) return;
  const ORBGUID id = stack->getGUID();
  // try_emplace leaves an already registered stack in place and drops the new pointer.
  stacks.try_emplace(id, std::move(stack));
}

std::shared_ptr<IRecordStack> Manager::getStack(const ORBGUID& id) {
  const auto found = stacks.find(id);
  // An unknown identifier is an error, not an empty answer.
  if (found == stacks.end()) throw std::exception();
  return found->second;
}

void Manager::createStacks() const {}

void Manager::visit(const std::function<void(IRecordStack&)>& fn) const {
  // Receivers may register and unregister stacks while they are called, so the broadcast walks a
  // copy of the registrations and calls a stack only while it is still the one registered.
  const std::vector<std::pair<ORBGUID, std::shared_ptr<IRecordStack>>> registered(stacks.begin(),
                                                                                   stacks.end());
  // The copy holds a shared pointer to each stack, so a stack unregistered during the walk stays
  // alive until the walk is over.
  for (const auto& [id, stack] : registered) {
    const auto current = stacks.find(id);
    if (current == stacks.end() || current->second != stack) continue;
    fn(*stack);
  }
}

void Manager::for_each(std::function<void(IRecordStack&)> fn) { visit(fn); }

void Manager::for_each(std::function<void(const IRecordStack&)> fn) const {
  // The const overload adapts the caller's function to the mutable visitor.
  visit([&](IRecordStack& stack) { fn(stack); });
}

void Manager::onUndoStep(int step) {
  visit([&](IRecordStack& stack) { stack.onUndoStep(step); });
}

void Manager::onUndoStepFinished(int step, const UndoHistory& history) {
  visit([&](IRecordStack& stack) { stack.onUndoStepFinished(step, history); });
}

bool Manager::onCheckItem(int item) const {
  bool all = true;
  visit([&](IRecordStack& stack) {
    if (!static_cast<const IRecordStack&>(stack).onCheckItem(item)) all = false;
  });
  return all;
}

void Manager::clear() { stacks.clear(); }

bool Manager::empty() const { return stacks.empty(); }

}  // namespace TypesDll::dbIndex
