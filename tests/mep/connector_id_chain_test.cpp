/*
 * Tests ConnectorIDChain, an ordered run of ConnectorIDs paired with a map from each id to its
 * position, which find relies on. The tests cover adding at either end, refusing duplicates,
 * dropping repeats on assignment, refusing to search when the map is out of step, filling a chain
 * from a ConnectorElementList, and checking one end for equipment. They also test
 * ConnectorIDChains, a list of chains, and leaf traversal of ConnectorIDTree, including at great
 * depth. The equipment tests need a ReferenceHost installed through Scope before they run.
 */
#include "types/mep/connector_id_chain.h"

#include <gtest/gtest.h>

#include <vector>

#include "types/mep/connector_element_list.h"
#include "types/mep/reference_host.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::MEP;

// Builds an id in model 1, with connector 0 unless another is given.
ConnectorID at(int element, int connector = 0) { return ConnectorID(1, element, connector); }

std::vector<std::size_t> positionsOf(const ConnectorIDChain& chain, const std::vector<ConnectorID>& ids) {
  std::vector<std::size_t> found;
  for (const ConnectorID& id : ids) {
    // If find fails and leaves index alone, the 999 shows up in the returned positions.
    std::size_t index = 999;
    EXPECT_TRUE(chain.find(id, index)) << id.element;
    found.push_back(index);
  }
  return found;
}

// add with true appends and add with false prepends. Every prepend shifts the existing positions,
// and the map must follow.
TEST(ConnectorIDChain, AddAtBothEndsKeepsPositions) {
  ConnectorIDChain chain;
  EXPECT_TRUE(chain.add(at(1), true));
  EXPECT_TRUE(chain.add(at(2), true));
  EXPECT_TRUE(chain.add(at(3), true));
  EXPECT_TRUE(chain.add(at(4), false));
  EXPECT_EQ(chain, (std::vector<ConnectorID>{at(4), at(1), at(2), at(3)}));
  EXPECT_EQ(positionsOf(chain, {at(4), at(1), at(2), at(3)}), (std::vector<std::size_t>{0, 1, 2, 3}));

  EXPECT_TRUE(chain.add(at(5), false));
  EXPECT_TRUE(chain.add(at(6), true));
  EXPECT_TRUE(chain.add(at(7), false));
  const std::vector<ConnectorID> expected{at(7), at(5), at(4), at(1), at(2), at(3), at(6)};
  EXPECT_EQ(chain, expected);
  EXPECT_EQ(positionsOf(chain, expected), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6}));
}

TEST(ConnectorIDChain, DuplicatesAreRefusedAndChangeNothing) {
  ConnectorIDChain chain;
  chain.add(at(1), true);
  chain.add(at(2), true);
  ConnectorID sameKey = at(2);
  sameKey.reserved = 5;
  // The duplicate check compares keys only, so a different reserved value does not make the id
  // new.
  EXPECT_FALSE(chain.add(sameKey, true));
  EXPECT_FALSE(chain.add(at(1), false));
  EXPECT_EQ(chain, (std::vector<ConnectorID>{at(1), at(2)}));
  EXPECT_EQ(positionsOf(chain, {at(1), at(2)}), (std::vector<std::size_t>{0, 1}));
}

TEST(ConnectorIDChain, AssignmentDropsRepetitions) {
  ConnectorIDChain chain;
  chain.add(at(9), true);
  // Assigning a vector drops the old content (at(9)) and keeps only the first occurrence of each
  // id.
  chain = std::vector<ConnectorID>{at(1), at(2), at(1), at(3), at(2)};
  EXPECT_EQ(chain, (std::vector<ConnectorID>{at(1), at(2), at(3)}));
  EXPECT_EQ(positionsOf(chain, {at(1), at(2), at(3)}), (std::vector<std::size_t>{0, 1, 2}));
  std::size_t index = 0;
  EXPECT_FALSE(chain.find(at(9), index));
}

TEST(ConnectorIDChain, FindRefusesEmptyAndInconsistentChains) {
  ConnectorIDChain chain;
  std::size_t index = 42;
  EXPECT_FALSE(chain.find(at(1), index));
  chain.add(at(1), true);
  // push_back on the run itself skips the position map, so the chain becomes inconsistent and find
  // refuses without touching index. rebuildPositions brings the map back in step.
  chain.push_back(at(2));  // the run changed behind the map's back
  EXPECT_FALSE(chain.isConsistent());
  EXPECT_FALSE(chain.find(at(1), index));
  EXPECT_EQ(index, 42u);
  chain.rebuildPositions();
  EXPECT_TRUE(chain.find(at(2), index));
  EXPECT_EQ(index, 1u);
  chain.clear();
  EXPECT_TRUE(chain.empty());
  EXPECT_TRUE(chain.isConsistent());
}

TEST(ConnectorIDChain, CopyFromTakesTheListOrder) {
  ConnectorElementList list;
  for (const auto& [firstByte, number] : {std::pair{3, 10}, std::pair{1, 30}, std::pair{2, 20}, std::pair{4, 30}}) {
    auto c = std::make_shared<ConnectorElement>();
    c->guid.Data1 = static_cast<unsigned>(firstByte);
    c->number = number;
    list.add(c);
  }
  ConnectorIDChain chain;
  chain.add(at(99), true);
  // copyFrom replaces the content, dropping at(99), with ConnectorID(7, 5, number) taken in
  // identifier order. That order gives the numbers 30, 20, 10, 30, and the last 30 repeats a key
  // already present, so it is refused.
  chain.copyFrom(7, 5, list);
  // Identifier order 1, 2, 3, 4; the second connector numbered 30 is the same identifier again.
  EXPECT_EQ(chain, (std::vector<ConnectorID>{ConnectorID(7, 5, 30), ConnectorID(7, 5, 20), ConnectorID(7, 5, 10)}));
  EXPECT_TRUE(chain.isConsistent());
}

// Only element 1 is equipment. findEquipment checks only the front (true) or only the back (false)
// and reports that position, or -1 if nothing is found.
TEST(ConnectorIDChain, FindEquipmentTestsOneEnd) {
  ReferenceHost host;
  host.equipment[1] = {Domain::Mechanical};
  ReferenceHost::Scope installed(host);

  ConnectorIDChain chain;
  int index = 5;
  EXPECT_FALSE(chain.findEquipment(index, Domain::Mechanical, true));
  EXPECT_EQ(index, -1);

  chain = std::vector<ConnectorID>{host.id(1, 0), host.id(2, 0), host.id(3, 0)};
  EXPECT_TRUE(chain.findEquipment(index, Domain::Mechanical, true));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(chain.findEquipment(index, Domain::Mechanical, false));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(chain.findEquipment(index, Domain::Piping, true));

  ConnectorIDChain reversed;
  reversed = std::vector<ConnectorID>{host.id(3, 0), host.id(2, 0), host.id(1, 0)};
  EXPECT_TRUE(reversed.findEquipment(index, Domain::Mechanical, false));
  EXPECT_EQ(index, 2);

  // With true it is found at the front of the first chain, and with false at the back of the
  // second, reported as index 2 within that chain.
  ConnectorIDChains chains;
  EXPECT_FALSE(chains.findEquipment(index, Domain::Mechanical, true));
  chains.push_back(chain);
  chains.push_back(reversed);
  EXPECT_TRUE(chains.findEquipment(index, Domain::Mechanical, true));
  EXPECT_EQ(index, 0);
  EXPECT_TRUE(chains.findEquipment(index, Domain::Mechanical, false));
  EXPECT_EQ(index, 2);
}

// Reversing an empty list does not throw. Only chains[0] is reversed, and its position map follows
// the new order.
TEST(ConnectorIDChains, ReverseTurnsOnlyTheFirstChain) {
  ConnectorIDChains chains;
  EXPECT_NO_THROW(chains.reverse());
  ConnectorIDChain first, second;
  first = std::vector<ConnectorID>{at(1), at(2), at(3)};
  second = std::vector<ConnectorID>{at(4), at(5)};
  chains.push_back(first);
  chains.push_back(second);
  chains.reverse();
  EXPECT_EQ(chains[0], (std::vector<ConnectorID>{at(3), at(2), at(1)}));
  EXPECT_EQ(chains[1], (std::vector<ConnectorID>{at(4), at(5)}));
  EXPECT_EQ(positionsOf(chains[0], {at(3), at(2), at(1)}), (std::vector<std::size_t>{0, 1, 2}));
}

// foreach_leafs walks depth-first in child order and reports the last id of each leaf's chain.
// Here b's leaves c and d give 6 and nothing, then a gives 3, and the root with children is not
// reported.
TEST(ConnectorIDTree, LeavesDepthFirstInChildOrder) {
  ConnectorIDTree root;
  EXPECT_NO_THROW(root.foreach_leafs([](const ConnectorID&) { FAIL(); }));  // no children, empty chain

  root.chain = std::vector<ConnectorID>{at(1)};
  ConnectorIDTree a, b, c, d;
  a.chain = std::vector<ConnectorID>{at(2), at(3)};
  b.chain = std::vector<ConnectorID>{at(4), at(5)};
  c.chain = std::vector<ConnectorID>{at(6)};
  d.chain = ConnectorIDChain();  // an empty leaf reports nothing
  b.children = {c, d};
  root.children = {b, a};
  std::vector<ConnectorID> leaves;
  root.foreach_leafs([&](const ConnectorID& id) { leaves.push_back(id); });
  EXPECT_EQ(leaves, (std::vector<ConnectorID>{at(6), at(3)}));
}

// The tree is 200000 levels deep with one leaf at the bottom, so the traversal must not use one
// stack frame per level.
TEST(ConnectorIDTree, DeepTreesDoNotExhaustTheStack) {
  ConnectorIDTree root;
  ConnectorIDTree* node = &root;
  for (int depth = 0; depth < 200000; ++depth) {
    node->children.emplace_back();
    node = &node->children.back();
  }
  node->chain = std::vector<ConnectorID>{at(77)};
  int calls = 0;
  root.foreach_leafs([&](const ConnectorID& id) {
    ++calls;
    EXPECT_EQ(id, at(77));
  });
  EXPECT_EQ(calls, 1);
  // Take the tree apart iteratively: the nested destructors would recurse as deep as the tree.
  while (!root.children.empty()) {
    // The grandchildren are moved up before the child is destroyed, so each destruction only frees
    // a node that has no children.
    ConnectorIDTree child = std::move(root.children.back());
    root.children = std::move(child.children);
  }
}

}  // namespace
