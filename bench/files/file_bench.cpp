// The file cache's hit path against loading the file again, whole-file loading against a plain
// read loop, the pattern walk against the standard recursive directory iterator, and the search of
// a file with a regular expression against grep.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "types/files/native_path.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;
namespace fs = std::filesystem;

// One scratch folder per process, named with the process id. The static makes it get created only
// once.
const fs::path& benchFolder() {
  static const fs::path folder = [] {
    fs::path made = fs::temp_directory_path() / ("typesdll-files-bench-" + std::to_string(::getpid()));
    fs::create_directories(made);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(benchFolder(), ignored);
    });
    return made;
  }();
  return folder;
}

fs::path fileOfSize(const std::string& name, std::size_t size) {
  const fs::path file = benchFolder() / name;
  // Written only if missing, so benchmarks asking for the same name share one file.
  if (!fs::exists(file)) {
    std::ofstream out(file, std::ios::binary);
    std::string block(1 << 20, 'x');
    // Writes in 1 MiB blocks, with min shortening the last one. 64 MiB takes 64 full writes, and a
    // size that is not a multiple of 1 MiB ends with a partial block.
    for (std::size_t written = 0; written < size; written += block.size()) {
      out.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - written)));
    }
  }
  return file;
}

// ---- cached_load hit path against load_file, 1 MiB ----

void BM_CachedLoadHit_Ours(benchmark::State& state) {
  const std::wstring path = TypesDll::nativeToPathTextW(fileOfSize("one.bin", 1 << 20));
  unsigned long long size = 0;
  // A first call outside the loop fills the cache, so every timed call below takes the hit path.
  File::cached_load(path, size);
  for (auto _ : state) {
    const unsigned char* data = File::cached_load(path, size);
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_CachedLoadHit_Ours);

void BM_CachedLoadHit_LoadFile(benchmark::State& state) {
  const std::wstring path = TypesDll::nativeToPathTextW(fileOfSize("one.bin", 1 << 20));
  for (auto _ : state) {
    unsigned char* data = nullptr;
    unsigned long long size = 0;
    // load_file allocates the buffer and the caller frees it, so each iteration pays for the
    // allocation, the full read and the release.
    File::load_file(path, data, size);
    benchmark::DoNotOptimize(data);
    std::free(data);
  }
}
BENCHMARK(BM_CachedLoadHit_LoadFile);

// ---- load_file of 64 MiB against open, fstat, malloc and a read loop ----

void BM_LoadFile64MiB_Ours(benchmark::State& state) {
  const std::string path = TypesDll::nativeToPathText(fileOfSize("big.bin", 64 << 20));
  for (auto _ : state) {
    unsigned char* data = nullptr;
    unsigned long long size = 0;
    File::load_file(path, data, size);
    benchmark::DoNotOptimize(data);
    std::free(data);
  }
  // Throughput counts the full file, computed in 64 bits as 64LL << 20 = 67 108 864 bytes.
  state.SetBytesProcessed(state.iterations() * (64LL << 20));
}
BENCHMARK(BM_LoadFile64MiB_Ours)->Unit(benchmark::kMillisecond);

void BM_LoadFile64MiB_ReadLoop(benchmark::State& state) {
  const fs::path file = fileOfSize("big.bin", 64 << 20);
  for (auto _ : state) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    // Seeking to the end yields the file's size. The second lseek rewinds, so the reads start at
    // byte 0.
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, 0, SEEK_SET);
    // The extra byte holds the terminating zero written after the data.
    auto* data = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size) + 1));
    off_t done = 0;
    while (done < size) {
      const ssize_t got = ::read(fd, data + done, static_cast<std::size_t>(size - done));
      // read may return fewer bytes than asked, so the loop continues from done. A return of zero
      // or an error ends the loop early.
      if (got <= 0) break;
      done += got;
    }
    data[done] = 0;
    ::close(fd);
    benchmark::DoNotOptimize(data);
    std::free(data);
  }
  state.SetBytesProcessed(state.iterations() * (64LL << 20));
}
BENCHMARK(BM_LoadFile64MiB_ReadLoop)->Unit(benchmark::kMillisecond);

// ---- enumerate_files over 10 000 files against recursive_directory_iterator ----

const fs::path& tree() {
  static const fs::path root = [] {
    // Built once: 100 folders of 100 empty files each, alternating .dat and .txt, 10 000 files in
    // all.
    const fs::path made = benchFolder() / "tree";
    for (int folder = 0; folder < 100; ++folder) {
      const fs::path sub = made / ("folder" + std::to_string(folder));
      fs::create_directories(sub);
      for (int file = 0; file < 100; ++file) {
        // The temporary stream creates an empty file and closes it at the end of the statement.
        std::ofstream(sub / ("file" + std::to_string(file) + (file % 2 ? ".txt" : ".dat")));
      }
    }
    return made;
  }();
  return root;
}

void BM_Enumerate10000_Ours(benchmark::State& state) {
  const std::string pattern = TypesDll::nativeToPathText(tree()) + "\\*.*";
  for (auto _ : state) {
    // The callback returns true for every non-empty path. The run is skipped unless the returned
    // count is exactly 10 000.
    const int count = File::enumerate_files(
        pattern, [](const std::string& path) { return !path.empty(); }, true, File::Files);
    if (count != 10000) state.SkipWithError("wrong count");
  }
}
BENCHMARK(BM_Enumerate10000_Ours)->Unit(benchmark::kMillisecond);

void BM_Enumerate10000_RecursiveDirectoryIterator(benchmark::State& state) {
  const fs::path root = tree();
  for (auto _ : state) {
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      // Only non-directories count, and each path becomes a std::string just as the callback above
      // receives one, so both walks do comparable work per file.
      if (!entry.is_directory()) {
        const std::string path = entry.path().string();
        count += !path.empty();
      }
    }
    if (count != 10000) state.SkipWithError("wrong count");
  }
}
BENCHMARK(BM_Enumerate10000_RecursiveDirectoryIterator)->Unit(benchmark::kMillisecond);

// ---- is_contains of a 64 MiB text against grep -E -c ----

// Log-like lines; the only match is on the last line, so both searches read the whole file.
fs::path searchText() {
  const fs::path file = benchFolder() / "search.txt";
  if (!fs::exists(file)) {
    std::ofstream out(file, std::ios::binary);
    std::size_t written = 0;
    for (unsigned line = 0; written < (64u << 20); ++line) {
      const std::string text = "SystemManager::updateSystem - connector " + std::to_string(line % 9973) +
                               " not found in element " + std::to_string(line) + "\n";
      out << text;
      written += text.size();
    }
    out << "element 12345 missing\n";
  }
  return file;
}

const char* kSearchExpression = "element [0-9]+ missing";

void BM_Search64MiB_Ours(benchmark::State& state) {
  const std::string path = TypesDll::nativeToPathText(searchText());
  for (auto _ : state) {
    if (!File::is_contains(path, kSearchExpression)) state.SkipWithError("not found");
  }
}
// Uses real time because grep's work runs in a child process that this thread's CPU time would not
// see. Both searches are measured on the same clock.
BENCHMARK(BM_Search64MiB_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Search64MiB_GrepPeer(benchmark::State& state) {
  // grep exits with 0 only when it finds a match, so system returns zero only then. The printed
  // count is discarded.
  const std::string command =
      std::string("grep -E -c '") + kSearchExpression + "' " + searchText().string() + " > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("grep failed");
  }
}
BENCHMARK(BM_Search64MiB_GrepPeer)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file with a back-reference ("missing" by its double s), which takes the backtracking
// search; grep -E takes back-references too.
const char* kBackReferenceExpression = "element [0-9]+ mi(s)\\1ing";

void BM_SearchBackReference64MiB_Ours(benchmark::State& state) {
  const std::string path = TypesDll::nativeToPathText(searchText());
  for (auto _ : state) {
    if (!File::is_contains(path, kBackReferenceExpression)) state.SkipWithError("not found");
  }
}
BENCHMARK(BM_SearchBackReference64MiB_Ours)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchBackReference64MiB_GrepPeer(benchmark::State& state) {
  const std::string command = std::string("grep -E -c '") + kBackReferenceExpression + "' " +
                              searchText().string() + " > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("grep failed");
  }
}
BENCHMARK(BM_SearchBackReference64MiB_GrepPeer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
