#ifndef TYPES_TYPESDLL_H
#define TYPES_TYPESDLL_H

// The whole public interface of TypesDll in one include.

#include "types/export.h"

// Library frame and text foundations
#include "types/core/awstring.h"
#include "types/core/context.h"
#include "types/core/convert.h"
#include "types/core/developer_string.h"
#include "types/core/geometry.h"
#include "types/core/host_hooks.h"
#include "types/core/message_text.h"
#include "types/core/sort.h"
#include "types/core/string_edit.h"
#include "types/core/string_format.h"
#include "types/core/string_query.h"
#include "types/core/utf16le.h"

// Properties, units and formulas
#include "types/property/formula.h"
#include "types/property/formula_evaluator.h"
#include "types/property/formula_exception.h"
#include "types/property/formula_expression.h"
#include "types/property/formula_token.h"
#include "types/property/unit.h"
#include "types/property/unit_tables.h"

#endif
