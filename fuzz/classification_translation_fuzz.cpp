// Reads arbitrary bytes as the translation file of a database and applies it. Every pair comes
// from one line: its code holds no tab and no line feed, its text no line feed; each code is the
// first of its lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "types/classification/translation_file.h"

namespace {

using TypesDll::ItemClassification::Database::DataEntry;
using TypesDll::ItemClassification::Database::File;

File sampleFile() {
  File file;
  auto& rule = file.rules.emplace_back();
  rule.data.addEntry("1", "one", std::string("."));
  rule.data.addEntry("1.1", "one one", std::string("."));
  rule.data.addEntry("2", "two", std::string("."));
  rule.data.addEntry("", "empty", std::string("."));
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto pairs = TypesDll::ItemClassification::Database::readTranslations(text);
  for (const auto& [code, description] : pairs) {
    if (code.find_first_of("\t\n") != std::string::npos) std::abort();
    if (description.find('\n') != std::string::npos) std::abort();
    // The first line with this code, whole, must be the pair.
    const std::string start = code + "\t";
    std::size_t line = 0;
    while (text.compare(line, start.size(), start) != 0) {
      line = text.find('\n', line);
      if (line == std::string::npos) std::abort();
      ++line;
    }
    std::size_t end = text.find('\n', line);
    std::string expected =
        text.substr(line + start.size(),
                    end == std::string::npos ? std::string::npos : end - line - start.size());
    if (end != std::string::npos && !expected.empty() && expected.back() == '\r')
      expected.pop_back();
    if (expected != description) std::abort();
  }
  File file = sampleFile();
  TypesDll::ItemClassification::Database::applyTranslations(file, pairs);
  file.rules[0].data.root.forEach([&pairs](DataEntry& entry) {
    if (entry.code.empty() && entry.children.size() > 0) return;  // the root
    const auto found = pairs.find(entry.code);
    if (found != pairs.end() && entry.description != found->second) std::abort();
  });
  return 0;
}
