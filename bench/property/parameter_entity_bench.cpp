// Saving and loading a list of 10 000 parameter entities of all value kinds.

#include <benchmark/benchmark.h>

#include <string>

#include "types/property/parameter_entities.h"

namespace {

using TypesDll::MEMBuffer;
using TypesDll::Parameters::Entities;
using TypesDll::Parameters::Entity;

// Each saved or loaded list holds 10 000 entities.
constexpr int kEntities = 10000;

Entities makeList() {
  Entities list;
  list.reserve(kEntities);
  for (int i = 0; i < kEntities; ++i) {
    Entity entity;
    entity.name = "Parameter" + std::to_string(i);
    entity.text4 = "mm";
    // The kind cycles 0, 1, 2, so the kinds are mixed evenly, while every value field is filled
    // whatever the kind.
    entity.valueKind = i % 3;
    entity.intValue = i;
    entity.doubleValue = i * 0.5;
    entity.stringValue = "value " + std::to_string(i);
    list.push_back(entity);
  }
  return list;
}

void BM_EntitiesSave_Ours(benchmark::State& state) {
  const Entities list = makeList();
  // One buffer is reused by every save call across iterations.
  MEMBuffer buffer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.save(buffer));
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_EntitiesSave_Ours);

void BM_EntitiesLoad_Ours(benchmark::State& state) {
  // The list is saved once before timing; each iteration restores a copy with the clock paused, so
  // only load is measured.
  MEMBuffer written;
  makeList().save(written);
  MEMBuffer stored;
  Entities list;
  for (auto _ : state) {
    state.PauseTiming();
    stored = written;  // reading starts again at 0
    state.ResumeTiming();
    benchmark::DoNotOptimize(list.load(stored));
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_EntitiesLoad_Ours);

}  // namespace
