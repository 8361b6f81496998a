// Classification databases: loading a 10 MB database (53 100 items over 5 levels in 20 groups)
// beside pugixml's bare parse of the same file into its DOM, saving it beside one plain fwrite of
// the same bytes, exact item search, and reference lookups over 20 loaded databases.
// BM_FileLoad_PropertyTreeOnly and BM_FileSave_PropertyTreeOnly measure the property tree's own
// reader and writer on the same document, the share of our load and save that is theirs.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <pugixml.hpp>

#include "types/typesdll.h"

namespace {

using namespace TypesDll::ItemClassification;
namespace fs = std::filesystem;

// Creates one scratch folder per process, named with the process id so that runs side by side
// never share files. The static makes every later call return the same path without touching the
// disk again.
const fs::path& workFolder() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("classification-bench-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

std::string pathText(const fs::path& native) { return TypesDll::nativeToPathText(native); }

// Five levels with 5, 5, 5, 4 and 4 children per item: 2655 items per group.
void addLevel(Database::DataEntry& parent, const std::string& prefix, std::size_t level,
              std::vector<std::string>& codes) {
  // Indexed by depth. Depth 0 adds 5 items, then 25, 125, 500 and 2000, which sum to 2655. The
  // check below stops at depth 5, the array's length, so items at depth 4 are leaves.
  static const std::size_t fanOut[] = {5, 5, 5, 4, 4};
  if (level == 5) return;
  for (std::size_t i = 1; i <= fanOut[level]; ++i) {
    // Each code is the parent's code, a dot, then a 1-based index. For example, group prefix G3
    // gives G3.1, then G3.1.4 one level down. The empty-prefix branch only applies when a caller
    // passes an empty prefix, which makeDatabase never does.
    const std::string code = prefix.empty() ? std::to_string(i) : prefix + "." + std::to_string(i);
    // codes receives every code in depth-first pre-order, each parent before its children.
    codes.push_back(code);
    parent.children.emplace_back(code, "Description of the building element class " + code +
                                           " with some words of explanation, as real databases "
                                           "carry them for the picker.");
    // The reference from back() stays valid through the recursion, because only this child's own
    // children vector grows there, never parent.children.
    addLevel(parent.children.back(), code, level + 1, codes);
  }
}

// Builds one rule per group, each with a full five-level tree under its data root. codePrefix plus
// the group number starts every code of that group, so calls with different prefixes never produce
// the same code.
Database::File makeDatabase(std::size_t groups, const std::string& codePrefix,
                            std::vector<std::string>& codes) {
  Database::File file;
  file.name = "Benchmark " + codePrefix;
  for (std::size_t g = 0; g < groups; ++g) {
    // The new rule is filled in place. Its reference stays valid because the next emplace_back
    // only happens in the next iteration.
    Database::Rule& rule = file.rules.emplace_back();
    rule.name = "Group " + std::to_string(g);
    rule.description = "Generated group";
    rule.relAssociatesClassificationName = "Benchmark classification";
    rule.reference.location = "https://example.org/bench";
    rule.reference.classification.source = "Bench";
    rule.reference.classification.name = "Benchmark";
    rule.reference.classification.edition = "1";
    rule.reference.classification.date.year = 2024;
    rule.classNames = {"Wall", "Slab"};
    addLevel(rule.data.root, codePrefix + std::to_string(g), 0, codes);
  }
  return file;
}

// Holds what the load, save and search benchmarks share: the file on disk, its exact bytes, every
// generated code, and the in-memory model the file was saved from.
struct BigDatabase {
  fs::path path;
  std::string bytes;
  std::vector<std::string> codes;
  Database::File model;
};

const BigDatabase& bigDatabase() {
  // Built once on first use. It generates 20 groups (53 100 items), saves them, then reads the
  // saved file back, so bytes holds exactly what load parses and what the plain writes reproduce.
  // Any failure aborts, since no benchmark could run without the file.
  static const BigDatabase db = [] {
    BigDatabase d;
    d.path = workFolder() / "big.xml";
    d.model = makeDatabase(20, "G", d.codes);
    if (!d.model.save(pathText(d.path))) std::abort();
    std::FILE* in = std::fopen(d.path.c_str(), "rb");
    d.bytes.resize(fs::file_size(d.path));
    if (std::fread(d.bytes.data(), 1, d.bytes.size(), in) != d.bytes.size()) std::abort();
    std::fclose(in);
    return d;
  }();
  return db;
}

void BM_FileLoad_Ours(benchmark::State& state) {
  const BigDatabase& db = bigDatabase();
  // Converted once, outside the loop, so only the load itself is timed.
  const std::string path = pathText(db.path);
  for (auto _ : state) {
    // A fresh File each iteration, so building and destroying the whole tree is part of every
    // timed load.
    Database::File file;
    if (!file.load(path)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(file);
  }
  // Throughput is measured against the file's size, so all three load benchmarks report bytes per
  // second over identical input.
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * db.bytes.size()));
}
BENCHMARK(BM_FileLoad_Ours)->Unit(benchmark::kMillisecond);

void BM_FileLoad_Peer(benchmark::State& state) {
  const BigDatabase& db = bigDatabase();
  for (auto _ : state) {
    pugi::xml_document document;
    // Like load, pugixml is given the path and reads the file from disk itself.
    if (!document.load_file(db.path.c_str())) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * db.bytes.size()));
}
BENCHMARK(BM_FileLoad_Peer)->Unit(benchmark::kMillisecond);

void BM_FileLoad_PropertyTreeOnly(benchmark::State& state) {
  const BigDatabase& db = bigDatabase();
  for (auto _ : state) {
    boost::property_tree::ptree tree;
    // Constructing the stream copies db.bytes every iteration, so that copy is timed with the
    // parse. No disk read happens here.
    std::istringstream stream(db.bytes);
    boost::property_tree::read_xml(stream, tree, boost::property_tree::xml_parser::no_comments);
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * db.bytes.size()));
}
BENCHMARK(BM_FileLoad_PropertyTreeOnly)->Unit(benchmark::kMillisecond);

void BM_FileSave_Ours(benchmark::State& state) {
  const BigDatabase& db = bigDatabase();
  // Every iteration overwrites the same file, so only one saved copy ever exists on disk.
  const std::string path = pathText(workFolder() / "saved.xml");
  for (auto _ : state) {
    if (!db.model.save(path)) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * db.bytes.size()));
}
BENCHMARK(BM_FileSave_Ours)->Unit(benchmark::kMillisecond);

// One fwrite of the same bytes, and the same with the flush to disk that a safe replace needs.
void writePlain(const std::string& bytes, bool toDisk) {
  const fs::path path = workFolder() / "plain.xml";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  if (toDisk) {
    // fflush first moves the stdio buffer into the kernel. Without it, fsync would not cover the
    // bytes still held by stdio.
    std::fflush(out);
    ::fsync(::fileno(out));
  }
  std::fclose(out);
}

void BM_FileSave_Peer(benchmark::State& state) {
  const BigDatabase& db = bigDatabase();
  for (auto _ : state) writePlain(db.bytes, false);
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * db.bytes.size()));
}
BENCHMARK(BM_FileSave_Peer)->Unit(benchmark::kMillisecond);

void BM_FileSave_PeerFlushedToDisk(benchmark::State& state) {
  const BigDatabase& db = bigDatabase();
  for (auto _ : state) writePlain(db.bytes, true);
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * db.bytes.size()));
}
BENCHMARK(BM_FileSave_PeerFlushedToDisk)->Unit(benchmark::kMillisecond);

void BM_FileSave_PropertyTreeOnly(benchmark::State& state) {
  const BigDatabase& db = bigDatabase();
  // Parsed once, outside the loop, so only write_xml into memory is timed, with no file involved.
  boost::property_tree::ptree tree;
  std::istringstream in(db.bytes);
  boost::property_tree::read_xml(in, tree, boost::property_tree::xml_parser::no_comments);
  for (auto _ : state) {
    std::ostringstream out;
    // The settings indent with one tab per level and declare utf-8 as the encoding.
    boost::property_tree::write_xml(
        out, tree, boost::property_tree::xml_writer_make_settings<std::string>('\t', 1, "utf-8"));
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<long long>(state.iterations() * db.bytes.size()));
}
BENCHMARK(BM_FileSave_PropertyTreeOnly)->Unit(benchmark::kMillisecond);

// Exact search of every code in turn, through the rule order as File::findEntry walks it.
void BM_FindEntryExact_Ours(benchmark::State& state) {
  const BigDatabase& db = bigDatabase();
  // Searches run on a private copy of the model, not on the shared const one.
  Database::File file = db.model;
  std::size_t next = 0;
  for (auto _ : state) {
    // findEntry reports the rule that holds the match through this pointer, which is reset to null
    // every iteration.
    Database::Rule* rule = nullptr;
    benchmark::DoNotOptimize(&file.findEntry(db.codes[next], rule));
    // Wraps back to the first code once all 53 100 have been searched.
    next = (next + 1) % db.codes.size();
  }
}
BENCHMARK(BM_FindEntryExact_Ours);

// Twenty databases of one group each in the common classification folder.
std::vector<std::string> twentyDatabases() {
  const fs::path common = workFolder() / "data" / "common";
  const fs::path folder = common / "Support" / "Classifications";
  // Next, the registry is pointed at a file in the scratch folder, and COMMONAPPDATADIR is set to
  // the common folder, under which the classification folder above lies. Both happen before any
  // database is written and before the benchmark calls getClassifications.
  fs::create_directories(folder);
  ::setenv("TYPESDLL_REGISTRY", (workFolder() / "registry.db").c_str(), 1);
  TypesDll::Registry::setRegistryRoot("Software\\TypesDllBench\\");
  TypesDll::Registry::WriteString(HKEY_LOCAL_MACHINE, "Software\\TypesDllBench\\Environment Params",
                                  "COMMONAPPDATADIR", pathText(common).c_str());
  std::vector<std::string> codes;
  for (int i = 0; i < 20; ++i) {
    std::vector<std::string> own;
    // The prefix D<i>- keeps codes unique across the twenty files. For example, database 3 yields
    // D3-0.1, D3-0.1.1 and so on.
    const Database::File file = makeDatabase(1, "D" + std::to_string(i) + "-", own);
    file.save(pathText(folder / ("db" + std::to_string(i) + ".xml")));
    codes.insert(codes.end(), own.begin(), own.end());
  }
  return codes;
}

void BM_ReferenceByCode_Ours(benchmark::State& state) {
  // Static, so the twenty files are written only once, however often the benchmark runs.
  static const std::vector<std::string> codes = twentyDatabases();
  // Calling SkipWithError before the loop means no lookups are timed when the count is not exactly
  // 20.
  if (getClassifications().size() != 20) state.SkipWithError("databases missing");
  std::size_t next = 0;
  for (auto _ : state) {
    RelClassificationReference reference;
    benchmark::DoNotOptimize(getRelClassificationReferenceByCode(codes[next], reference));
    // The stride shares no factor with the 53 100 codes, so every code is visited before any
    // repeats. Each step jumps about three databases of 2655 codes: 0, 7919, 15838, and so on
    // until 55433 wraps to 2333.
    next = (next + 7919) % codes.size();
  }
}
BENCHMARK(BM_ReferenceByCode_Ours);

}  // namespace
