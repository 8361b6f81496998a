// Lines per second through the error log, beside spdlog's basic file sink flushing every line,
// writing the same texts to a file of their own.
#include <benchmark/benchmark.h>

#include <filesystem>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include "types/log/error_log.h"
#include "types/log/log_message.h"

namespace {

const char* kText = "SystemManager::updateSystem - connector 4F2A not found in element 1187";

std::filesystem::path benchFolder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "typesdll-log-bench";
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

void BM_LogError_Ours(benchmark::State& state) {
  if (state.thread_index() == 0) {
    const auto file = benchFolder() / "ours.log";
    std::filesystem::remove(file);
    TypesDll::Log::setLocalFile(file.string());
  }
  for (auto _ : state) LogError(kText);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogError_Ours)->Threads(1)->Threads(2)->UseRealTime();

void BM_LogError_Spdlog(benchmark::State& state) {
  static std::shared_ptr<spdlog::logger> logger = [] {
    const auto file = benchFolder() / "spdlog.log";
    std::filesystem::remove(file);
    auto created = spdlog::basic_logger_mt("bench", file.string());
    created->set_pattern("%P : %t \t%c %v");
    created->flush_on(spdlog::level::trace);
    return created;
  }();
  for (auto _ : state) logger->error(kText);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogError_Spdlog)->Threads(1)->Threads(2)->UseRealTime();

// Structured reports into the message list, accepted and rejected by the filter. The list keeps
// at most 10 000 records, so the accepting run also measures the eviction of the oldest.
void BM_LogErrorForMorvik_Accepted(benchmark::State& state) {
  // Accepted reports are also written to the local log file.
  const auto file = benchFolder() / "morvik.log";
  std::filesystem::remove(file);
  TypesDll::Log::setLocalFile(file.string());
  TypesDll::Log::setLogFilter(10, 0xFFFF);
  for (auto _ : state) {
    LogErrorForMorvik(TypesDll::Log::eTheme(2), TypesDll::Log::LocationID("B"), 0, kText);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogErrorForMorvik_Accepted);

void BM_LogErrorForMorvik_Rejected(benchmark::State& state) {
  TypesDll::Log::setLogFilter(0, 0xFFFF);
  for (auto _ : state) {
    LogErrorForMorvik(TypesDll::Log::eTheme(2), TypesDll::Log::LocationID("B"), 5, kText);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LogErrorForMorvik_Rejected);

}  // namespace
