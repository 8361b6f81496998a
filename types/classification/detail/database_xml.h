#ifndef TYPES_CLASSIFICATION_DETAIL_DATABASE_XML_H
#define TYPES_CLASSIFICATION_DETAIL_DATABASE_XML_H

// The XML form of a classification database, read and written through the property tree.

#include <string>

#include "types/classification/database_file.h"

namespace TypesDll::ItemClassification::detail {

// Reads the XML text into `file` (emptied first). Appends each group in order until the first
// error, which `report` describes; never throws.
void readDatabase(std::string&& text, Database::File& file, Database::LoadReport& report);

// The XML text of the file; false (text undefined) when its item tree nests deeper than the
// reader accepts or the text cannot be made.
bool writeDatabase(const Database::File& file, std::string& text);

}  // namespace TypesDll::ItemClassification::detail

#endif
