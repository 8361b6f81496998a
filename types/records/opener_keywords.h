#ifndef TYPES_RECORDS_OPENER_KEYWORDS_H
#define TYPES_RECORDS_OPENER_KEYWORDS_H

// The keyword table of opener records. The host fills it with Init.

#include "types/export.h"
#include "types/storage/keywords.h"

namespace TypesDll::Openers {

class TYPESDLL_API Keywords : public ToolsDll::AML::KeywordsA {
public:
  // 10 keywords, "RAS" (0) to "WCA" (9).
  void Init() const override;

  // The process-wide table, filled on first use.
  static const Keywords& instance();
};

}  // namespace TypesDll::Openers

#endif
