// Translation files of classification databases.
#include "types/classification/translation_file.h"

#include <string_view>

#include "types/files/path.h"

namespace TypesDll::ItemClassification::Database {

std::string translationPath(const std::string& databasePath, const std::string& language) {
  std::string path = databasePath;
  // The extension is cut before the language is appended, so "X.xml" with language "de" gives
  // "X.de".
  TypesDll::File::cut_extension(path);
  return path + "." + language;
}

std::map<std::string, std::string> readTranslations(const std::string& text) {
  std::map<std::string, std::string> pairs;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool lineFeed = end != std::string::npos;
    if (!lineFeed) end = text.size();
    // The view points into `text`; the map below receives copies, so nothing outlives the input.
    std::string_view line(text.data() + start, end - start);
    // Only lines ended by a line feed lose a carriage return, so a last line without one keeps its
    // '\r' in the description: "A1\tWall\r\n" gives ("A1", "Wall").
    if (lineFeed && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t tab = line.find('\t');
    if (tab != std::string_view::npos) {
      // emplace never replaces an existing key, so the first pair of a code wins; further tabs
      // stay in the description.
      pairs.emplace(std::string(line.substr(0, tab)), std::string(line.substr(tab + 1)));
    }
    // Without a line feed `end` equals the size, so the loop ends; a text ending in "\n" yields no
    // extra empty line.
    start = end + 1;
  }
  return pairs;
}

void applyTranslations(File& file, const std::map<std::string, std::string>& pairs) {
  if (pairs.empty()) return;
  for (Rule& rule : file.rules) {
    // Each rule's root is never looked up itself; forEach runs from each of its children.
    for (DataEntry& item : rule.data.root.children) {
      item.forEach([&pairs](DataEntry& entry) {
        const auto found = pairs.find(entry.code);
        if (found != pairs.end()) entry.description = found->second;
      });
    }
  }
}

void applyTranslationFile(File& file, const std::string& databasePath,
                          const std::string& language) {
  std::string text;
  // A missing or unreadable translation file leaves the descriptions untouched.
  if (!TypesDll::File::load_file(translationPath(databasePath, language), text)) return;
  applyTranslations(file, readTranslations(text));
}

}  // namespace TypesDll::ItemClassification::Database
