// Classification database files: loading, saving through a replaced temporary file, and lookups
// by code.
#include "types/classification/database_file.h"

#include <stdexcept>

#include "types/classification/detail/database_xml.h"
#include "types/classification/detail/item_search.h"
#include "types/files/detail/path_reading.h"
#include "types/files/path.h"
#include "types/platform/whole_file.h"

namespace TypesDll::ItemClassification::Database {

DataEntry& Rule::findEntry(const std::string& code) { return data.root.findEntry(code, false); }

void File::clear() {
  name.clear();
  rules.clear();
}

bool File::empty() const { return rules.empty(); }

bool File::load(const std::string& path) {
  LoadReport report;
  return load(path, report);
}

bool File::load(const std::string& path, LoadReport& report) {
  clear();
  std::string text;
  if (!TypesDll::File::load_file(path, text)) {
    report = LoadReport();
    report.stop = LoadReport::Stop::CannotRead;
    report.message = "the file cannot be read";
    return false;
  }
  detail::readDatabase(std::move(text), *this, report);
  return !rules.empty();
}

bool File::save(const std::string& path) const {
  std::string text;
  if (!detail::writeDatabase(*this, text)) return false;
  const std::filesystem::path target = files_detail::nativeOf(path);
  if (target.empty()) return false;
  return platform::saveFileWhole(target, true, [&](int handle) {
    return platform::writeWhole(handle, text.data(), text.size());
  });
}

DataEntry& File::findEntry(const std::string& code, Rule*& rule) {
  for (Rule& candidate : rules) {
    if (DataEntry* entry = detail::searchItems(candidate.data.root, code, false)) {
      rule = &candidate;
      return *entry;
    }
  }
  throw std::runtime_error("not found");
}

}  // namespace TypesDll::ItemClassification::Database
