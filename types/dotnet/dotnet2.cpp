/*
 * Delegates to compareBuildTag with this component's texts and no message out-parameter, so the
 * mismatch text reaches only the log.
 */
#include "types/dotnet/dotnet2.h"

#include "types/dotnet/detail/build_tag.h"

namespace TypesDll::DotNet2 {

bool SelfTest() {
  return detail::dotnet::compareBuildTag(
      "Missmatch RODORUve2Doz: {0} vs {1}!",
      "A _com_error exception caught in TypesDll::DotNet2::SelfTest()", nullptr);
}

}  // namespace TypesDll::DotNet2
