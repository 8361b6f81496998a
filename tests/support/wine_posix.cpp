// Telling Wine from Windows: on POSIX the tests run natively.
#include "support/wine.h"

namespace typesdll_test {

bool runningUnderWine() { return false; }

}  // namespace typesdll_test
