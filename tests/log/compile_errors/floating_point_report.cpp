// Must not compile: a structured report takes no floating-point value. The build of this file is
// expected to fail with the message of the rejecting overload.
#include "types/log/error_log.h"

void report() { LogErrorForMorvik(TypesDll::Log::eTheme(2), TypesDll::Log::LocationID("D"), 0, 1.5); }
