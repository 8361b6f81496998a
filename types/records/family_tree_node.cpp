#include "types/records/family_tree_node.h"

namespace TypesDll::Family {

FamilyTreeNode::FamilyTreeNode(FamilyTreeNodeData* data) : data(data) {}

FamilyTreeNode::~FamilyTreeNode() {
  // The siblings are freed in a loop, not one from the other, so that a folder with very many
  // entries does not nest as many destructor calls.
  FamilyTreeNode* child = firstChild;
  while (child != nullptr) {
    FamilyTreeNode* next = child->nextSibling;
    delete child;
    child = next;
  }
  delete data;
}

FamilyTreeNode* FamilyTreeNode::addChildNode(FamilyTreeNode* child) {
  if (child == nullptr) return nullptr;
  if (firstChild == nullptr) {
    firstChild = child;
    child->parent = this;
    return child;
  }
  FamilyTreeNode* last = nullptr;
  for (FamilyTreeNode* existing = firstChild; existing != nullptr; existing = existing->nextSibling) {
    const FamilyTreeNodeData* known = existing->data;
    if (known != nullptr && child->data != nullptr && !known->excludedFromMatching &&
        known->name == child->data->name) {
      return existing;
    }
    last = existing;
  }
  last->nextSibling = child;
  child->parent = this;
  return child;
}

}  // namespace TypesDll::Family
