// Loads arbitrary bytes as a classification database. The load never crashes or throws, however
// the bytes nest; whatever loads is saved, must load again as the same model, and must save to
// the same bytes a second time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "types/classification/database_file.h"
#include "types/files/native_path.h"

namespace {

using TypesDll::ItemClassification::Database::DataEntry;
using TypesDll::ItemClassification::Database::File;

// Compares two trees recursively: code, description and child count must match, and the children
// must match pairwise in order.
bool sameItems(const DataEntry& a, const DataEntry& b) {
  if (a.code != b.code || a.description != b.description ||
      a.children.size() != b.children.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.children.size(); ++i) {
    if (!sameItems(a.children[i], b.children[i])) return false;
  }
  return true;
}

// Rules are compared position by position, so a reordered rule list counts as a different model.
bool sameModel(const File& a, const File& b) {
  if (a.name != b.name || a.rules.size() != b.rules.size()) return false;
  for (std::size_t i = 0; i < a.rules.size(); ++i) {
    const auto& x = a.rules[i];
    const auto& y = b.rules[i];
    if (x.name != y.name || x.description != y.description || x.classNames != y.classNames ||
        x.relAssociatesClassificationName != y.relAssociatesClassificationName ||
        !(x.reference == y.reference) || x.data.headerCode != y.data.headerCode ||
        x.data.headerDescription != y.data.headerDescription ||
        !sameItems(x.data.root, y.data.root)) {
      return false;
    }
  }
  return true;
}

// A zero character comes only from the reference "&#0;", which XML does not allow; the writer
// puts it out as it is and the reader ends the document there.
bool holdsZero(File& file) {
  // Once zero is set, the || stops the later fields from being searched.
  bool zero = file.name.find('\0') != std::string::npos;
  for (auto& rule : file.rules) {
    for (const std::string* text :
         {&rule.name, &rule.description, &rule.relAssociatesClassificationName,
          &rule.reference.location, &rule.reference.classification.source,
          &rule.reference.classification.name, &rule.reference.classification.edition,
          &rule.data.headerCode, &rule.data.headerDescription}) {
      zero = zero || text->find('\0') != std::string::npos;
    }
    for (const std::string& name : rule.classNames)
      zero = zero || name.find('\0') != std::string::npos;
    // forEach walks the rule's entry tree, so a NUL at any depth is found.
    rule.data.root.forEach([&zero](DataEntry& e) {
      zero = zero || e.code.find('\0') != std::string::npos ||
             e.description.find('\0') != std::string::npos;
    });
  }
  return zero;
}

std::string readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads in binary mode, so line endings and NUL bytes arrive unchanged for the byte comparison.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::filesystem::path& folder() {
  // The lambda runs once per process. The process id in the name gives each fuzzing process its
  // own directory.
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() /
             ("classification-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path input = folder() / "input.xml";
  {
    // The inner scope closes the stream, so the bytes are flushed before load opens the file.
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  File file;
  TypesDll::ItemClassification::Database::LoadReport report;
  const bool loaded = file.load(TypesDll::nativeToPathText(input), report);
  // Two invariants are checked. Load succeeds exactly when at least one rule was read, and the
  // report is complete exactly when it has no message; for example, a true result with no rules
  // aborts.
  if (loaded != !file.rules.empty() || report.complete() != report.message.empty()) std::abort();
  // With no rules there is nothing to round-trip, and NUL texts would not survive a save.
  if (file.rules.empty() || holdsZero(file)) return 0;

  const std::filesystem::path first = folder() / "first.xml";
  const std::filesystem::path second = folder() / "second.xml";
  if (!file.save(TypesDll::nativeToPathText(first))) std::abort();
  File again;
  // report is reused; the reload must succeed and report itself complete.
  if (!again.load(TypesDll::nativeToPathText(first), report) || !report.complete()) std::abort();
  if (!sameModel(file, again)) std::abort();
  if (!again.save(TypesDll::nativeToPathText(second))) std::abort();
  // The first save may differ from the input, but saving what it loads must give identical bytes.
  if (readAll(first) != readAll(second)) std::abort();

  // A copy must equal the original model as well.
  const File copy = again;
  if (!sameModel(copy, file)) std::abort();
  return 0;
}
