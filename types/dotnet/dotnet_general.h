#ifndef TYPES_DOTNET_DOTNET_GENERAL_H
#define TYPES_DOTNET_DOTNET_GENERAL_H

// The application's online services (translation, vectorising of images, the bSDD data
// dictionary), reached through the services object of its .NET components, and checks of the
// installed components and .NET runtimes.
//
// Every call creates the component's object, calls one method and releases the object. A failed
// COM call is written to the error log ("A _com_error exception caught in ...") and, like any
// other failure, gives the failure result: false, with the out-parameters left as they were.
// 8-bit arguments are UTF-8 or ANSI; 8-bit results are UTF-8.

#include <string>

#include "types/export.h"

namespace TypesDll::DotNetGeneral {

// Which shared .NET runtime detectDotnetCore looks for: any value other than 0 asks for the
// desktop runtime.
enum Type : int { NETCoreApp = 0, WindowsDesktopApp = 1 };

TYPESDLL_API bool DeepLTranslate(const std::wstring& text, const std::string& language, bool formal,
                                 const std::string& key, std::wstring& translated);

// Starts vectorising an image; `job` receives the job's identifier.
TYPESDLL_API bool VectorizerAI_API_StartVectorize(const std::wstring& image,
                                                  const std::string& apiId,
                                                  const std::string& apiSecret, std::string& job);
TYPESDLL_API bool VectorizerAI_API_IsVectorizeFinished(const std::string& job, bool& finished,
                                                       std::wstring& result);
TYPESDLL_API bool VectorizerAI_API_StopVectorize();

// The bSDD calls hand the service's answer text to their last argument. GetDictionary also logs
// the system's text of a failed call.
TYPESDLL_API bool bSDD_API_GetDictionary(const std::string& dictionaryUri, std::string& answer);
TYPESDLL_API bool bSDD_API_GetDictionaryProperties(const std::string& dictionaryUri,
                                                   const std::string& languageCode,
                                                   std::string& answer);
TYPESDLL_API bool bSDD_API_GetDictionaryClasses(const std::string& dictionaryUri,
                                                bool useNestedClasses, std::string& answer);
TYPESDLL_API bool bSDD_API_GetClass(const std::string& classUri, bool includeChildren,
                                    const std::string& languageCode, std::string& answer);
TYPESDLL_API bool bSDD_API_GetClassProperties(const std::string& classUri,
                                              const std::string& propertySet, std::string& answer);
TYPESDLL_API bool bSDD_API_GetProperty(const std::string& propertyUri,
                                       const std::string& languageCode, std::string& answer);
TYPESDLL_API bool bSDD_API_GetPropertyValue(const std::string& propertyValueUri,
                                            std::string& answer);
TYPESDLL_API bool bSDD_API_SearchText(const std::wstring& text, const std::string& dictionaryUri,
                                      const std::string& classTypes, std::string& answer);

// Compares the dialogs component's build tag with the library's ("SE2025"). On a mismatch the
// text "Missmatch VRDOTNETDialogsDll: <component's> vs <library's>!" is logged, stored in
// `message`, and the answer is false.
TYPESDLL_API bool SelfTestVRDOTNETDialogsDll(std::string& message);

// Whether a shared .NET runtime whose version starts with `version` is registered (the value
// names under HKEY_LOCAL_MACHINE's dotnet setup key of that runtime) while `n` is below 1.
TYPESDLL_API bool detectDotnetCore(const std::string& version, int n, Type type);

}  // namespace TypesDll::DotNetGeneral

#endif
