/*
 * Tests FamilyTreeNode, a tree linked through first child, next sibling and parent. addChildNode
 * merges by name: when a child with the same name exists and is not excluded, it returns that
 * child and leaves the new node unattached, so the caller still owns it. Otherwise the new node is
 * attached at the end and belongs to the tree, which frees it with the root. The helper node
 * allocates a node with its payload, and childNames walks one level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "types/records/family_tree_node.h"

namespace {

using namespace TypesDll::Family;

// Both the node and its payload are heap-allocated; nothing here frees the payload separately.
FamilyTreeNode* node(const std::string& name, bool excluded = false) {
  return new FamilyTreeNode(new FamilyTreeNodeData{name, excluded});
}

std::vector<std::string> childNames(const FamilyTreeNode& parent) {
  std::vector<std::string> names;
  for (const FamilyTreeNode* c = parent.getFirstChild(); c != nullptr; c = c->getNextSibling()) {
    names.push_back(c->getData() != nullptr ? c->getData()->name : "<none>");
  }
  return names;
}

// New children are appended at the end, and the parent pointer is set only when a node is
// attached.
TEST(FamilyTreeNode, ChildrenOfTheSameNameAreMerged) {
  FamilyTreeNode root(nullptr);
  FamilyTreeNode* doors = root.addChildNode(node("Doors"));
  EXPECT_EQ(doors->getParent(), &root);
  FamilyTreeNode* windows = root.addChildNode(node("Windows"));
  EXPECT_EQ(windows->getParent(), &root);

  std::unique_ptr<FamilyTreeNode> again(node("Doors"));
  EXPECT_EQ(root.addChildNode(again.get()), doors);  // not attached: still ours to free
  EXPECT_EQ(again->getParent(), nullptr);
  FamilyTreeNode* otherCase = node("doors");  // names are compared case-sensitively
  EXPECT_EQ(root.addChildNode(otherCase), otherCase);
  EXPECT_EQ(otherCase->getParent(), &root);
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"Doors", "Windows", "doors"}));
}

TEST(FamilyTreeNode, NestedFoldersMergeLevelByLevel) {
  FamilyTreeNode root(new FamilyTreeNodeData{"Library", false});
  // Adds the path of folders below the root, merging the folders that exist.
  auto addPath = [&](const std::vector<std::string>& path) {
    FamilyTreeNode* at = &root;
    for (const std::string& name : path) {
      FamilyTreeNode* fresh = node(name);
      FamilyTreeNode* child = at->addChildNode(fresh);
      if (child != fresh) delete fresh;
      at = child;
    }
    return at;
  };
  FamilyTreeNode* single = addPath({"Doors", "Interior", "Single"});
  FamilyTreeNode* twin = addPath({"Doors", "Interior", "Double"});
  addPath({"Doors", "Exterior"});
  addPath({"Windows", "Interior"});
  // Adding an existing path again returns the same leaf and adds nothing.
  EXPECT_EQ(addPath({"Doors", "Interior", "Single"}), single);

  EXPECT_EQ(childNames(root), (std::vector<std::string>{"Doors", "Windows"}));
  const FamilyTreeNode* doors = root.getFirstChild();
  EXPECT_EQ(childNames(*doors), (std::vector<std::string>{"Interior", "Exterior"}));
  EXPECT_EQ(childNames(*doors->getFirstChild()), (std::vector<std::string>{"Single", "Double"}));
  EXPECT_EQ(single->getParent(), twin->getParent());
  EXPECT_EQ(single->getParent()->getParent(), doors);
  EXPECT_EQ(childNames(*doors->getNextSibling()), (std::vector<std::string>{"Interior"}));
}

// An excluded child never matches, so a second "Doors" is attached beside it. The third node
// matches the visible one even though it is excluded itself.
TEST(FamilyTreeNode, ExcludedChildrenAreNeverMatched) {
  FamilyTreeNode root(nullptr);
  FamilyTreeNode* hidden = root.addChildNode(node("Doors", true));
  FamilyTreeNode* visible = root.addChildNode(node("Doors"));
  EXPECT_NE(visible, hidden);
  std::unique_ptr<FamilyTreeNode> third(node("Doors", true));
  EXPECT_EQ(root.addChildNode(third.get()), visible);  // the new node's own flag plays no part
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"Doors", "Doors"}));
}

// A node without a payload never matches, so both such nodes are attached. Two empty names do
// match each other. Adding nullptr returns nullptr and adds nothing.
TEST(FamilyTreeNode, NodesWithoutPayload) {
  FamilyTreeNode root(nullptr);
  root.addChildNode(new FamilyTreeNode(nullptr));
  FamilyTreeNode* named = root.addChildNode(node(""));
  FamilyTreeNode* unnamed = new FamilyTreeNode(nullptr);
  EXPECT_EQ(root.addChildNode(unnamed), unnamed);
  std::unique_ptr<FamilyTreeNode> empty(node(""));
  EXPECT_EQ(root.addChildNode(empty.get()), named);
  EXPECT_EQ(root.addChildNode(nullptr), nullptr);
  EXPECT_EQ(childNames(root), (std::vector<std::string>{"<none>", "", "<none>"}));
}

TEST(FamilyTreeNode, DestroyingANodeFreesItsWholeTree) {
  // The sanitizer build reports what is not freed.
  auto root = std::make_unique<FamilyTreeNode>(new FamilyTreeNodeData{"root", false});
  // A thousand siblings and then a chain one hundred levels deep, so destroying the root must free
  // both a wide level and a deep path.
  for (int i = 0; i < 1000; ++i) root->addChildNode(node(std::to_string(i), true));
  FamilyTreeNode* at = root.get();
  for (int i = 0; i < 100; ++i) at = at->addChildNode(node("level"));
  root.reset();
}

}  // namespace
