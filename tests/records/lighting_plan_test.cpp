/*
 * Tests the lighting plan records: connectors built by a factory pointer the host sets, and lists
 * that give each added connector an identifier, a time and a number no present connector carries.
 * The tests also cover finding or making a free connector, cutting a link at both ends, and
 * loading and saving through host hooks called in a fixed order. Lists keep and visit elements in
 * identifier order, so `placed` puts connectors under chosen identifiers to make that order known.
 * The factory and hook pointers are static, so the fixture nulls them after each test. Symbol
 * replacements map lamp types to a name and number, with a fallback for unknown types.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <exception>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "types/records/lighting_connector_element.h"
#include "types/records/lighting_connector_list.h"
#include "types/records/lighting_symbol_replacements.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::LightingPlan;

// The host's concrete connector, with a field of its own that the library leaves alone.
class HostConnector : public ConnectorElement {
public:
  // transform does nothing. label lets a test cast back and see that the list kept the host's own
  // subclass.
  void transform(const Transf_base&) override {}
  std::string label = "host";
};

// Counts factory calls, so a test can tell whether a list made a connector or reused one. SetUp
// zeroes it.
int created = 0;
ConnectorElement* makeConnector() {
  ++created;
  return new HostConnector;
}
// A factory that gives nothing, to show that a null product is refused.
ConnectorElement* makeNothing() { return nullptr; }

// An element of another kind in a connector list.
class OtherElement : public IAMLElement {
public:
  explicit OtherElement(const ORBGUID& id) : id(id) {}
  void transform(const Transf_base&) override {}
  const ORBGUID& getGUID() const override { return id; }
  ORBGUID id;
};

ORBGUID withFirstByte(unsigned char first) {
  ORBGUID id;
  // Only this member is set, so the first byte alone orders these identifiers: 0x20 comes before
  // 0x40.
  id.Data1 = first;  // byte 0 of the stored identifier
  return id;
}

// A connector under a chosen identifier, so that the identifier order is known.
std::shared_ptr<HostConnector> placed(ConnectorElementList& list, unsigned char firstByte,
                                      int number, int linkId = 0, int partner = -1) {
  // Connectors placed this way bypass the factory and do not touch `created`. linkId 0 leaves them
  // free, and partner -1 matches what a created connector carries.
  auto connector = std::make_shared<HostConnector>();
  connector->guid = withFirstByte(firstByte);
  connector->connectorNumber = number;
  connector->linkId = linkId;
  connector->partnerNumber = partner;
  list.add(connector);
  return connector;
}

// Collects connectorNumber in visit order. Elements that are not connectors are not visited, as
// FindConnectorByAndVisitsFollowIdentifierOrder shows.
std::vector<int> numbers(const ConnectorElementList& list) {
  std::vector<int> found;
  list.for_each_const([&](const ConnectorElement& c) { found.push_back(c.connectorNumber); });
  return found;
}

class LightingPlanTest : public ::testing::Test {
protected:
  void SetUp() override { created = 0; }
  // These pointers are static members and would otherwise carry over into the next test.
  void TearDown() override {
    ConnectorElement::_fnCreateConnectorElement = nullptr;
    ConnectorElementList::_fnLoadConnectorElementList = nullptr;
    ConnectorElementList::_fnLoadConnectorElementPars = nullptr;
    ConnectorElementList::_fnSaveConnectorElementList = nullptr;
    ConnectorElementList::_fnSaveConnectorElementPars = nullptr;
  }
};

TEST_F(LightingPlanTest, CreationWithoutTheHostsFactoryThrows) {
  // With no factory set, create, add and getFreeConnector(true) all throw. getFreeConnector(false)
  // only searches, so on an empty list it answers null without throwing.
  EXPECT_THROW(ConnectorElement::create(), std::exception);
  ConnectorElementList list;
  EXPECT_THROW(list.add(), std::exception);
  EXPECT_THROW(list.getFreeConnector(true), std::exception);
  // The failed add left nothing behind in the list.
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.getFreeConnector(false), nullptr);
}

TEST_F(LightingPlanTest, CreateAnswersWhatTheFactoryGives) {
  ConnectorElement::_fnCreateConnectorElement = makeConnector;
  std::unique_ptr<ConnectorElement> connector(ConnectorElement::create());
  ASSERT_NE(dynamic_cast<HostConnector*>(connector.get()), nullptr);
  EXPECT_TRUE(connector->isFree());
  EXPECT_EQ(connector->partnerNumber, -1);
  // A created connector has no identifier yet; the list's add gives it one.
  EXPECT_TRUE(connector->getGUID().empty());

  ConnectorElement::_fnCreateConnectorElement = makeNothing;
  // A factory that returns null makes create return null as well.
  EXPECT_EQ(ConnectorElement::create(), nullptr);
  ConnectorElementList list;
  EXPECT_THROW(list.add(), std::exception);  // a list cannot hold a connector the host did not give
  EXPECT_TRUE(list.empty());
}

TEST_F(LightingPlanTest, AddGivesIdentityTimeAndTheNextNumber) {
  ConnectorElement::_fnCreateConnectorElement = makeConnector;
  ConnectorElementList list;
  // The connector's time is wall-clock seconds, so the test allows a five-second window after this
  // reading.
  const auto before = static_cast<std::int32_t>(std::time(nullptr));
  std::set<ORBGUID> ids;
  for (int i = 0; i < 3; ++i) {
    ConnectorElement* connector = list.add();
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->connectorNumber, i);
    EXPECT_FALSE(connector->getGUID().empty());
    EXPECT_GE(connector->time.seconds, before);
    EXPECT_LE(connector->time.seconds, before + 5);
    EXPECT_TRUE(connector->isFree());
    EXPECT_EQ(static_cast<HostConnector*>(connector)->label, "host");
    std::shared_ptr<IAMLElement> held;
    // get finds the connector by its new identifier and hands back the very object add returned.
    ASSERT_TRUE(list.get(connector->getGUID(), held));
    EXPECT_EQ(held.get(), connector);
    ids.insert(connector->getGUID());
  }
  // Three adds, three factory calls, three distinct identifiers.
  EXPECT_EQ(created, 3);
  EXPECT_EQ(ids.size(), 3u);
  EXPECT_EQ(list.size(), 3u);
}

// Numbering by the count alone gave a number twice once a connector had been erased.
TEST_F(LightingPlanTest, NumbersAreNotRepeatedAfterAnErase) {
  ConnectorElement::_fnCreateConnectorElement = makeConnector;
  struct Case {
    std::vector<int> present;  // numbers of the connectors in the list
    int expected;
  };
  const Case cases[] = {
      {{}, 0},
      {{0, 1, 2}, 3},
      {{0, 2, 3}, 4},     // 1 erased: the count 3 is taken, 4 is not
      {{0, 1, 3}, 4},     // 2 erased: the count 3 is taken by the last one
      {{0, 1}, 2},        // the last one erased: its number is free again
      {{5, 6}, 2},        // numbers the host loaded: the count is free
      {{1, 2, 3, 4}, 5},  // 0 erased long ago
  };
  for (const Case& c : cases) {
    ConnectorElementList list;
    unsigned char key = 1;
    // Keys 1, 2, 3… make placement order identifier order. The numbers themselves are whatever the
    // row lists.
    for (const int number : c.present) placed(list, key++, number);
    ConnectorElement* added = list.add();
    EXPECT_EQ(added->connectorNumber, c.expected) << "after " << c.present.size() << " connectors";
    // The number is unique: looking it up finds the added connector and not an older one.
    EXPECT_EQ(list.findConnectorBy(added->connectorNumber), added);
  }
}

TEST_F(LightingPlanTest, NumbersStayUniqueThroughAddsAndErases) {
  ConnectorElement::_fnCreateConnectorElement = makeConnector;
  ConnectorElementList list;
  std::vector<ORBGUID> ids;
  // Four adds give 0 to 3. Erasing 1 leaves {0,2,3} and the count 3 is taken, so the next add gets
  // 4. Erasing 0 leaves {2,3,4}, count 3 taken, so 5. Then {2,3,4,5}, count 4 taken, so 6.
  for (int i = 0; i < 4; ++i) ids.push_back(list.add()->getGUID());
  list.erase(ids[1]);
  list.add();
  list.erase(ids[0]);
  list.add();
  list.add();
  std::vector<int> found = numbers(list);
  const std::set<int> distinct(found.begin(), found.end());
  EXPECT_EQ(distinct.size(), found.size());
  EXPECT_EQ(distinct, (std::set<int>{2, 3, 4, 5, 6}));
}

TEST_F(LightingPlanTest, GetFreeConnector) {
  ConnectorElement::_fnCreateConnectorElement = makeConnector;
  ConnectorElementList list;
  // Both connectors carry link ids 3 and 7, so neither is free. The search answers null and makes
  // nothing.
  placed(list, 5, 0, 3, 0);
  placed(list, 9, 1, 7, 0);
  EXPECT_EQ(list.getFreeConnector(false), nullptr);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_EQ(created, 0);

  const auto late = placed(list, 8, 2, -4);  // any link id below 1 is free
  const auto early = placed(list, 7, 3, 0);
  // early has key 7 and late key 8, so early is found first even though it was placed later.
  EXPECT_EQ(list.getFreeConnector(false), early.get());  // the first in identifier order
  // With true, an existing free connector is still returned and the factory is not called.
  EXPECT_EQ(list.getFreeConnector(true), early.get());
  EXPECT_EQ(created, 0);

  early->linkId = 1;
  late->linkId = 1;
  // No free connector is left, so true makes one through the factory. Numbers 0 to 3 are present
  // and the count 4 is free, so it gets 4 and the list grows to five.
  ConnectorElement* added = list.getFreeConnector(true);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(added->connectorNumber, 4);
  EXPECT_EQ(list.size(), 5u);
}

struct Link {
  int linkId;
  int partner;
  // A defaulted comparison, so whole vectors of links compare with EXPECT_EQ.
  bool operator==(const Link&) const = default;
};

std::vector<Link> links(const ConnectorElementList& list) {
  std::vector<Link> found;
  list.for_each_const([&](const ConnectorElement& c) { found.push_back({c.linkId, c.partnerNumber}); });
  return found;
}

TEST_F(LightingPlanTest, Disconnect) {
  struct Case {
    const char* name;
    int linkId;
    bool expected;
    std::vector<Link> mineAfter;
    std::vector<Link> otherAfter;
  };
  // Mine: link 4 to the other's number 1, link 6 to its absent number 9, a free connector whose
  // stale partner is 0. Other: numbers 0 and 1, both linked.
  const std::vector<Link> mineBefore = {{4, 1}, {6, 9}, {0, 0}};
  const std::vector<Link> otherBefore = {{2, 3}, {4, 0}};
  // Only the first row finds a connector with the given link id whose partner number exists in the
  // other list. Both ends then get link id 0 and partner -1. Every failing row leaves both lists
  // exactly as before, including the stale partner 0 of the free connector.
  const Case cases[] = {
      {"unlinks both ends", 4, true, {{0, -1}, {6, 9}, {0, 0}}, {{2, 3}, {0, -1}}},
      {"link id no connector carries", 5, false, mineBefore, otherBefore},
      {"partner the other list lacks", 6, false, mineBefore, otherBefore},
      {"a free connector's link id", 0, false, mineBefore, otherBefore},
      {"negative link id", -1, false, mineBefore, otherBefore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConnectorElementList mine;
    ConnectorElementList other;
    // Each row builds fresh lists, so a successful disconnect in one row cannot affect the next.
    placed(mine, 1, 0, 4, 1);
    placed(mine, 2, 1, 6, 9);
    placed(mine, 3, 2, 0, 0);
    placed(other, 1, 0, 2, 3);
    placed(other, 2, 1, 4, 0);
    EXPECT_EQ(mine.disconnect(12345, c.linkId, other), c.expected);
    EXPECT_EQ(links(mine), c.mineAfter);
    EXPECT_EQ(links(other), c.otherAfter);
  }
}

TEST_F(LightingPlanTest, DisconnectWithinOneList) {
  ConnectorElementList list;
  // The two connectors share link 8 and name each other as partner. Passing the list as its own
  // other list unlinks both.
  placed(list, 1, 0, 8, 1);
  placed(list, 2, 1, 8, 0);
  EXPECT_TRUE(list.disconnect(0, 8, list));
  EXPECT_EQ(links(list), (std::vector<Link>{{0, -1}, {0, -1}}));
}

TEST_F(LightingPlanTest, DisconnectAllLeavesPartnersAndFreeConnectors) {
  ConnectorElementList mine;
  ConnectorElementList other;
  placed(mine, 1, 0, 3, 0);
  placed(mine, 2, 1, -2, 7);  // free already: left as it is
  placed(mine, 3, 2, 9, 1);
  placed(other, 1, 0, 3, 0);
  placed(other, 2, 1, 9, 2);
  // Only this list's linked connectors are reset to link 0 and partner -1; the free one (link -2)
  // keeps its stale partner 7. The other list is untouched although it holds the partners.
  mine.disconnectAll();
  EXPECT_EQ(links(mine), (std::vector<Link>{{0, -1}, {-2, 7}, {0, -1}}));
  EXPECT_EQ(links(other), (std::vector<Link>{{3, 0}, {9, 2}}));
}

TEST_F(LightingPlanTest, FindConnectorByAndVisitsFollowIdentifierOrder) {
  ConnectorElementList list;
  const auto second = placed(list, 0x40, 7);
  // Two connectors share number 7, and findConnectorBy answers the first in identifier order, the
  // one under 0x20.
  const auto first = placed(list, 0x20, 7);  // same number, loaded by the host
  placed(list, 0x30, 3);
  // A foreign element under the smallest identifier. No visit and no number search ever answers
  // it.
  list.add(std::make_shared<OtherElement>(withFirstByte(0x10)));
  EXPECT_EQ(list.findConnectorBy(7), first.get());
  EXPECT_EQ(list.findConnectorBy(3)->getGUID(), withFirstByte(0x30));
  EXPECT_EQ(list.findConnectorBy(0), nullptr);  // the foreign element is no connector
  EXPECT_EQ(list.findConnectorBy(-1), nullptr);
  // Visit order by identifier: 0x20 (7), 0x30 (3), 0x40 (7). The foreign 0x10 is skipped.
  EXPECT_EQ(numbers(list), (std::vector<int>{7, 3, 7}));

  std::vector<ConnectorElement*> visited;
  // for_each passes mutable references, so the visitor's writes reach the stored connectors.
  list.for_each([&](ConnectorElement& c) {
    visited.push_back(&c);
    c.linkId = 5;
  });
  EXPECT_EQ(visited.size(), 3u);
  EXPECT_EQ(visited.front(), first.get());
  EXPECT_EQ(visited.back(), second.get());
  EXPECT_EQ(second->linkId, 5);
}

// Records the host's reader and writer calls.
struct HookLog {
  // Records the order of hook calls and the file id and list the list hook saw. The parameter
  // hooks check they get the same ones, so they must run after the list hook.
  std::vector<std::string> calls;
  bool listAnswer = true;
  bool parsAnswer = true;
  const ConnectorElementList* list = nullptr;
  int fileId = 0;
};
HookLog hooks;

// Answers whatever the row chose, to steer whether the list then calls the parameter hook.
bool loadList(int fileId, ConnectorElementList& list) {
  hooks.calls.push_back("list");
  hooks.fileId = fileId;
  hooks.list = &list;
  return hooks.listAnswer;
}
bool loadPars(int fileId, ConnectorElementList& list) {
  hooks.calls.push_back("pars");
  EXPECT_EQ(fileId, hooks.fileId);
  EXPECT_EQ(&list, hooks.list);
  return hooks.parsAnswer;
}
bool saveList(int fileId, const ConnectorElementList& list) {
  hooks.calls.push_back("list");
  hooks.fileId = fileId;
  hooks.list = &list;
  return hooks.listAnswer;
}
// Returns nothing, so a save's result can depend on the list hook alone.
void savePars(int fileId, const ConnectorElementList& list) {
  hooks.calls.push_back("pars");
  EXPECT_EQ(fileId, hooks.fileId);
  EXPECT_EQ(&list, hooks.list);
}

TEST_F(LightingPlanTest, LoadAndSaveAskTheHostsHooksInTurn) {
  struct Case {
    bool listHook;
    bool listAnswer;
    bool parsHook;
    bool parsAnswer;
    bool expected;
    std::vector<std::string> calls;
  };
  // Load and save succeed only when both hooks are set and the list hook answers true. With no
  // list hook nothing is called. A list hook that fails, or a missing parameter hook, stops after
  // "list". The parameter hook's answer does not change the result.
  const Case cases[] = {
      {false, true, false, true, false, {}},
      {false, true, true, true, false, {}},
      {true, false, true, true, false, {"list"}},
      {true, true, false, true, false, {"list"}},
      {true, true, true, true, true, {"list", "pars"}},
      {true, true, true, false, true, {"list", "pars"}},  // the parameters' own answer is not asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.listHook << c.listAnswer << c.parsHook << c.parsAnswer);
    ConnectorElementList list;
    ConnectorElementList::_fnLoadConnectorElementList = c.listHook ? loadList : nullptr;
    ConnectorElementList::_fnLoadConnectorElementPars = c.parsHook ? loadPars : nullptr;
    ConnectorElementList::_fnSaveConnectorElementList = c.listHook ? saveList : nullptr;
    ConnectorElementList::_fnSaveConnectorElementPars = c.parsHook ? savePars : nullptr;

    // The log is reset before load and again before save, so each sees only its own calls.
    hooks = HookLog{{}, c.listAnswer, c.parsAnswer, nullptr, 0};
    Transf_base t;
    EXPECT_EQ(list.load(17, "text", true, &t), c.expected);
    EXPECT_EQ(hooks.calls, c.calls);
    if (!c.calls.empty()) {
      EXPECT_EQ(hooks.fileId, 17);
      EXPECT_EQ(hooks.list, &list);
    }

    hooks = HookLog{{}, c.listAnswer, c.parsAnswer, nullptr, 0};
    // save is called through the base class, and the list's hooks still run.
    const AMLElementList& asBase = list;
    EXPECT_EQ(asBase.save(23), c.expected);
    EXPECT_EQ(hooks.calls, c.calls);
    if (!c.calls.empty()) {
      EXPECT_EQ(hooks.fileId, 23);
    }
  }
}

TEST(SymbolReplacements, SymbolByType) {
  SymbolReplacements symbols;
  // Slots 0 to 4 get numbers 10 to 14, so the number shows which slot answered.
  for (int slot = 0; slot < 5; ++slot) symbols.symbols[static_cast<std::size_t>(slot)].number = 10 + slot;
  struct Case {
    int type;
    const char* name;
    int number;
  };
  // Types 1 to 5 map to slots 0 to 4. Every other type tried (0, 6, 9, -1) falls back to slot 0.
  // Types 3 and 4 share the name Floor_lamp but come from different slots.
  const Case cases[] = {{1, "Ceiling_lamp", 10}, {2, "Wall_lamp", 11}, {3, "Floor_lamp", 12},
                        {4, "Floor_lamp", 13},   {5, "Spot_lamp", 14}, {0, "Ceiling_lamp", 10},
                        {6, "Ceiling_lamp", 10}, {9, "Ceiling_lamp", 10}, {-1, "Ceiling_lamp", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Preset to -99 so the call must write it.
    int number = -99;
    EXPECT_EQ(symbols.getSymbolByType(c.type, number), c.name);
    EXPECT_EQ(number, c.number);
  }
}

TEST(SymbolReplacements, ClearSetsTheDefaults) {
  SymbolReplacements symbols;
  // Each field gets a value other than its default before clear.
  symbols.flag = true;
  symbols.symbols[2] = {"Custom", 4};
  symbols.values[11] = 8;
  symbols.last = 0;
  symbols.clear();
  EXPECT_FALSE(symbols.flag);
  const char* const names[] = {"Ceiling_lamp", "Wall_lamp", "Floor_lamp", "Floor_lamp", "Spot_lamp"};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(symbols.symbols[i].name, names[i]);
    EXPECT_EQ(symbols.symbols[i].number, 0);
  }
  for (const std::int32_t value : symbols.values) EXPECT_EQ(value, 0);
  // clear sets last to 2, not to zero like the values.
  EXPECT_EQ(symbols.last, 2);
  int number = -1;
  // After clear, types 3 and 4 give the same name again.
  EXPECT_EQ(symbols.getSymbolByType(3, number), symbols.getSymbolByType(4, number));
}

}  // namespace
