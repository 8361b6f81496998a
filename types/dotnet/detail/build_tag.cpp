/*
 * Runs the version query inside callObject. A COM failure is logged and gives false, and an object
 * without the interface also gives false, but silently.
 */
#include "types/dotnet/detail/build_tag.h"

#include "types/core/string_format.h"
#include "types/dotnet/detail/com_call.h"
#include "types/dotnet/detail/dotnet_interfaces.h"

namespace TypesDll::detail::dotnet {

bool compareBuildTag(const char* mismatchPattern, const char* comErrorText, std::string* message) {
  return callObject<Version>(
      kVersionClassId, kVersionInterfaceId, comErrorText, false, [&](Version& version) {
        BString tag;
        check(version.GetVersion(tag.out()));
        const std::string componentTag = tag.utf8();
        // The comparison is exact on the UTF-8 text, and only a mismatch is logged.
        if (componentTag == kBuildTag) return true;
        const std::string text =
            String::format(mismatchPattern, componentTag, std::string(kBuildTag));
        LogError(text.c_str());
        // On a match or a COM failure, message is left untouched.
        if (message != nullptr) *message = text;
        return false;
      });
}

}  // namespace TypesDll::detail::dotnet
