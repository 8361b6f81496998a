#ifndef TYPES_RECORDS_FAMILY_TREE_NODE_H
#define TYPES_RECORDS_FAMILY_TREE_NODE_H

// A node of a named tree: families of library elements grouped in folders. A node owns its
// children and its payload; adding a child whose name a child already has gives that child back
// instead of a second one.

#include <string>

#include "types/export.h"

namespace TypesDll::Family {

// The payload of a node, filled by the host.
struct TYPESDLL_API FamilyTreeNodeData {
  std::string name;
  // Keeps the node out of name matching: a later child of the same name is added beside it.
  bool excludedFromMatching = false;
};

class TYPESDLL_API FamilyTreeNode {
public:
  // Takes ownership of `data`, which may be null.
  explicit FamilyTreeNode(FamilyTreeNodeData* data);
  // Frees the children, their children, and the payload.
  ~FamilyTreeNode();
  FamilyTreeNode(const FamilyTreeNode&) = delete;
  FamilyTreeNode& operator=(const FamilyTreeNode&) = delete;

  // Attaches `child` after the last child and answers it, unless a child that takes part in
  // matching has the same name (exact bytes); then that child is answered and `child` stays the
  // caller's to free. A child without payload matches no name. A null child is answered as null.
  FamilyTreeNode* addChildNode(FamilyTreeNode* child);

  FamilyTreeNode* getFirstChild() const { return firstChild; }
  FamilyTreeNode* getNextSibling() const { return nextSibling; }
  FamilyTreeNode* getParent() const { return parent; }
  FamilyTreeNodeData* getData() const { return data; }

private:
  FamilyTreeNode* firstChild = nullptr;
  FamilyTreeNode* nextSibling = nullptr;
  FamilyTreeNode* parent = nullptr;
  FamilyTreeNodeData* data = nullptr;
};

}  // namespace TypesDll::Family

#endif
