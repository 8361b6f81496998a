/*
 * Builds the table of component wrappers that the bridge tests walk through. Each WrapperCall
 * pairs a call name with a lambda that calls one wrapper afresh and renders its result. The entry
 * also holds the text the echoing test component gives in normal mode, the text left when the call
 * fails, and the message a _com_error writes. Out-parameters start as "unchanged" or false, so a
 * failure rendering proves they were not written. allCalls joins generalCalls (DotNetGeneral,
 * DotNet2, DotNetConvert) and dialogCalls (DotNetDialogs) into one list, and tests compare run()
 * against answer or failure.
 */
#ifndef TESTS_DOTNET_WRAPPER_CALLS_H
#define TESTS_DOTNET_WRAPPER_CALLS_H

// Every wrapper that calls a component, with arguments whose order shows in the test component's
// answer, the answer expected, the failure result and the message a _com_error leaves in the log.
// Results are rendered as text: flags "true"/"false", wide text as UTF-8, out-parameters after
// the result.

#include <functional>
#include <string>
#include <vector>

#include "types/core/convert.h"
#include "types/dotnet/dotnet2.h"
#include "types/dotnet/dotnet_convert.h"
#include "types/dotnet/dotnet_dialogs.h"
#include "types/dotnet/dotnet_general.h"

namespace typesdll_test {

struct WrapperCall {
  // Tests pick entries by this text, for example "bSDD_API_GetDictionary" and
  // "InitResourcesForWPFLibrary", so it must stay equal to the wrapper's name.
  std::string name;
  // Calls the wrapper each time it runs, so a test can run the same entry under different
  // component modes.
  std::function<std::string()> run;
  std::string answer;
  // The rendering expected when the component fails: the wrapper's failure value followed by the
  // out-parameters untouched.
  std::string failure;
  // The message part of the log line, after newLogMessages strips the process, thread and time
  // head.
  std::string comErrorMessage;
};

inline std::string rendered(bool ok) { return ok ? "true" : "false"; }
// For example, rendered(true, "x") gives "true x", with the flag first and the out-parameter after
// one blank.
inline std::string rendered(bool ok, const std::string& out) { return rendered(ok) + " " + out; }
inline std::string rendered(bool ok, const std::wstring& out) {
  return rendered(ok, TypesDll::Convert::UTF16ToUTF8(out));
}
inline std::string rendered(const std::wstring& text) {
  return TypesDll::Convert::UTF16ToUTF8(text);
}

// For example, "DotNetDialogs::GanttDialog" gives "A _com_error exception caught in
// TypesDll::DotNetDialogs::GanttDialog()".
inline std::string caughtIn(const std::string& operation) {
  return "A _com_error exception caught in TypesDll::" + operation + "()";
}

// A 64-bit window handle.
constexpr long long kWindow = 0x123456789ALL;

inline std::vector<WrapperCall> generalCalls() {
  using namespace TypesDll::DotNetGeneral;
  // Wide text beyond the 16-bit range, UTF-8 and ANSI ("\xE9t\xE9" is "été") 8-bit text.
  return {
      {"DeepLTranslate",
       [] {
         // Keeps its text when the call fails, which yields "false unchanged".
         std::wstring out = L"unchanged";
         // The string literal is split so that "ais" is not read as further hex digits of \xA7.
         // The answer shows the UTF-8 text arriving as "Français", and the emoji surviving as a
         // UTF-16 surrogate pair.
         const bool ok = DeepLTranslate(L"Grüße \U0001F600",
                                        "Fran\xC3\xA7"
                                        "ais",
                                        true, "k1", out);
         // The component renders the flag true as 1, as the expected "|1|" shows.
         return rendered(ok, out);
       },
       "true DeepLTranslate(Grüße \U0001F600|Français|1|k1)", "false unchanged",
       caughtIn("DotNetGeneral::DeepLTranslat")},
      {"VectorizerAI_API_StartVectorize",
       [] {
         std::string out = "unchanged";
         // In normal mode, the job text the component builds from the three arguments lands in
         // out.
         const bool ok = VectorizerAI_API_StartVectorize(L"C:\\in.png", "id", "secret", out);
         return rendered(ok, out);
       },
       "true job(C:\\in.png|id|secret)", "false unchanged",
       caughtIn("DotNetGeneral::VectorizerAI_API_StartVectorize")},
      {"VectorizerAI_API_IsVectorizeFinished",
       [] {
         bool finished = false;
         std::wstring out = L"unchanged";
         // "done-7" is answered with finished true. On failure finished stays false, its starting
         // value.
         const bool ok = VectorizerAI_API_IsVectorizeFinished("done-7", finished, out);
         return rendered(ok, out) + " " + rendered(finished);
       },
       "true IsVectorizeFinished(done-7) true", "false unchanged false",
       caughtIn("DotNetGeneral::VectorizerAI_API_IsVectorizeFinished")},
      {"VectorizerAI_API_StopVectorize", [] { return rendered(VectorizerAI_API_StopVectorize()); },
       "true", "false", caughtIn("DotNetGeneral::VectorizerAI_API_StopVectorize")},
      {"bSDD_API_GetDictionary",
       [] {
         std::string out = "unchanged";
         const bool ok = bSDD_API_GetDictionary("https://d/1", out);
         return rendered(ok, out);
       },
       "true GetDictionary(https://d/1)", "false unchanged",
       caughtIn("DotNetGeneral::bSDD_API_GetDictionary")},
      {"bSDD_API_GetDictionaryProperties",
       [] {
         std::string out = "unchanged";
         const bool ok = bSDD_API_GetDictionaryProperties("https://d/1", "de-DE", out);
         return rendered(ok, out);
       },
       "true GetDictionaryProperties(https://d/1|de-DE)", "false unchanged",
       caughtIn("DotNetGeneral::bSDD_API_GetDictionaryProperties")},
      {"bSDD_API_GetDictionaryClasses",
       [] {
         std::string out = "unchanged";
         // The flag false reaches the component and comes back as 0.
         const bool ok = bSDD_API_GetDictionaryClasses("https://d/1", false, out);
         return rendered(ok, out);
       },
       "true GetDictionaryClasses(https://d/1|0)", "false unchanged",
       caughtIn("DotNetGeneral::bSDD_API_GetDictionaryClasses")},
      {"bSDD_API_GetClass",
       [] {
         std::string out = "unchanged";
         const bool ok = bSDD_API_GetClass("https://c/2", true, "en", out);
         return rendered(ok, out);
       },
       "true GetClass(https://c/2|1|en)", "false unchanged",
       caughtIn("DotNetGeneral::bSDD_API_GetClass")},
      {"bSDD_API_GetClassProperties",
       [] {
         std::string out = "unchanged";
         const bool ok = bSDD_API_GetClassProperties("https://c/2", "Pset_Wall", out);
         return rendered(ok, out);
       },
       "true GetClassProperties(https://c/2|Pset_Wall)", "false unchanged",
       caughtIn("DotNetGeneral::bSDD_API_GetClassProperties")},
      {"bSDD_API_GetProperty",
       [] {
         std::string out = "unchanged";
         // The argument is ANSI bytes, while the expected answer holds "été" as UTF-8. The two
         // differ, so the rendering shows the text was converted.
         const bool ok = bSDD_API_GetProperty("https://p/3", "\xE9t\xE9", out);
         return rendered(ok, out);
       },
       "true GetProperty(https://p/3|été)", "false unchanged",
       caughtIn("DotNetGeneral::bSDD_API_GetProperty")},
      {"bSDD_API_GetPropertyValue",
       [] {
         std::string out = "unchanged";
         const bool ok = bSDD_API_GetPropertyValue("https://v/4", out);
         return rendered(ok, out);
       },
       "true GetPropertyValue(https://v/4)", "false unchanged",
       caughtIn("DotNetGeneral::bSDD_API_GetPropertyValue")},
      {"bSDD_API_SearchText",
       [] {
         std::string out = "unchanged";
         const bool ok = bSDD_API_SearchText(L"Wand", "https://d/1", "Class", out);
         return rendered(ok, out);
       },
       "true SearchText(Wand|https://d/1|Class)", "false unchanged",
       caughtIn("DotNetGeneral::bSDD_API_SearchText")},
      {"SelfTestVRDOTNETDialogsDll",
       [] {
         std::string message = "unchanged";
         // In normal mode the message stays "unchanged", so success and failure differ only in the
         // flag.
         const bool ok = SelfTestVRDOTNETDialogsDll(message);
         return rendered(ok, message);
       },
       "true unchanged", "false unchanged",
       // The only message with a blank at its end.
       caughtIn("DotNetGeneral::SelfTestVRDOTNETDialogsDll") + " "},
      {"SelfTest", [] { return rendered(TypesDll::DotNet2::SelfTest()); }, "true", "false",
       caughtIn("DotNet2::SelfTest")},
      {"UnicodeToMBCS", [] { return TypesDll::DotNetConvert::UnicodeToMBCS(L"Grüße"); },
       "UnicodeToMBCS(Grüße)", "", caughtIn("DotNetConvert::UnicodeToMBCS")},
  };
}

// The calls of DotNetDialogs that wait for the component's resources, and the two that do not.
inline std::vector<WrapperCall> dialogCalls() {
  using namespace TypesDll::DotNetDialogs;
  // kWindow is 0x123456789A = 78187493530, so the answer shows the handle passed in full 64 bits.
  // WaitDialogTillRegistrySet answers 1234 and fails with 0.
  return {
      {"CallCalculatorDlg", [] { return rendered(CallCalculatorDlg(kWindow, L"1+2")); },
       "CallCalculatorDlg(78187493530|1+2)", "", caughtIn("DotNetDialogs::CallCalculatorDlg")},
      {"GanttDialog", [] { return rendered(GanttDialog(-7, L"plan.xml", "Magyar")); },
       "GanttDialog(-7|plan.xml|Magyar)", "", caughtIn("DotNetDialogs::GanttDialog")},
      {"CollisionPanel", [] { return rendered(CollisionPanel(1, L"c", false)); },
       "CollisionPanel(1|c|0)", "", caughtIn("DotNetDialogs::CollisionPanel")},
      {"GetGanttDialogData", [] { return rendered(GetGanttDialogData(true)); },
       "GetGanttDialogData(1)", "", caughtIn("DotNetDialogs::GetGanttDialogData")},
      {"GanttDialogSetAnimationDate",
       [] { return rendered(GanttDialogSetAnimationDate("2025-01-31")); },
       "GanttDialogSetAnimationDate(2025-01-31)", "",
       caughtIn("DotNetDialogs::GanttDialogSetAnimationDate")},
      {"StopGanttDialogAnimation", [] { return rendered(StopGanttDialogAnimation()); },
       "StopGanttDialogAnimation()", "", caughtIn("DotNetDialogs::StopGanttDialogAnimation")},
      {"ColorDialog", [] { return rendered(ColorDialog(2, L"#FF0000", "Czech")); },
       "ColorDialog(2|#FF0000|8)", "", caughtIn("DotNetDialogs::ColorDialog")},
      {"Cloud_SignIn", [] { return Cloud_SignIn("QV", "user"); }, "Cloud_SignIn(QV|user)", "",
       caughtIn("DotNetDialogs::Cloud_SignIn")},
      {"Cloud_SignOut", [] { return rendered(Cloud_SignOut("user")); }, "true", "false",
       caughtIn("DotNetDialogs::Cloud_SignOut")},
      {"Cloud_isLogged", [] { return rendered(Cloud_isLogged("QV", "user")); }, "true", "false",
       caughtIn("DotNetDialogs::Cloud_isLogged")},
      {"Cloud_UploadToCloud",
       [] { return rendered(Cloud_UploadToCloud("QV", "user", L"P", L"F", L"D", true)); }, "true",
       "false", caughtIn("DotNetDialogs::Cloud_UploadToCloud")},
      {"Cloud_BrowseAndDownload",
       [] { return rendered(Cloud_BrowseAndDownload("QV", "user", L"C:\\dl")); },
       "Cloud_BrowseAndDownload(QV|user|C:\\dl)", "",
       caughtIn("DotNetDialogs::Cloud_BrowseAndDownload")},
      {"Cloud_IsUploadDialogOpened", [] { return rendered(Cloud_IsUploadDialogOpened()); }, "true",
       "false", caughtIn("DotNetDialogs::Cloud_IsUploadDialogOpened")},
      {"Cloud_CloseUploadDialog",
       [] {
         // The call returns nothing, so its answer and failure are the same text. Only the log
         // line and the object count tell the two apart.
         Cloud_CloseUploadDialog();
         return std::string("returned");
       },
       "returned", "returned", caughtIn("DotNetDialogs::Cloud_CloseUploadDialog")},
      {"InitResourcesForWPFLibrary", [] { return rendered(InitResourcesForWPFLibrary("English")); },
       "true", "false", caughtIn("DotNetDialogs::InitResourcesForWPFLibrary")},
      {"isWPFInitialized",
       [] {
         bool initialized = false;
         // Both the result and the out flag are rendered, so a failure shows as "false false".
         const bool ok = isWPFInitialized(initialized);
         return rendered(ok) + " " + rendered(initialized);
       },
       "true true", "false false", caughtIn("DotNetDialogs::isWPFInitialized")},
      {"GetResourceString", [] { return rendered(GetResourceString("IDS_OK", 3)); },
       "GetResourceString(IDS_OK|3)", "", caughtIn("DotNetDialogs::GetResourceString")},
      {"TranslateResourceString",
       [] { return rendered(TranslateResourceString(L"Yes", "German")); },
       "TranslateResourceString(Yes|German)", "",
       caughtIn("DotNetDialogs::TranslateResourceString")},
      {"WaitDialogTillRegistrySet",
       [] { return std::to_string(WaitDialogTillRegistrySet("k", "vv", L"ttt", L"xxxx")); }, "1234",
       "0",
       // Without parentheses.
       "A _com_error exception caught in TypesDll::DotNetDialogs::WaitDialogTillRegistrySet"},
      {"ShowProgressDialog", [] { return rendered(ShowProgressDialog(7, L"T", L"X", true)); },
       "true", "false", caughtIn("DotNetDialogs::ShowProgressDialog")},
      {"HideProgressDialog", [] { return rendered(HideProgressDialog()); }, "true", "false",
       caughtIn("DotNetDialogs::HideProgressDialog")},
  };
}

// The general calls come first, then the dialog calls, in the order they are listed. Tests see
// failures in this order.
inline std::vector<WrapperCall> allCalls() {
  std::vector<WrapperCall> calls = generalCalls();
  // The temporary vector returned by dialogCalls lives until the loop ends, so its elements can be
  // moved out.
  for (WrapperCall& call : dialogCalls()) calls.push_back(std::move(call));
  return calls;
}

}  // namespace typesdll_test

#endif
