// `typesdll parameters`: reads a stored parameter list (the bytes Entities::save writes) from a
// file and lists its entities, or reports where the record breaks off.
#include <fstream>
#include <iostream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "types/typesdll.h"

namespace typesdll_tool {
namespace {

using namespace TypesDll;

// Filled by the command-line parser; the callback reads it only after parsing is done.
struct ParametersOptions {
  std::string inputFile;
  bool json = false;
};

// Reads the whole file as raw bytes; binary mode keeps every byte as stored.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Any value kind outside the three known kinds shows as "none".
const char* kindName(int kind) {
  switch (kind) {
    case Parameters::Entity::Integer: return "integer";
    case Parameters::Entity::Double: return "double";
    case Parameters::Entity::Text: return "text";
    default: return "none";
  }
}

// Declared ahead so runParameters can call it before its definition below.
void printList(const Parameters::Entities& list, const MEMBuffer& buffer, std::size_t size);

void runParameters(const ParametersOptions& options) {
  const std::string bytes = readFile(options.inputFile);
  MEMBuffer buffer;
  buffer.setBuffer(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  Parameters::Entities list;
  // load reports whether the whole list was read; on false, the entities read before the break
  // stay in the list.
  const bool complete = list.load(buffer);
  // An incomplete read that yielded no entity counts as a file without any list, and nothing is
  // printed.
  if (!complete && list.empty()) {
    throw ToolError(options.inputFile + " holds no parameter list: fewer than 8 bytes");
  }

  if (options.json) {
    nlohmann::json entities = nlohmann::json::array();
    for (const Parameters::Entity& entity : list) {
      nlohmann::json item = {{"name", entity.name},         {"text2", entity.text2},
                             {"text3", entity.text3},       {"valueKind", entity.valueKind},
                             {"text4", entity.text4},       {"flag1", entity.flag1},
                             {"visible", entity.visible},   {"flag3", entity.flag3},
                             {"value", entity.getValueAsString()}};
      entities.push_back(item);
    }
    nlohmann::json report = {{"complete", complete},
                             {"bytesRead", buffer.getReadPosition()},
                             {"bytes", bytes.size()},
                             {"entities", entities}};
    // error_handler_t::replace substitutes invalid UTF-8 in stored texts instead of letting dump
    // throw.
    std::cout << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  } else {
    printList(list, buffer, bytes.size());
  }
  // The listing is printed first, so a record that breaks off still shows what was read before the
  // command fails.
  if (!complete) {
    throw ToolError("the parameter list breaks off; the entities after the break hold defaults");
  }
}

void printList(const Parameters::Entities& list, const MEMBuffer& buffer, std::size_t size) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Parameters::Entity& entity = list[i];
    std::cout << i << ": " << entity.name << " (" << entity.text4 << ") "
              << kindName(entity.valueKind) << " = " << entity.getValueAsString()
              << (entity.visible ? "" : " [not visible]") << "\n";
  }
  // Comparing bytes read with the file size shows where the record stopped, or how many bytes
  // trail a complete list.
  std::cout << list.size() << " entities, " << buffer.getReadPosition() << " of " << size
            << " bytes read\n";
}

}  // namespace

void addParametersCommand(CLI::App& app) {
  // Held by shared_ptr so the options outlive this function; the callback's copy keeps them alive
  // until it runs.
  auto options = std::make_shared<ParametersOptions>();
  auto* command = app.add_subcommand("parameters", "List the entities of a stored parameter list");
  command->add_option("--input", options->inputFile, "File holding the stored list")
      ->required()
      ->check(CLI::ExistingFile);
  command->add_flag("--json", options->json, "Print the results as JSON");
  command->callback([options] { runParameters(*options); });
}

}  // namespace typesdll_tool
