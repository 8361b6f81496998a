// Classification database files: loading, saving through a replaced temporary file, and lookups
// by code.
#include "types/classification/database_file.h"

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "types/classification/detail/database_xml.h"
#include "types/classification/detail/item_search.h"
#include "types/core/guid.h"
#include "types/files/detail/path_reading.h"
#include "types/files/path.h"
#include "types/platform/file_system.h"

namespace TypesDll::ItemClassification::Database {
namespace {

// A name beside the file that is not taken yet and does not end in ".xml", so a file left
// behind by a crash is never listed as a database.
std::string temporaryName(const std::string& path) {
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, ".~%08x.tmp",
                static_cast<unsigned>(ORBGUID::generate().Data1));
  return path + suffix;
}

// Writes the bytes into a new file. EEXIST when the name is taken; the file is gone again when
// it could not be written whole.
int writeNewFile(const std::filesystem::path& native, const std::string& bytes) {
  std::FILE* stream = nullptr;
  if (const int error = platform::createNewStream(native, stream)) return error;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
  written = platform::flushToDisk(stream) && written;
  written = std::fclose(stream) == 0 && written;
  if (written) return 0;
  platform::deleteFile(native);
  return EIO;
}

}  // namespace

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
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::filesystem::path temporary = files_detail::nativeOf(temporaryName(path));
    const int error = writeNewFile(temporary, text);
    if (error == EEXIST) continue;
    if (error != 0) return false;
    if (platform::replaceFile(temporary, target)) return true;
    platform::deleteFile(temporary);
    return false;
  }
  return false;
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
