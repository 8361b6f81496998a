#ifndef TYPES_STORAGE_CLASSIFICATION_KEYWORDS_H
#define TYPES_STORAGE_CLASSIFICATION_KEYWORDS_H

// The keyword table of classification-reference records.

#include "types/export.h"
#include "types/storage/keywords.h"

namespace TypesDll::ItemClassification {

class TYPESDLL_API Keywords : public ToolsDll::AML::KeywordsA {
public:
  // "cr", "L", "R", "N", "S", "E", "y", "m", "d", "CN" with indices 0 to 9.
  void Init() const override;

  // The process-wide table, filled on first use.
  static const Keywords& instance();
};

}  // namespace TypesDll::ItemClassification

#endif
