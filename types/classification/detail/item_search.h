#ifndef TYPES_CLASSIFICATION_DETAIL_ITEM_SEARCH_H
#define TYPES_CLASSIFICATION_DETAIL_ITEM_SEARCH_H

// The search behind DataEntry::findEntry without its exception, for lookups that expect misses.

#include <string>

#include "types/classification/data_entry.h"

namespace TypesDll::ItemClassification::detail {

// The item findEntry answers, or null where it throws.
Database::DataEntry* searchItems(Database::DataEntry& start, const std::string& code, bool partial);

}  // namespace TypesDll::ItemClassification::detail

#endif
