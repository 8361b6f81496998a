// The system manager at the size of a host's model: generated tree-shaped networks of 10^3 to
// 10^5 connectors in one to 1 000 systems. Each operation should grow at most as n log n; the
// connector lookups are measured beside the plain scan of every system and section that they
// replace (no public package implements these structures).

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "types/mep/reference_host.h"
#include "types/mep/reference_walk.h"
#include "types/mep/system_manager.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::MEP;
using T = SystemTypes::Type;

// A document with `systems` supply air networks of about n / systems connectors each: an air
// handling unit, then a trunk of ducts with a tee every second duct whose branch is a duct and a
// terminal; the trunk ends open. Every system is built once through the manager.
struct Model {
  Model(int connectors, int systems) : installed(host) {
    const Domain m = Domain::Mechanical;
    int next = 1;
    const auto element = [&](int count, T type) {
      for (int i = 0; i < count; ++i) host.addConnector(next, i, m, type);
      return next++;
    };
    const int perSystem = connectors / systems;
    for (int s = 0; s < systems; ++s) {
      const int unit = element(1, T::SupplyAir);
      host.equipment[unit] = {m};
      starts.push_back(host.id(unit, 0));
      ConnectorID end = host.id(unit, 0);
      for (int used = 1; used + 8 <= perSystem; used += 8) {
        const int duct = element(2, T::SupplyAir);
        host.connect(end, host.id(duct, 0));
        const int tee = element(3, T::Fitting);
        host.fittings.insert(tee);
        host.connect(host.id(duct, 1), host.id(tee, 0));
        const int branch = element(2, T::SupplyAir);
        host.connect(host.id(tee, 2), host.id(branch, 0));
        const int terminal = element(1, T::SupplyAir);
        host.equipment[terminal] = {m};
        host.connect(host.id(branch, 1), host.id(terminal, 0));
        if (s == 0 && joint.first.element == 0) joint = {host.id(tee, 2), host.id(branch, 0)};
        end = host.id(tee, 1);
      }
      const int last = element(2, T::SupplyAir);
      host.connect(end, host.id(last, 0));
    }
    elements = next - 1;
    for (const ConnectorID& start : starts) update(start);
  }

  void update(const ConnectorID& start) {
    std::shared_ptr<System> system;
    manager.updateSystem(host.model, Domain::Mechanical, start, walkConnections(host, start), system, nullptr);
  }

  std::vector<ConnectorID> allConnectors() const {
    std::vector<ConnectorID> ids;
    for (const auto& [element, list] : host.lists) {
      list->for_each_const([&](const ConnectorElement& c) { ids.push_back(host.id(element, c.number)); });
    }
    return ids;
  }

  ReferenceHost host;
  ReferenceHost::Scope installed;
  SystemManager manager{1};
  std::vector<ConnectorID> starts;
  std::pair<ConnectorID, ConnectorID> joint;
  int elements = 0;
};

// Models are expensive to build; the benchmarks share them. Only one model's hooks are installed
// at a time, so the last one asked for is the one kept.
Model& model(const benchmark::State& state) {
  static std::unique_ptr<Model> current;
  static std::pair<long long, long long> key{-1, -1};
  const std::pair<long long, long long> wanted{state.range(0), state.range(1)};
  if (key != wanted) {
    current.reset();
    current = std::make_unique<Model>(static_cast<int>(wanted.first), static_cast<int>(wanted.second));
    key = wanted;
  }
  return *current;
}

void sizes(benchmark::internal::Benchmark* b) {
  for (const auto& [n, s] : std::vector<std::pair<int, int>>{
           {1000, 1}, {1000, 10}, {1000, 100}, {10000, 1}, {10000, 10}, {10000, 1000},
           {100000, 1}, {100000, 10}, {100000, 1000}}) {
    b->Args({n, s});
  }
  b->Unit(benchmark::kMillisecond);
}

void BM_UpdateSystemAfterJoin(benchmark::State& state) {
  Model& m = model(state);
  for (auto _ : state) {
    m.host.disconnect(m.joint.first);
    m.update(m.starts.front());
    m.host.connect(m.joint.first, m.joint.second);
    m.update(m.starts.front());
  }
  state.counters["systems"] = static_cast<double>(m.manager.size());
}
BENCHMARK(BM_UpdateSystemAfterJoin)->Apply(sizes);

// Asks `found(model, id)` for every connector of the model.
template <typename Query>
void everyConnector(benchmark::State& state, Query found) {
  Model& m = model(state);
  const auto ids = m.allConnectors();
  for (auto _ : state) {
    std::size_t hits = 0;
    for (const ConnectorID& id : ids) hits += found(m, id);
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(ids.size()));
}

void BM_FindSystemByConnector_Ours(benchmark::State& state) {
  everyConnector(state, [](const Model& m, const ConnectorID& id) {
    std::shared_ptr<System> system;
    return m.manager.findSystemByConnector(id, system);
  });
}
BENCHMARK(BM_FindSystemByConnector_Ours)->Apply(sizes);

// Every system in identifier order, every section: what the lookup costs without an index.
void BM_FindSystemByConnector_Scan(benchmark::State& state) {
  everyConnector(state, [](const Model& m, const ConnectorID& id) {
    bool hit = false;
    m.manager.foreach([&](std::shared_ptr<System> system) {
      if (!hit) hit = system->findConnector(id, nullptr) || system->findBaseConnector(id);
    });
    return hit;
  });
}
BENCHMARK(BM_FindSystemByConnector_Scan)->Args({1000, 1})->Args({1000, 100})->Args({10000, 1})->Args({10000, 1000})->Unit(benchmark::kMillisecond);

void BM_FindSystemsByID(benchmark::State& state) {
  everyConnector(state, [](const Model& m, const ConnectorID& id) {
    std::set<ORBGUID> systems;
    return m.manager.findSystemsByID(id, systems);
  });
}
BENCHMARK(BM_FindSystemsByID)->Apply(sizes);

void BM_ForeachLeafs(benchmark::State& state) {
  Model& m = model(state);
  for (auto _ : state) {
    std::size_t leaves = 0;
    m.manager.foreach([&](std::shared_ptr<System> system) {
      system->foreach_leafs([&](const ConnectorID&) { ++leaves; });
    });
    benchmark::DoNotOptimize(leaves);
  }
}
BENCHMARK(BM_ForeachLeafs)->Apply(sizes);

// Both caches are rebuilt: every system counts as changed before it is asked.
void BM_EndMembersAndOpenConnectors(benchmark::State& state) {
  Model& m = model(state);
  for (auto _ : state) {
    std::size_t count = 0;
    m.manager.foreach([&](std::shared_ptr<System> system) {
      system->touch();
      count += system->getEndMemberItems().size() + system->getOpenedConnectors().size();
    });
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_EndMembersAndOpenConnectors)->Apply(sizes);

}  // namespace
