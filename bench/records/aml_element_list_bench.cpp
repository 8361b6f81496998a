// Adding and finding elements of an element list of 100 000 elements.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "types/records/aml_element_list.h"

namespace {

using namespace TypesDll;

// A minimal element: transform does nothing, and getGUID returns the id fixed at construction,
// which add and get look up.
class BenchElement : public IAMLElement {
public:
  explicit BenchElement(const ORBGUID& id) : id(id) {}
  void transform(const Transf_base&) override {}
  const ORBGUID& getGUID() const override { return id; }

private:
  ORBGUID id;
};

constexpr std::size_t kElements = 100000;

// The 100 000 elements with generated GUIDs are created on the first call only and are shared by
// both benchmarks, so generation is never timed.
const std::vector<std::shared_ptr<IAMLElement>>& elements() {
  static const std::vector<std::shared_ptr<IAMLElement>> all = [] {
    std::vector<std::shared_ptr<IAMLElement>> out;
    out.reserve(kElements);
    for (std::size_t i = 0; i < kElements; ++i) {
      out.push_back(std::make_shared<BenchElement>(ORBGUID::generate()));
    }
    return out;
  }();
  return all;
}

void BM_AMLElementListAdd_Ours(benchmark::State& state) {
  const auto& all = elements();
  for (auto _ : state) {
    // A fresh list each iteration means every pass inserts all 100 000 elements from empty, and
    // the list's destruction also falls inside the timed loop.
    AMLElementList list;
    for (const auto& element : all) list.add(element);
    benchmark::DoNotOptimize(list.size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(kElements));
}
BENCHMARK(BM_AMLElementListAdd_Ours)->Unit(benchmark::kMillisecond);

void BM_AMLElementListGet_Ours(benchmark::State& state) {
  const auto& all = elements();
  AMLElementList list;
  // The list is filled once before timing; each iteration then looks up every one of its 100 000
  // GUIDs, reusing one output pointer.
  for (const auto& element : all) list.add(element);
  std::shared_ptr<IAMLElement> out;
  for (auto _ : state) {
    for (const auto& element : all) benchmark::DoNotOptimize(list.get(element->getGUID(), out));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(kElements));
}
BENCHMARK(BM_AMLElementListGet_Ours)->Unit(benchmark::kMillisecond);

}  // namespace
