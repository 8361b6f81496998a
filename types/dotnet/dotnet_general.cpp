/*
 * Forwards each online-service call to one method of the .NET services object and turns its result
 * into a true/false answer plus out-parameters. Most calls go through textService, which builds on
 * callServices: the object is created, the method is called with arguments converted to BSTRs, and
 * the returned BSTR is copied into the caller's string only after check accepts the call's result.
 * bSDD_API_GetDictionary checks the result itself so that it can log the system's text.
 * detectDotnetCore reads the registry and calls no component.
 */
#include "types/dotnet/dotnet_general.h"

#include <string_view>

#include "types/dotnet/detail/build_tag.h"
#include "types/dotnet/detail/com_call.h"
#include "types/dotnet/detail/dotnet_interfaces.h"
#include "types/files/registry_enumerator.h"
#include "types/files/registry_names.h"

namespace TypesDll::DotNetGeneral {

using namespace detail::dotnet;

namespace {

// Hands the log text and the lambda to callObject and returns its answer; the lambda returns true
// only after every step in it has succeeded.
template <class Call>
bool callServices(const char* comErrorText, Call&& call) noexcept {
  return callObject<Services>(kServicesClassId, kServicesInterfaceId, comErrorText, false, call);
}

// A service whose answer is a text: `call` passes its out-parameter to the method.
template <class Text, class Call>
bool textService(const char* comErrorText, Text& answer, Call&& call) noexcept {
  // Text is std::wstring or std::string, whichever the caller passes; copyTo is reached only after
  // check returns, so a failed call leaves `answer` as it was.
  return callServices(comErrorText, [&](Services& services) {
    BString result;
    check(call(services, result.out()));
    result.copyTo(answer);
    return true;
  });
}

}  // namespace

bool DeepLTranslate(const std::wstring& text, const std::string& language, bool formal,
                    const std::string& key, std::wstring& translated) {
  return textService("A _com_error exception caught in TypesDll::DotNetGeneral::DeepLTranslat()",
                     translated, [&](Services& services, BSTR* out) {
                       // The BString temporaries live until the end of the full expression, so the
                       // pointers from get() stay valid for the whole method call; `formal` is
                       // passed as a VARIANT_BOOL through variantBool.
                       return services.DeepLTranslate(BString(text).get(), BString(language).get(),
                                                      variantBool(formal), BString(key).get(), out);
                     });
}

bool VectorizerAI_API_StartVectorize(const std::wstring& image, const std::string& apiId,
                                     const std::string& apiSecret, std::string& job) {
  return textService(
      "A _com_error exception caught in "
      "TypesDll::DotNetGeneral::VectorizerAI_API_StartVectorize()",
      job, [&](Services& services, BSTR* out) {
        return services.VectorizerAI_API_StartVectorize(BString(image).get(), BString(apiId).get(),
                                                        BString(apiSecret).get(), out);
      });
}

bool VectorizerAI_API_IsVectorizeFinished(const std::string& job, bool& finished,
                                          std::wstring& result) {
  return callServices(
      "A _com_error exception caught in "
      "TypesDll::DotNetGeneral::VectorizerAI_API_IsVectorizeFinished()",
      [&](Services& services) {
        // Starting at kFalse means an answer the method does not set reads as not finished.
        VariantBool done = kFalse;
        BString answer;
        check(
            services.VectorizerAI_API_IsVectorizeFinished(BString(job).get(), &done, answer.out()));
        // Any nonzero VARIANT_BOOL counts as finished, not only the value for true.
        finished = done != kFalse;
        // Both out-parameters are written only after check has accepted the call, so on failure
        // neither changes.
        result = answer.wide();
        return true;
      });
}

bool VectorizerAI_API_StopVectorize() {
  return callServices(
      "A _com_error exception caught in "
      "TypesDll::DotNetGeneral::VectorizerAI_API_StopVectorize()",
      [&](Services& services) {
        // No answer text here: the result is just whether check accepts the method's result.
        check(services.VectorizerAI_API_StopVectorize());
        return true;
      });
}

bool bSDD_API_GetDictionary(const std::string& dictionaryUri, std::string& answer) {
  try {
    const ComPtr<Services> services =
        createObject<Services>(kServicesClassId, kServicesInterfaceId);
    // A missing object gives false without a log line.
    if (!services) return false;
    BString result;
    const HRESULT code =
        services->bSDD_API_GetDictionary(BString(dictionaryUri).get(), result.out());
    // The result is checked by hand instead of through check so that the log line can carry
    // _com_error's message for this code.
    if (platform::com::failed(code)) {
      const std::string text =
          "TypesDll::DotNetGeneral::bSDD_API_GetDictionary(): bSDD_API_GetDictionary call "
          "failed: " +
          _com_error(code).ErrorMessage();
      LogError(text.c_str());
      return false;
    }
    // Written only on success, as UTF-8.
    answer = result.utf8();
    return true;
  } catch (const _com_error&) {
    LogError("A _com_error exception caught in TypesDll::DotNetGeneral::bSDD_API_GetDictionary()");
  } catch (...) {
    LogError("An exception caught in TypesDll::DotNetGeneral::bSDD_API_GetDictionary()");
  }
  return false;
}

bool bSDD_API_GetDictionaryProperties(const std::string& dictionaryUri,
                                      const std::string& languageCode, std::string& answer) {
  return textService(
      "A _com_error exception caught in "
      "TypesDll::DotNetGeneral::bSDD_API_GetDictionaryProperties()",
      answer, [&](Services& services, BSTR* out) {
        return services.bSDD_API_GetDictionaryProperties(BString(dictionaryUri).get(),
                                                         BString(languageCode).get(), out);
      });
}

bool bSDD_API_GetDictionaryClasses(const std::string& dictionaryUri, bool useNestedClasses,
                                   std::string& answer) {
  return textService(
      "A _com_error exception caught in "
      "TypesDll::DotNetGeneral::bSDD_API_GetDictionaryClasses()",
      answer, [&](Services& services, BSTR* out) {
        // useNestedClasses travels as a VARIANT_BOOL, like includeChildren in bSDD_API_GetClass.
        return services.bSDD_API_GetDictionaryClasses(BString(dictionaryUri).get(),
                                                      variantBool(useNestedClasses), out);
      });
}

bool bSDD_API_GetClass(const std::string& classUri, bool includeChildren,
                       const std::string& languageCode, std::string& answer) {
  return textService(
      "A _com_error exception caught in TypesDll::DotNetGeneral::bSDD_API_GetClass()", answer,
      [&](Services& services, BSTR* out) {
        return services.bSDD_API_GetClass(BString(classUri).get(), variantBool(includeChildren),
                                          BString(languageCode).get(), out);
      });
}

bool bSDD_API_GetClassProperties(const std::string& classUri, const std::string& propertySet,
                                 std::string& answer) {
  return textService(
      "A _com_error exception caught in TypesDll::DotNetGeneral::bSDD_API_GetClassProperties()",
      answer, [&](Services& services, BSTR* out) {
        return services.bSDD_API_GetClassProperties(BString(classUri).get(),
                                                    BString(propertySet).get(), out);
      });
}

bool bSDD_API_GetProperty(const std::string& propertyUri, const std::string& languageCode,
                          std::string& answer) {
  return textService(
      "A _com_error exception caught in TypesDll::DotNetGeneral::bSDD_API_GetProperty()", answer,
      [&](Services& services, BSTR* out) {
        return services.bSDD_API_GetProperty(BString(propertyUri).get(),
                                             BString(languageCode).get(), out);
      });
}

bool bSDD_API_GetPropertyValue(const std::string& propertyValueUri, std::string& answer) {
  return textService(
      "A _com_error exception caught in TypesDll::DotNetGeneral::bSDD_API_GetPropertyValue()",
      answer, [&](Services& services, BSTR* out) {
        return services.bSDD_API_GetPropertyValue(BString(propertyValueUri).get(), out);
      });
}

bool bSDD_API_SearchText(const std::wstring& text, const std::string& dictionaryUri,
                         const std::string& classTypes, std::string& answer) {
  return textService(
      "A _com_error exception caught in TypesDll::DotNetGeneral::bSDD_API_SearchText()", answer,
      [&](Services& services, BSTR* out) {
        return services.bSDD_API_SearchText(BString(text).get(), BString(dictionaryUri).get(),
                                            BString(classTypes).get(), out);
      });
}

bool SelfTestVRDOTNETDialogsDll(std::string& message) {
  // The format's {0} and {1} take the component's and the library's build tag; compareBuildTag
  // logs the text on a mismatch and stores it in `message`.
  return compareBuildTag(
      "Missmatch VRDOTNETDialogsDll: {0} vs {1}!",
      "A _com_error exception caught in TypesDll::DotNetGeneral::SelfTestVRDOTNETDialogsDll() ",
      &message);
}

bool detectDotnetCore(const std::string& version, int n, Type type) {
  // Any nonzero type picks the desktop runtime's key, so a value such as 2 behaves like
  // WindowsDesktopApp.
  const std::string key =
      std::string("SOFTWARE\\WOW6432Node\\dotnet\\Setup\\InstalledVersions\\x64\\sharedfx\\") +
      (type != 0 ? "Microsoft.WindowsDesktop.App" : "Microsoft.NETCore.App");
  bool found = false;
  // The callback runs once for each value name under the key, and `found` stays true once any name
  // matches. This is a prefix test, not a version comparison: version "8.0" matches the names
  // "8.0.1" and "8.0.10", and version "6" matches "6.0.5".
  Registry::Enumerate(
      HKEY_LOCAL_MACHINE, key.c_str(), Registry::Enumerator::Values, Registry::getRegSamModifier(),
      [&](const char* name) { found = found || std::string_view(name).starts_with(version); });
  // The registry result counts only while n is below 1: with "8.0.1" registered and version "8.0",
  // n = 0 gives true, but n = 1 gives false whatever is installed.
  return found && n < 1;
}

}  // namespace TypesDll::DotNetGeneral
