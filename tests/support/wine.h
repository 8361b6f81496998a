#ifndef TESTS_SUPPORT_WINE_H
#define TESTS_SUPPORT_WINE_H

// Whether the Windows build's tests run under Wine rather than on Windows itself. A few answers of
// Wine's registry differ from Windows' own (the order of enumerated names), and the tests that see
// them say so; elsewhere this is false.

namespace typesdll_test {

bool runningUnderWine();

}  // namespace typesdll_test

#endif
