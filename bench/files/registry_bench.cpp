// The registry on a store of 100 000 values (100 keys of 1 000 values each), beside the same
// lookups on a bare SQLite table of the same rows: the peer shows what the store's key semantics
// (case folding, handles, creation order) cost over one prepared statement.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "types/files/registry.h"
#include "types/files/registry_enumerator.h"

namespace {

using namespace TypesDll::Registry;

// 100 keys of 1 000 values give the 100 000 rows loaded into each store; the benchmarks derive
// every key and value index from these two bounds.
constexpr int kKeys = 100;
constexpr int kValuesPerKey = 1000;

// Key paths differ only in the trailing number; k = 42 gives the key that both enumeration
// benchmarks read.
std::string keyName(int k) { return "Software\\Morvik\\Bench\\Key" + std::to_string(k); }
std::string valueName(int v) { return "Value" + std::to_string(v); }
// The text depends on both indexes, so each row's data is distinct; the write benchmarks pass the
// iteration counter as v, so a rewrite stores a text the value did not hold at load time.
std::string valueText(int k, int v) {
  return "C:\\Data\\Projects\\Key" + std::to_string(k) + "\\Value" + std::to_string(v);
}

// Owns the temporary folder with both databases and the open SQLite peer; the constructor loads
// the same 100 000 rows into the registry and into the peer table.
struct Stores {
  std::filesystem::path folder;
  sqlite3* peer = nullptr;

  Stores() {
    // The process id in the folder name keeps separate benchmark processes from sharing database
    // files.
    folder = std::filesystem::temp_directory_path() / ("typesdll-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ::setenv("TYPESDLL_REGISTRY", (folder / "registry.db").c_str(), 1);
    sqlite3_open((folder / "peer.db").c_str(), &peer);
    // UNIQUE(path, name) is the conflict target that the upsert benchmark relies on, and the
    // INTEGER PRIMARY KEY id records insertion order for the ORDER BY id enumeration.
    sqlite3_exec(peer,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE kv(id INTEGER PRIMARY KEY, path TEXT, name TEXT, data BLOB,"
                 " UNIQUE(path, name)); CREATE INDEX kv_path ON kv(path);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    // One prepared insert serves every row; it is reset after each step and finalized once loading
    // ends.
    sqlite3_prepare_v2(peer, "INSERT INTO kv(path, name, data) VALUES (?1, ?2, ?3)", -1, &insert,
                       nullptr);
    // All 100 000 peer inserts share one transaction, while the registry receives one WriteString
    // call per value in the same loop.
    sqlite3_exec(peer, "BEGIN", nullptr, nullptr, nullptr);
    for (int k = 0; k < kKeys; ++k) {
      const std::string key = keyName(k);
      for (int v = 0; v < kValuesPerKey; ++v) {
        const std::string name = valueName(v);
        const std::string text = valueText(k, v);
        WriteString(HKEY_CURRENT_USER, key.c_str(), name.c_str(), text.c_str());
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because key, name and text are destroyed
        // at the end of each loop pass.
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        // The text is stored as a blob with an explicit length, so readers get it back through
        // sqlite3_column_bytes rather than a terminator.
        sqlite3_bind_blob(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
      }
    }
    sqlite3_exec(peer, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
  }
  // The error_code overload of remove_all keeps a failed deletion from throwing inside the
  // destructor.
  ~Stores() {
    sqlite3_close(peer);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
};

// A function-local static, built on the first call only and destroyed at exit; each benchmark
// calls it before its timed loop, so loading is never timed.
Stores& stores() {
  static Stores instance;
  return instance;
}

void BM_ReadString_Ours(benchmark::State& state) {
  stores();
  int i = 0;
  for (auto _ : state) {
    const int k = i % kKeys;
    // Multiplying by 7919 scatters the value index: i = 1 gives 919 and i = 2 gives 15838 % 1000 =
    // 838, while k simply cycles through the keys.
    const int v = (i * 7919) % kValuesPerKey;
    benchmark::DoNotOptimize(
        ReadString(HKEY_CURRENT_USER, keyName(k).c_str(), valueName(v).c_str(), ""));
    ++i;
  }
}
BENCHMARK(BM_ReadString_Ours)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReadString_Sqlite(benchmark::State& state) {
  sqlite3* db = stores().peer;
  sqlite3_stmt* select = nullptr;
  // The select is prepared once outside the loop, so each iteration times only bind, step, copy
  // and reset.
  sqlite3_prepare_v2(db, "SELECT data FROM kv WHERE path = ?1 AND name = ?2", -1, &select, nullptr);
  int i = 0;
  for (auto _ : state) {
    const int k = i % kKeys;
    const int v = (i * 7919) % kValuesPerKey;
    const std::string key = keyName(k);
    const std::string name = valueName(v);
    sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(select, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    // Only a found row is copied into a string; the blob pointer and byte count must be read
    // before the reset.
    if (sqlite3_step(select) == SQLITE_ROW) {
      benchmark::DoNotOptimize(std::string(static_cast<const char*>(sqlite3_column_blob(select, 0)),
                                           static_cast<std::size_t>(sqlite3_column_bytes(select, 0))));
    }
    sqlite3_reset(select);
    ++i;
  }
  sqlite3_finalize(select);
}
BENCHMARK(BM_ReadString_Sqlite)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WriteString_Ours(benchmark::State& state) {
  stores();
  int i = 0;
  for (auto _ : state) {
    const int k = i % kKeys;
    const int v = (i * 7919) % kValuesPerKey;
    benchmark::DoNotOptimize(WriteString(HKEY_CURRENT_USER, keyName(k).c_str(),
                                         valueName(v).c_str(), valueText(k, i).c_str()));
    ++i;
  }
}
BENCHMARK(BM_WriteString_Ours)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_WriteString_Sqlite(benchmark::State& state) {
  sqlite3* db = stores().peer;
  sqlite3_stmt* upsert = nullptr;
  // ON CONFLICT on (path, name) turns the insert into an update of the existing row's data, which
  // is what the loaded rows always hit.
  sqlite3_prepare_v2(db,
                     "INSERT INTO kv(path, name, data) VALUES (?1, ?2, ?3) ON CONFLICT(path, name)"
                     " DO UPDATE SET data = excluded.data",
                     -1, &upsert, nullptr);
  int i = 0;
  for (auto _ : state) {
    const int k = i % kKeys;
    const int v = (i * 7919) % kValuesPerKey;
    const std::string key = keyName(k);
    const std::string name = valueName(v);
    const std::string text = valueText(k, i);
    // Each upsert runs in its own BEGIN IMMEDIATE/COMMIT, so every timed write pays a full commit
    // rather than sharing one.
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_bind_text(upsert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_blob(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    ++i;
  }
  sqlite3_finalize(upsert);
}
BENCHMARK(BM_WriteString_Sqlite)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Enumerate1000Values_Ours(benchmark::State& state) {
  stores();
  const std::string key = keyName(42);
  for (auto _ : state) {
    std::size_t count = 0;
    // The callback counts non-empty names; any total other than 1 000 marks the run as failed.
    Enumerate(HKEY_CURRENT_USER, key.c_str(), Enumerator::Values, 256,
              [&count](const char* name) { count += name[0] != '\0'; });
    if (count != kValuesPerKey) state.SkipWithError("wrong number of values");
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_Enumerate1000Values_Ours)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Enumerate1000Values_Sqlite(benchmark::State& state) {
  sqlite3* db = stores().peer;
  sqlite3_stmt* select = nullptr;
  // ORDER BY id returns the names in the order they were inserted.
  sqlite3_prepare_v2(db, "SELECT name FROM kv WHERE path = ?1 ORDER BY id", -1, &select, nullptr);
  const std::string key = keyName(42);
  for (auto _ : state) {
    std::size_t count = 0;
    sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(select) == SQLITE_ROW) {
      const std::string name(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
      count += !name.empty();
    }
    // The reset after the rows are drained lets the next iteration bind and step again.
    sqlite3_reset(select);
    benchmark::DoNotOptimize(count);
  }
  sqlite3_finalize(select);
}
BENCHMARK(BM_Enumerate1000Values_Sqlite)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
