#ifndef TYPES_MEP_KEYWORDS_H
#define TYPES_MEP_KEYWORDS_H

// The keyword table of stored MEP connector records. The library never reads these records
// itself; the host's record reader and writer use the table.

#include "types/export.h"
#include "types/storage/keywords.h"

namespace TypesDll::MEP {

class TYPESDLL_API Keywords : public ToolsDll::AML::KeywordsA {
public:
  // 138 keywords, "T" (0) to "LMP" (137).
  void Init() const override;

  // The process-wide table, filled on first use.
  static const Keywords& instance();
};

}  // namespace TypesDll::MEP

#endif
