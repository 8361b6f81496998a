#ifndef TYPES_CLASSIFICATION_CLASSIFICATION_LIST_H
#define TYPES_CLASSIFICATION_CLASSIFICATION_LIST_H

// The process-wide list of classification databases: every ".xml" file of the program folders
// CommonClassifications and then UserClassifications, loaded once with its translation for the
// program's language, and lookups from an item code to its full reference.

#include <string>
#include <vector>

#include "types/classification/classification_reference.h"
#include "types/classification/database_file.h"
#include "types/export.h"

namespace TypesDll::ItemClassification {

// The list, loaded on first use. Files that cannot be loaded are left out; nothing throws. The
// contents are not locked: read them only while no one calls clearAllClassificationDatabases.
TYPESDLL_API std::vector<Database::File>& getClassifications();
// Drops the list; the next use loads it again. References into it must not be used afterwards.
TYPESDLL_API void clearAllClassificationDatabases();

// Searches the databases in list order for an item with exactly this code. On success `out`
// becomes the rule's reference with the item's code and description as code and name; false,
// leaving `out` alone, when no database holds the code. Safe while another thread clears the
// list: a lookup keeps the list it searches alive.
TYPESDLL_API bool getRelClassificationReferenceByCode(const std::string& code,
                                                      ClassificationReference& out);
// The same, also giving the rule's relAssociatesClassificationName.
TYPESDLL_API bool getRelClassificationReferenceByCode(const std::string& code,
                                                      RelClassificationReference& out);

}  // namespace TypesDll::ItemClassification

#endif
