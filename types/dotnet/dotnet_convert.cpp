/*
 * Asks the dialogs object, without the resource wait, to convert wide text, and returns its answer
 * as UTF-8. A COM failure or a missing interface gives an empty string. The reverse direction
 * returns empty text without calling the component.
 */
#include "types/dotnet/dotnet_convert.h"

#include "types/dotnet/detail/com_call.h"
#include "types/dotnet/detail/dotnet_interfaces.h"

namespace TypesDll::DotNetConvert {

using namespace detail::dotnet;

std::string UnicodeToMBCS(const std::wstring& text) {
  return callObject<Dialogs>(
      kDialogsClassId, kDialogsInterfaceId,
      "A _com_error exception caught in TypesDll::DotNetConvert::UnicodeToMBCS()", std::string(),
      [&](Dialogs& dialogs) {
        BString converted;
        // The temporary BString lives until the end of the full expression, so its BSTR stays
        // valid for the whole call.
        check(dialogs.UnicodeToMBCS(BString(text).get(), converted.out()));
        return converted.utf8();
      });
}

std::wstring MBCSToUnicode(const std::string&) { return {}; }

}  // namespace TypesDll::DotNetConvert
