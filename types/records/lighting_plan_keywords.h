#ifndef TYPES_RECORDS_LIGHTING_PLAN_KEYWORDS_H
#define TYPES_RECORDS_LIGHTING_PLAN_KEYWORDS_H

// The keyword table of lighting-plan records. The host fills it with Init.

#include "types/export.h"
#include "types/storage/keywords.h"

namespace TypesDll::LightingPlan {

class TYPESDLL_API Keywords : public ToolsDll::AML::KeywordsA {
public:
  // 15 keywords, "E" (0) to "LETS" (14).
  void Init() const override;

  // The process-wide table, filled on first use.
  static const Keywords& instance();
};

}  // namespace TypesDll::LightingPlan

#endif
