/*
 * Tests AMLElementList, a collection of shared elements keyed by identifier. add replaces an
 * element with the same identifier and refuses null. get and erase report whether the identifier
 * was present. Iteration and transform follow the identifier's byte order, and append shares the
 * same element objects between lists. TestElement records each transform so the order of calls can
 * be seen, and withFirstByte builds identifiers that differ only in chosen bytes.
 */
#include "types/records/aml_element_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace TypesDll;

// An element that moves by the translation part of a transformation.
class TestElement : public IAMLElement, public UniqueObject {
public:
  TestElement(const ORBGUID& id, double x) : x(x) { init(id, nullptr); }
  void transform(const Transf_base& t) override {
    // Uses only the scale m[0] and the shift m[3], and records each result so the calls and their
    // order show.
    x = t.m[0] * x + t.m[3];
    order.push_back(x);
  }
  const ORBGUID& getGUID() const override { return guid; }

  double x;
  std::vector<double> order;
};

// Data4[7] is the last of the sixteen bytes, so two identifiers with the same first byte differ
// only at the end.
ORBGUID withFirstByte(unsigned char first, unsigned char last = 0) {
  ORBGUID id;
  id.Data1 = first;  // byte 0 of the stored identifier
  id.Data4[7] = last;
  return id;
}

std::vector<ORBGUID> visited(const AMLElementList& list) {
  std::vector<ORBGUID> ids;
  list.for_each([&](const std::shared_ptr<IAMLElement>& element) { ids.push_back(element->getGUID()); });
  return ids;
}

// A second add with the same identifier still returns true and replaces the first. A use count of
// 1 shows the list dropped its reference.
TEST(AMLElementList, AddReplacesAnElementWithTheSameIdentifier) {
  AMLElementList list;
  const ORBGUID id = ORBGUID::generate();
  auto first = std::make_shared<TestElement>(id, 1);
  auto second = std::make_shared<TestElement>(id, 2);
  EXPECT_TRUE(list.add(first));
  EXPECT_TRUE(list.add(second));
  EXPECT_EQ(list.size(), 1u);
  std::shared_ptr<IAMLElement> found;
  ASSERT_TRUE(list.get(id, found));
  EXPECT_EQ(found, second);
  EXPECT_EQ(first.use_count(), 1);  // the list let go of the first element
}

// A failed get leaves the out pointer as it was; the const overload finds elements the same way.
// erase returns true only when it removes something, so a repeat returns false.
TEST(AMLElementList, GetAndEraseOfAbsentIdentifiers) {
  AMLElementList list;
  const auto element = std::make_shared<TestElement>(withFirstByte(1), 0);
  list.add(element);
  std::shared_ptr<IAMLElement> out = element;
  EXPECT_FALSE(list.get(withFirstByte(2), out));
  EXPECT_EQ(out, element);
  const AMLElementList& constList = list;
  std::shared_ptr<IAMLElement> constOut;
  EXPECT_TRUE(constList.get(withFirstByte(1), constOut));
  EXPECT_EQ(constOut, element);

  EXPECT_FALSE(list.erase(withFirstByte(2)));
  EXPECT_EQ(list.size(), 1u);
  EXPECT_TRUE(list.erase(withFirstByte(1)));
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(list.erase(withFirstByte(1)));
}

TEST(AMLElementList, NullElementIsRefused) {
  AMLElementList list;
  EXPECT_FALSE(list.add(nullptr));
  EXPECT_TRUE(list.empty());
}

TEST(AMLElementList, VisitsInIdentifierByteOrder) {
  AMLElementList list;
  // Added in an order that differs from the byte order; byte 0 decides before byte 15.
  const ORBGUID ids[] = {withFirstByte(0x80), withFirstByte(0x01, 0xFF), withFirstByte(0x7F),
                         withFirstByte(0x01, 0x00)};
  for (const ORBGUID& id : ids) list.add(std::make_shared<TestElement>(id, 0));
  // Bytes compare as unsigned, so 0x01 comes before 0x7F, which comes before 0x80. The two 0x01
  // identifiers are ordered by their last byte.
  EXPECT_EQ(visited(list), (std::vector<ORBGUID>{ids[3], ids[1], ids[2], ids[0]}));
}

// A default Transf_base has m[0] equal to 1, as 10 becoming 15 shows, so only the shift of 5
// applies. Elements are visited by identifier, so low comes before high even though it was added
// second.
TEST(AMLElementList, TransformMovesEveryElementInOrder) {
  AMLElementList list;
  auto high = std::make_shared<TestElement>(withFirstByte(9), 10);
  auto low = std::make_shared<TestElement>(withFirstByte(3), 20);
  list.add(high);
  list.add(low);
  std::vector<const TestElement*> calls;
  Transf_base shift;
  shift.m[3] = 5;
  list.transform(shift);
  EXPECT_EQ(high->x, 15);
  EXPECT_EQ(low->x, 25);
  list.for_each([&](const std::shared_ptr<IAMLElement>& element) {
    calls.push_back(static_cast<const TestElement*>(element.get()));
  });
  EXPECT_EQ(calls, (std::vector<const TestElement*>{low.get(), high.get()}));
}

// The element with identifier 1 from other replaces mine's own, while other keeps both of its
// elements. Afterwards both lists hold the same object, so a change made through one is seen
// through the other.
TEST(AMLElementList, AppendSharesTheElements) {
  AMLElementList mine;
  AMLElementList other;
  auto replaced = std::make_shared<TestElement>(withFirstByte(1), 1);
  auto kept = std::make_shared<TestElement>(withFirstByte(2), 2);
  auto shared = std::make_shared<TestElement>(withFirstByte(1), 100);
  auto added = std::make_shared<TestElement>(withFirstByte(3), 3);
  mine.add(replaced);
  mine.add(kept);
  other.add(shared);
  other.add(added);
  mine.append(other);
  EXPECT_EQ(mine.size(), 3u);
  EXPECT_EQ(other.size(), 2u);

  std::shared_ptr<IAMLElement> throughMine;
  ASSERT_TRUE(mine.get(withFirstByte(1), throughMine));
  static_cast<TestElement&>(*throughMine).x = 42;
  std::shared_ptr<IAMLElement> throughOther;
  ASSERT_TRUE(other.get(withFirstByte(1), throughOther));
  EXPECT_EQ(static_cast<TestElement&>(*throughOther).x, 42);
  EXPECT_EQ(throughMine, throughOther);

  // Appending a list to itself leaves its contents and order unchanged.
  mine.append(mine);
  EXPECT_EQ(visited(mine), (std::vector<ORBGUID>{withFirstByte(1), withFirstByte(2), withFirstByte(3)}));
}

}  // namespace
