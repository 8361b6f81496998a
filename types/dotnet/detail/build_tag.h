#ifndef TYPES_DOTNET_DETAIL_BUILD_TAG_H
#define TYPES_DOTNET_DETAIL_BUILD_TAG_H

// The comparison of a component's build tag with the library's, shared by the self tests.

#include <string>

namespace TypesDll::detail::dotnet {

// The tag the components of this build must report.
constexpr const char* kBuildTag = "SE2025";

// Asks the dialogs component's version object for its tag. On a mismatch formats `mismatchPattern`
// with the component's tag as {0} and the library's as {1}, logs it, stores it in `message` (when
// not null) and answers false. A _com_error is logged as `comErrorText`.
bool compareBuildTag(const char* mismatchPattern, const char* comErrorText, std::string* message);

}  // namespace TypesDll::detail::dotnet

#endif
