// Reading and writing identifier texts, beside libuuid and Boost's string generator over the same
// identifiers.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include <boost/uuid/string_generator.hpp>
#include <uuid/uuid.h>

#include "types/core/guid.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::Convert::GUID;

// The number of identifiers every benchmark cycles through. The index i++ % kCount returns to the
// first one after 1024 calls.
constexpr std::size_t kCount = 1024;

const std::vector<ORBGUID>& identifiers() {
  // Generated once, so every parse and format benchmark works on the same 1024 identifiers.
  static const std::vector<ORBGUID> ids = [] {
    std::vector<ORBGUID> out;
    for (std::size_t i = 0; i < kCount; ++i) out.push_back(ORBGUID::generate());
    return out;
  }();
  return ids;
}

// Formats every identifier in the given form, in the order identifiers() holds them. Each
// benchmark calls this before its timed loop.
std::vector<std::string> texts(eGuidFormat form) {
  std::vector<std::string> out;
  for (const ORBGUID& id : identifiers()) out.push_back(GUIDToString(id, form));
  return out;
}

// libuuid reads and writes the 36-character form without braces.
std::vector<std::string> plainTexts() { return texts(Plain); }

void BM_GuidParseBraced_Ours(benchmark::State& state) {
  // The texts are built outside the loop, so only parsing is timed. Items processed counts one
  // identifier per iteration.
  const std::vector<std::string> input = texts(Braced);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(StringToGUID(input[i++ % kCount]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuidParseBraced_Ours);

void BM_GuidParseBraced_Boost(benchmark::State& state) {
  const std::vector<std::string> input = texts(Braced);
  // Boost's generator accepts both the braced and the plain form, so the same call serves both
  // Boost benchmarks.
  const boost::uuids::string_generator generator;
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& text = input[i++ % kCount];
    benchmark::DoNotOptimize(generator(text.begin(), text.end()));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuidParseBraced_Boost);

// libuuid has no braced form: it reads the 36 characters inside the braces.
void BM_GuidParseBraced_Libuuid(benchmark::State& state) {
  const std::vector<std::string> input = texts(Braced);
  std::size_t i = 0;
  uuid_t out;
  for (auto _ : state) {
    const std::string& text = input[i++ % kCount];
    // uuid_parse needs a zero-terminated string of 36 characters, so the text between the braces
    // is copied into a 37-byte buffer. The copy is part of the timed work.
    char inner[37];
    std::memcpy(inner, text.data() + 1, 36);
    inner[36] = '\0';
    benchmark::DoNotOptimize(uuid_parse(inner, out));
    // Keeps the parsed bytes observable so the parse cannot be dropped. The return value alone
    // only reports success.
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuidParseBraced_Libuuid);

void BM_GuidParsePlain_Ours(benchmark::State& state) {
  const std::vector<std::string> input = plainTexts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(StringToGUID(input[i++ % kCount]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuidParsePlain_Ours);

void BM_GuidParsePlain_Libuuid(benchmark::State& state) {
  const std::vector<std::string> input = plainTexts();
  std::size_t i = 0;
  uuid_t out;
  for (auto _ : state) {
    // c_str() already ends right after the 36 characters, so no copy is needed here.
    benchmark::DoNotOptimize(uuid_parse(input[i++ % kCount].c_str(), out));
    benchmark::DoNotOptimize(out);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuidParsePlain_Libuuid);

void BM_GuidParsePlain_Boost(benchmark::State& state) {
  const std::vector<std::string> input = plainTexts();
  const boost::uuids::string_generator generator;
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& text = input[i++ % kCount];
    benchmark::DoNotOptimize(generator(text.begin(), text.end()));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuidParsePlain_Boost);

void BM_GuidParseCompact_Ours(benchmark::State& state) {
  const std::vector<std::string> input = texts(Compact);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(StringToGUID(input[i++ % kCount]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuidParseCompact_Ours);

void BM_GuidFormatBraced_Ours(benchmark::State& state) {
  const std::vector<ORBGUID>& ids = identifiers();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GUIDToString(ids[i++ % kCount], Braced));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuidFormatBraced_Ours);

// The same result as ours: a std::string with the braced upper-case form.
void BM_GuidFormatBraced_Libuuid(benchmark::State& state) {
  const std::vector<ORBGUID>& ids = identifiers();
  std::size_t i = 0;
  for (auto _ : state) {
    const boost::uuids::uuid id = ids[i++ % kCount];
    // Layout of the 39-byte buffer: the brace goes at 0, and uuid_unparse_upper writes 36
    // characters at 1 to 36 plus its terminating zero at 37. The closing brace then overwrites
    // that zero, and the string takes the first 38 bytes.
    char text[39];
    text[0] = '{';
    uuid_unparse_upper(id.data, text + 1);
    text[37] = '}';
    benchmark::DoNotOptimize(std::string(text, 38));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuidFormatBraced_Libuuid);

void BM_GuidFormatCompact_Ours(benchmark::State& state) {
  const std::vector<ORBGUID>& ids = identifiers();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(GUIDToString(ids[i++ % kCount], Compact));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GuidFormatCompact_Ours);

}  // namespace
