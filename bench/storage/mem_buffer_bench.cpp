// Appending and reading back a stream of mixed records (32- and 64-bit integers, doubles, short
// texts) through MEMBuffer, against the same bytes appended to a std::vector with memcpy.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "types/storage/mem_buffer.h"

namespace {

// One record of the stream; writeAndRead adds and reads its fields in the order id, x, stamp,
// label.
struct Record {
  std::int32_t id;
  double x;
  std::int64_t stamp;
  std::string label;
};

// Builds the same data on every run. For example, i = 5 gives id 5, x 1.25, stamp 5 << 20 =
// 5242880 and label "label-5"; the labels repeat every 1000 records.
std::vector<Record> makeRecords(std::size_t count) {
  std::vector<Record> records;
  records.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    records.push_back({static_cast<std::int32_t>(i), i * 0.25, static_cast<std::int64_t>(i) << 20,
                       "label-" + std::to_string(i % 1000)});
  }
  return records;
}

const std::vector<Record>& records() {
  // Built once, on the first call; every later iteration of both benchmarks reuses the same 10000
  // records.
  static const std::vector<Record> all = makeRecords(10000);
  return all;
}

// The baseline stream. It has the same add and get overloads that writeAndRead calls. A text is
// stored as a 32-bit length followed by its bytes, and reads move position_ forward through
// bytes_.
class VectorStream {
public:
  template <class T>
  void add(const T& value) {
    append(&value, sizeof value);
  }
  void add(const std::string& text) {
    const auto count = static_cast<std::uint32_t>(text.size());
    append(&count, sizeof count);
    append(text.data(), text.size());
  }
  template <class T>
  bool get(T& value) {
    // position_ never passes bytes_.size(), so this subtraction cannot wrap.
    if (bytes_.size() - position_ < sizeof value) return false;
    std::memcpy(&value, bytes_.data() + position_, sizeof value);
    position_ += sizeof value;
    return true;
  }
  bool get(std::string& text) {
    std::uint32_t count = 0;
    // The length prefix is read first; the text is taken only if that many bytes remain after it.
    if (!get(count) || bytes_.size() - position_ < count) return false;
    text.assign(reinterpret_cast<const char*>(bytes_.data() + position_), count);
    position_ += count;
    return true;
  }

private:
  void append(const void* data, std::size_t size) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + size);
    std::memcpy(bytes_.data() + at, data, size);
  }
  std::vector<unsigned char> bytes_;
  std::size_t position_ = 0;
};

// Stream must accept add and get for int32, double, int64 and std::string. Everything is written
// first and then read back in the same field order; reading in any other order would misalign the
// fields.
template <class Stream>
void writeAndRead(benchmark::State& state, Stream& stream) {
  for (const Record& r : records()) {
    stream.add(r.id);
    stream.add(r.x);
    stream.add(r.stamp);
    stream.add(r.label);
  }
  Record back;
  for (std::size_t i = 0; i < records().size(); ++i) {
    if (!stream.get(back.id) || !stream.get(back.x) || !stream.get(back.stamp) ||
        !stream.get(back.label)) {
      // Marks this benchmark as failed instead of timing partial work.
      state.SkipWithError("read failed");
      return;
    }
    // Keeps the compiler from discarding the reads as unused.
    benchmark::DoNotOptimize(back);
  }
}

void BM_MixedRecords_Ours(benchmark::State& state) {
  for (auto _ : state) {
    // A fresh buffer on each iteration, so every run includes growth from empty.
    TypesDll::MEMBuffer buffer;
    writeAndRead(state, buffer);
    benchmark::DoNotOptimize(buffer.getBuffer());
  }
  // Counts items as records, for example 10000 per iteration.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records().size()));
}
BENCHMARK(BM_MixedRecords_Ours);

void BM_MixedRecords_VectorMemcpy(benchmark::State& state) {
  for (auto _ : state) {
    VectorStream stream;
    writeAndRead(state, stream);
    benchmark::DoNotOptimize(&stream);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(records().size()));
}
BENCHMARK(BM_MixedRecords_VectorMemcpy);

}  // namespace
