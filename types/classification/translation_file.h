#ifndef TYPES_CLASSIFICATION_TRANSLATION_FILE_H
#define TYPES_CLASSIFICATION_TRANSLATION_FILE_H

// Translations of a database's item descriptions for the program's language: a text file beside
// the database (X.xml has X.<language>) with one "code<TAB>description" pair per line.

#include <map>
#include <string>

#include "types/classification/database_file.h"
#include "types/export.h"

namespace TypesDll::ItemClassification::Database {

// The translation file of a database: its path without the extension, ".", the language.
TYPESDLL_API std::string translationPath(const std::string& databasePath,
                                         const std::string& language);
// The pairs of a translation file's bytes. A line ends at a line feed (a carriage return just
// before it is dropped); the text before the line's first tab is the code, the rest of the line
// the description. Lines without a tab are skipped; the first pair of a code wins.
TYPESDLL_API std::map<std::string, std::string> readTranslations(const std::string& text);
// Gives every item of every rule whose code has a pair that pair's description.
TYPESDLL_API void applyTranslations(File& file, const std::map<std::string, std::string>& pairs);
// Reads the database's translation file for the language, when there is one, and applies it.
TYPESDLL_API void applyTranslationFile(File& file, const std::string& databasePath,
                                       const std::string& language);

}  // namespace TypesDll::ItemClassification::Database

#endif
