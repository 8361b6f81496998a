// The MEP model's hot paths: building and searching connector chains, testing two connector
// lists for a possible connection, and the merged listing of many network errors. No public
// package implements these structures, so the front insertion is measured beside the plain
// renumbering walk it replaces.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "types/mep/connector_element_list.h"
#include "types/mep/connector_id_chain.h"
#include "types/mep/errors.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::MEP;

std::vector<ConnectorID> identifiers(int n) {
  std::vector<ConnectorID> ids;
  ids.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) ids.emplace_back(1, 1 + i / 2, i % 2);
  return ids;
}

void buildChain(benchmark::State& state, bool atBack) {
  const auto ids = identifiers(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ConnectorIDChain chain;
    for (const ConnectorID& id : ids) chain.add(id, atBack);
    benchmark::DoNotOptimize(chain.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ChainAddBack(benchmark::State& state) { buildChain(state, true); }
BENCHMARK(BM_ChainAddBack)->Arg(100)->Arg(1000)->Arg(10000);

void BM_ChainAddFront(benchmark::State& state) { buildChain(state, false); }
BENCHMARK(BM_ChainAddFront)->Arg(100)->Arg(1000)->Arg(10000);

// The same front insertion with the whole position map renumbered on every insertion.
void BM_ChainAddFront_MapWalk(benchmark::State& state) {
  const auto ids = identifiers(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<ConnectorID> run;
    std::map<ConnectorID, unsigned long long> positions;
    for (const ConnectorID& id : ids) {
      if (positions.count(id) != 0) continue;
      run.insert(run.begin(), id);
      for (auto& entry : positions) ++entry.second;
      positions.emplace(id, 0);
    }
    benchmark::DoNotOptimize(run.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChainAddFront_MapWalk)->Arg(100)->Arg(1000)->Arg(10000);

void BM_ChainFind(benchmark::State& state) {
  const auto ids = identifiers(static_cast<int>(state.range(0)));
  ConnectorIDChain chain;
  for (std::size_t i = 0; i < ids.size(); ++i) chain.add(ids[i], i % 2 == 0);
  for (auto _ : state) {
    std::size_t sum = 0;
    for (const ConnectorID& id : ids) {
      std::size_t index = 0;
      chain.find(id, index);
      sum += index;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ChainFind)->Arg(100)->Arg(1000)->Arg(10000);

std::shared_ptr<ConnectorElementList> connectorList(int n, Domain domain) {
  auto list = std::make_shared<ConnectorElementList>();
  for (int i = 0; i < n; ++i) {
    auto c = std::make_shared<ConnectorElement>();
    c->regenrateGUID();
    c->number = i;
    c->params.domain = domain;
    c->params.systemType = SystemTypes::Type::SupplyAir;
    c->direction = Direction::In;
    list->add(c);
  }
  return list;
}

// No pair fits (different domains), so every one of the 100 x 100 pairs is tested.
void BM_ListIsConnected(benchmark::State& state) {
  const auto mine = connectorList(100, Domain::Mechanical);
  const auto theirs = connectorList(100, Domain::Piping);
  for (auto _ : state) {
    ORBGUID a, b;
    benchmark::DoNotOptimize(mine->isConnected(*theirs, &a, &b));
  }
  state.SetItemsProcessed(state.iterations() * 100 * 100);
}
BENCHMARK(BM_ListIsConnected);

Errors manyErrors(int n) {
  Errors errors;
  for (int i = 0; i < n; ++i) {
    // Every tenth text repeats, so a tenth of the entries merge away.
    const int label = i % 10 == 0 ? i / 10 : i;
    errors.add(Error(L"Mechanical <-> Piping " + std::to_wstring(label), i % 3, 1 + i % 2,
                     {ConnectorID(1, label, 0)}));
  }
  return errors;
}

void BM_ErrorsFilteredListMerged(benchmark::State& state) {
  const Errors errors = manyErrors(static_cast<int>(state.range(0)));
  Error::FilterParameters filter;
  filter.merge = true;
  for (auto _ : state) benchmark::DoNotOptimize(errors.getFilteredList(filter).size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ErrorsFilteredListMerged)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

namespace {

void BM_ErrorsFilteredListPlain(benchmark::State& state) {
  const Errors errors = manyErrors(static_cast<int>(state.range(0)));
  const Error::FilterParameters filter;
  for (auto _ : state) benchmark::DoNotOptimize(errors.getFilteredList(filter).size());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ErrorsFilteredListPlain)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
