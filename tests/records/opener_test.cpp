/*
 * Tests opener elements and their list. normalizeDeg maps a finite angle into [0, 360) and turns
 * NaN or infinities into NaN. initialize sets every value field but keeps the identifier and time,
 * and clear resets everything, identity included. The list's transform moves both points of each
 * opener. Load and save answer what the host's hook pointers return, or false when none is set;
 * the test resets these static pointers itself because it has no fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "types/records/opener_element.h"
#include "types/records/opener_element_list.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::Openers;

TEST(OpenerElement, NormalizeDeg) {
  struct Case {
    double angle;
    double expected;
  };
  // EXPECT_EQ demands exact results: -720.5 gives 359.5, and -0.000001 comes within 5e-6 of 360
  // and snaps to 0. For angles of 1e12 and beyond, the expected value comes from std::fmod, so
  // normalizeDeg must agree with the floating remainder there.
  const Case cases[] = {
      {0, 0},
      {90, 90},
      {-90, 270},
      {360, 0},
      {720, 0},
      {-360, 0},
      {-720.5, 359.5},
      {359.99, 359.99},
      {359.999999, 0.0},  // within 5e-6 below 360
      {359.999994, 359.999994},
      {-0.000001, 0.0},  // becomes 359.999999
      {-0.00001, 360 - 0.00001},
      {1080.25, 1080.25 - 1080},
      {7.5e11 + 90, 210},  // whole turns still fit 32 bits
      {1e12 + 40, std::fmod(1e12 + 40, 360.0)},  // they no longer fit
      {-1e15 - 30, 360 - std::fmod(1e15 + 30, 360.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(OpenerElement::normalizeDeg(c.angle), c.expected);
  }
}

TEST(OpenerElement, NormalizeDegOfWhatIsNoAngle) {
  for (const double angle : {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()}) {
    // NaN and both infinities all come out as NaN, never as a value in range.
    EXPECT_TRUE(std::isnan(OpenerElement::normalizeDeg(angle))) << angle;
  }
}

TEST(OpenerElement, InitializeKeepsTheIdentityAndClearResetsAll) {
  OpenerElement opener;
  // generateGUID gives an identifier and time, which initialize must leave as they are.
  opener.generateGUID(true);
  const ORBGUID id = opener.getGUID();
  const TimeStamp time = opener.time;
  // Arguments in order: first point, second point, first value, a flag (false gives firstFlag 0),
  // type, second value, count and the last flag.
  opener.initialize(Point_base(1, 2, 3), Point_base(4, 5, 6), 30.5, false, OpenerElement::Type{7},
                    -2.25, 3, true);
  EXPECT_EQ(opener.firstPoint, Point_base(1, 2, 3));
  EXPECT_EQ(opener.secondPoint, Point_base(4, 5, 6));
  EXPECT_EQ(opener.firstValue, 30.5);
  EXPECT_EQ(opener.firstFlag, 0);
  EXPECT_EQ(opener.type, 7);
  EXPECT_EQ(opener.secondValue, -2.25);
  EXPECT_EQ(opener.count, 3);
  EXPECT_TRUE(opener.lastFlag);
  EXPECT_EQ(opener.getGUID(), id);
  EXPECT_EQ(opener.time, time);

  // A true flag sets firstFlag to 1.
  opener.initialize(Point_base(), Point_base(), 0, true, OpenerElement::Type{}, 0, 0, false);
  EXPECT_EQ(opener.firstFlag, 1);

  opener.initialize(Point_base(1, 2, 3), Point_base(4, 5, 6), 30.5, false, OpenerElement::Type{7},
                    -2.25, 3, true);
  // clear leaves firstFlag at 1, not 0, and empties the identifier and the time as well.
  opener.clear();
  EXPECT_EQ(opener.firstFlag, 1);
  EXPECT_EQ(opener.secondValue, 0.0);
  EXPECT_EQ(opener.firstValue, 0.0);
  EXPECT_EQ(opener.firstPoint, Point_base());
  EXPECT_EQ(opener.secondPoint, Point_base());
  EXPECT_EQ(opener.type, 0);
  EXPECT_EQ(opener.count, 0);
  EXPECT_FALSE(opener.lastFlag);
  EXPECT_TRUE(opener.getGUID().empty());
  EXPECT_EQ(opener.time.seconds, 0);
}

TEST(OpenerElement, TransformMovesBothPoints) {
  OpenerElementList list;
  auto opener = std::make_shared<OpenerElement>();
  opener->generateGUID(true);
  opener->initialize(Point_base(1, 0, 0), Point_base(0, 2, 1), 45, true, OpenerElement::Type{}, 0,
                     0, false);
  list.add(opener);
  // Tracing the expected points: (1,0,0) becomes (-0+10, 1, 0+1) = (10,1,1), and (0,2,1) becomes
  // (-2+10, 0, 1+1) = (8,0,2).
  Transf_base quarterTurnAndShift;  // (x, y, z) -> (-y + 10, x, z + 1)
  quarterTurnAndShift.m[0] = 0;
  quarterTurnAndShift.m[1] = -1;
  quarterTurnAndShift.m[3] = 10;
  quarterTurnAndShift.m[4] = 1;
  quarterTurnAndShift.m[5] = 0;
  quarterTurnAndShift.m[11] = 1;
  list.transform(quarterTurnAndShift);
  EXPECT_EQ(opener->firstPoint, Point_base(10, 1, 1));
  EXPECT_EQ(opener->secondPoint, Point_base(8, 0, 2));
  // The angle value is not touched by the transform.
  EXPECT_EQ(opener->firstValue, 45);
}

struct HookLog {
  std::vector<std::string> calls;
  bool answer = true;
  int fileId = 0;
  const OpenerElementList* list = nullptr;
};
HookLog hooks;

bool loadPars(int fileId, OpenerElementList& list) {
  hooks.calls.push_back("load");
  hooks.fileId = fileId;
  hooks.list = &list;
  return hooks.answer;
}
bool savePars(int fileId, const OpenerElementList& list) {
  hooks.calls.push_back("save");
  hooks.fileId = fileId;
  hooks.list = &list;
  return hooks.answer;
}
// Never appears in the log below, so neither load nor save calls it.
bool hasAssigned(int, std::string&) {
  hooks.calls.push_back("has");
  return true;
}

TEST(OpenerElementList, LoadAndSaveGiveTheHostsAnswer) {
  OpenerElementList list;
  hooks = HookLog{};
  // With no hooks set, load and save both answer false.
  EXPECT_FALSE(list.load(3, "text", true, nullptr));
  EXPECT_FALSE(list.save(3));

  OpenerElementList::_fnLoadOpenerElementPars = loadPars;
  OpenerElementList::_fnSaveOpenerElementPars = savePars;
  OpenerElementList::_fnHasAssignedOpenerElementPars = hasAssigned;
  for (const bool answer : {true, false}) {
    // Each pass expects the list's result to equal the hook's answer, for true and for false.
    hooks = HookLog{{}, answer, 0, nullptr};
    Transf_base t;
    EXPECT_EQ(list.load(41, "text", false, &t), answer);
    EXPECT_EQ(hooks.fileId, 41);
    EXPECT_EQ(hooks.list, &list);
    // save is called through the base class, and the opener list's hook still runs.
    const AMLElementList& asBase = list;
    EXPECT_EQ(asBase.save(42), answer);
    EXPECT_EQ(hooks.fileId, 42);
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"load", "save"}));
  }
  // The hooks are static and no fixture resets them, so the test nulls them itself.
  OpenerElementList::_fnLoadOpenerElementPars = nullptr;
  OpenerElementList::_fnSaveOpenerElementPars = nullptr;
  OpenerElementList::_fnHasAssignedOpenerElementPars = nullptr;
}

}  // namespace
