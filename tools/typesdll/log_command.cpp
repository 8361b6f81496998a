// `typesdll log dump <message-log file>` lists the records of a binary message-log file;
// `typesdll log tail <log file>` prints the last lines of a plain-text log file.
#include <cstdint>
#include <deque>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "types/typesdll.h"

namespace typesdll_tool {
namespace {

using namespace TypesDll;

// `lines` (default 10) is used only by tail; `file` and `json` are used by both subcommands.
struct LogOptions {
  std::string file;
  std::size_t lines = 10;
  bool json = false;
};

// The file starts with a 32-bit format version and a 64-bit record count, read as raw bytes in the
// machine's byte order. Records follow, each read by ORBMessage::Load. The file is closed
// explicitly on every exit path.
void dumpMessageLog(const LogOptions& options) {
  ORBFileID file;
  if (!file.Open(options.file.c_str(), ORBFileID::ReadOnly)) {
    throw ToolError("cannot open " + options.file);
  }
  std::uint32_t version = 0;
  std::uint64_t count = 0;
  if (!file.Read(&version, sizeof version) || !file.Read(&count, sizeof count)) {
    file.Close();
    throw ToolError(options.file + " is too short to be a message-log file");
  }
  if (version != 1) {
    file.Close();
    throw ToolError(options.file + " has format version " + std::to_string(version) +
                    "; this tool reads version 1");
  }
  nlohmann::json records = nlohmann::json::array();
  std::uint64_t read = 0;
  // Reading stops at the claimed count or at the first record that fails to load, whichever comes
  // first. `read` counts the records actually loaded. For example, a file claiming 5 records with
  // only 3 readable gives read = 3, and text mode then prints the note below.
  for (Log::ORBMessage record; read < count && record.Load(file); ++read) {
    const std::string time = Convert::TimeToString(record.time);
    if (options.json) {
      records.push_back({{"time", time}, {"seconds", record.time}, {"theme", record.theme},
                         {"priority", record.priority}, {"text", record.text}});
    } else {
      std::cout << time << "  theme " << record.theme << "  priority " << record.priority << "  "
                << record.text << "\n";
    }
  }
  file.Close();
  if (options.json) {
    // JSON always includes the claimed count, so a shortfall shows as fewer entries in "records"
    // than "claimed".
    std::cout << nlohmann::json{{"version", version}, {"claimed", count}, {"records", records}}
                     .dump(2)
              << "\n";
  } else if (read < count) {
    std::cout << "(the file claims " << count << " records; " << read << " could be read)\n";
  }
}

void tailLog(const LogOptions& options) {
  std::ifstream in(pathTextToNative(options.file));
  if (!in) throw ToolError("cannot open " + options.file);
  std::deque<std::string> last;
  for (std::string line; std::getline(in, line);) {
    last.push_back(std::move(line));
    if (last.size() > options.lines) last.pop_front();
  }
  if (options.json) {
    std::cout << nlohmann::json(last).dump(2) << "\n";
    return;
  }
  for (const std::string& line : last) std::cout << line << "\n";
}

}  // namespace

void addLogCommand(CLI::App& app) {
  auto* command = app.add_subcommand("log", "Read the library's log files");
  command->require_subcommand(1);

  // Separate options objects keep dump's and tail's --json flags independent.
  auto dumpOptions = std::make_shared<LogOptions>();
  auto* dump = command->add_subcommand("dump", "List the records of a binary message-log file");
  dump->add_option("file", dumpOptions->file, "The message-log file")->required();
  dump->add_flag("--json", dumpOptions->json, "Print the records as JSON");
  dump->callback([dumpOptions] { dumpMessageLog(*dumpOptions); });

  auto tailOptions = std::make_shared<LogOptions>();
  auto* tail = command->add_subcommand("tail", "Print the last lines of a plain-text log file");
  tail->add_option("file", tailOptions->file, "The log file")->required();
  tail->add_option("-n,--lines", tailOptions->lines, "How many lines (default 10)");
  tail->add_flag("--json", tailOptions->json, "Print the lines as JSON");
  tail->callback([tailOptions] { tailLog(*tailOptions); });
}

}  // namespace typesdll_tool
