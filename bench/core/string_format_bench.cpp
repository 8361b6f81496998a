// String::format with three arguments against snprintf into a std::string and against fmt, for
// the same text; the wide form against swprintf and fmt's wide form.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <fmt/xchar.h>

#include <cstdio>
#include <string>

#include "types/core/string_format.h"

namespace {

using namespace TypesDll;

void BM_Format3_Ours(benchmark::State& state) {
  // Pattern and name are built once, outside the timed loop, so only the formatting is timed.
  const std::string pattern = "Opened {0} with {1} elements in {2} s.";
  const std::string name = "Haus A.tqv";
  for (auto _ : state) benchmark::DoNotOptimize(String::format(pattern, name, 1284, 0.25));
}

void BM_Format3_Snprintf(benchmark::State& state) {
  const std::string name = "Haus A.tqv";
  for (auto _ : state) {
    const char* pattern = "Opened %s with %d elements in %g s.";
    // A first call with no buffer returns only the length, 47 for "Opened Haus A.tqv with 1284
    // elements in 0.25 s.". The string is then sized exactly, and a second call fills it.
    const int length = std::snprintf(nullptr, 0, pattern, name.c_str(), 1284, 0.25);
    std::string text(static_cast<std::size_t>(length), '\0');
    // One more than text.size() lets snprintf write its terminating zero into the slot std::string
    // keeps after its last character.
    std::snprintf(text.data(), text.size() + 1, pattern, name.c_str(), 1284, 0.25);
    benchmark::DoNotOptimize(text);
  }
}

void BM_Format3_Fmt(benchmark::State& state) {
  const std::string name = "Haus A.tqv";
  for (auto _ : state) {
    benchmark::DoNotOptimize(fmt::format("Opened {} with {} elements in {} s.", name, 1284, 0.25));
  }
}

void BM_Format3Wide_Ours(benchmark::State& state) {
  const std::wstring pattern = L"Opened {0} with {1} elements in {2} s.";
  const std::wstring name = L"Haus A.tqv";
  for (auto _ : state) benchmark::DoNotOptimize(String::format(pattern, name, 1284, 0.25));
}

void BM_Format3Wide_Swprintf(benchmark::State& state) {
  const std::wstring name = L"Haus A.tqv";
  for (auto _ : state) {
    wchar_t buffer[256];
    // A fixed 256-element stack buffer avoids the sizing pass. The 47-character result fits, and
    // the returned length sets the string's size.
    const int length = std::swprintf(buffer, 256, L"Opened %ls with %d elements in %g s.",
                                     name.c_str(), 1284, 0.25);
    std::wstring text(buffer, static_cast<std::size_t>(length));
    benchmark::DoNotOptimize(text);
  }
}

void BM_Format3Wide_Fmt(benchmark::State& state) {
  const std::wstring name = L"Haus A.tqv";
  for (auto _ : state) {
    benchmark::DoNotOptimize(fmt::format(L"Opened {} with {} elements in {} s.", name, 1284, 0.25));
  }
}

}  // namespace

BENCHMARK(BM_Format3_Ours);
BENCHMARK(BM_Format3_Snprintf);
BENCHMARK(BM_Format3_Fmt);
BENCHMARK(BM_Format3Wide_Ours);
BENCHMARK(BM_Format3Wide_Swprintf);
BENCHMARK(BM_Format3Wide_Fmt);
