#ifndef TYPES_RECORDS_IPC_KEYWORDS_H
#define TYPES_RECORDS_IPC_KEYWORDS_H

// The keyword table of the commands that the application and its client processes exchange. The
// host fills it with Init.

#include "types/export.h"
#include "types/storage/keywords.h"

namespace TypesDll::Ipc {

class TYPESDLL_API Keywords : public ToolsDll::AML::KeywordsA {
public:
  // 9 keywords, "I" (0) to "RP" (8).
  void Init() const override;

  // The process-wide table, filled on first use.
  static const Keywords& instance();
};

}  // namespace TypesDll::Ipc

#endif
