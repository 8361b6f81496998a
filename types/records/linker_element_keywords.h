#ifndef TYPES_RECORDS_LINKER_ELEMENT_KEYWORDS_H
#define TYPES_RECORDS_LINKER_ELEMENT_KEYWORDS_H

// The keyword table of linker element records, the elements of AML element lists. The host fills
// it with Init.

#include "types/export.h"
#include "types/storage/keywords.h"

namespace LinkerElement {

class TYPESDLL_API Keywords : public ToolsDll::AML::KeywordsA {
public:
  // 93 keywords, "cel" (0) to "SMOD" (92).
  void Init() const override;

  // The process-wide table, filled on first use.
  static const Keywords& instance();
};

}  // namespace LinkerElement

#endif
