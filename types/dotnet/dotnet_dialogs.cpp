/*
 * Wraps each method of the dialogs component in a call that never throws and returns a failure
 * value. Most calls go through callDialog: inside guardedCall it first waits up to 100 ms for
 * resourcesInitialized, then creates the object. Only InitResourcesForWPFLibrary sets that flag,
 * so it must succeed before any dialog call can work. The initialisation and the isWPFInitialized
 * query skip the wait. The progress dialog's window and visibility are cached in atomics, so they
 * can be read without a COM call.
 */
#include "types/dotnet/dotnet_dialogs.h"

#include <atomic>
#include <cstdint>
#include <string_view>

#include "types/core/thread.h"
#include "types/dotnet/detail/com_call.h"
#include "types/dotnet/detail/dotnet_interfaces.h"

namespace TypesDll::DotNetDialogs {

using namespace detail::dotnet;

namespace {

// Set only by a successful InitResourcesForWPFLibrary and never cleared in this file; every
// callDialog waits on it.
std::atomic<bool> resourcesInitialized{false};
// Written only after a successful show or hide; read by GetProgressDialogHWnd and
// IsProgressDialogVisible.
std::atomic<long long> progressWindow{0};
std::atomic<bool> progressVisible{false};

// Polls every 10 ms and gives up once more than 100 ms have passed, which is roughly ten polls.
constexpr unsigned int kResourcePollMs = 10;
constexpr long long kResourceTimeoutMs = 100;

// Waits for the component's resources; throws a std::exception when they are not ready in time.
// The warning time equals the time-out, so a late component gives no crash warning.
void waitForResources() {
  // Each call builds a fresh wait, so every dialog call measures from zero and its crash-warning
  // state starts unset. If the flag is already set, the call returns at once without logging.
  Thread::WaitForAtomicBool wait(".NET resource init", &resourcesInitialized, kResourcePollMs,
                                 kResourceTimeoutMs, kResourceTimeoutMs);
  // A time-out raises std::runtime_error, not _com_error. guardedCall's catch-all therefore
  // returns the failure value without logging comErrorText, and only the wait's own time-out entry
  // is logged.
  wait.Start();
}

// A call of the dialogs object without the resource wait.
template <class Result, class Call>
Result callDialogsObject(const char* comErrorText, const Result& failure, Call&& call) noexcept {
  // Used where waiting is impossible: setting up the resources themselves and asking whether they
  // are ready.
  return callObject<Dialogs>(kDialogsClassId, kDialogsInterfaceId, comErrorText, failure, call);
}

// A dialog's call: waits for the resources before it creates the object.
template <class Result, class Call>
Result callDialog(const char* comErrorText, const Result& failure, Call&& call) noexcept {
  // The wait runs inside the guard so that a time-out becomes the failure value. It runs before
  // withObject, so no object is created while resources are missing.
  return guardedCall(comErrorText, failure, [&]() -> Result {
    waitForResources();
    return withObject<Dialogs>(kDialogsClassId, kDialogsInterfaceId, failure, call);
  });
}

// A dialog whose answer is a text.
template <class Call>
std::wstring textDialog(const char* comErrorText, Call&& call) noexcept {
  // A failed result throws from check, so the caller gets an empty wide string.
  return callDialog(comErrorText, std::wstring(), [&](Dialogs& dialogs) {
    BString answer;
    check(call(dialogs, answer.out()));
    return answer.wide();
  });
}

// Example: "German" gives 2, while "english", "german" or an empty name gives 0. The comparison is
// exact and case-sensitive.
std::int32_t languageIndex(const std::string& language) {
  static constexpr std::string_view kLanguages[] = {"Hungarian", "German", "Italian", "Korean",
                                                    "Polish",    "French", "Spanish", "Czech"};
  // The bound 8 must match the array's length.
  for (std::int32_t index = 0; index < 8; ++index) {
    if (language == kLanguages[index]) return index + 1;
  }
  return 0;
}

}  // namespace

std::wstring CallCalculatorDlg(long long parentWindow, const std::wstring& expression) {
  return textDialog("A _com_error exception caught in TypesDll::DotNetDialogs::CallCalculatorDlg()",
                    [&](Dialogs& dialogs, BSTR* answer) {
                      return dialogs.CallCalculatorDlg(parentWindow, BString(expression).get(),
                                                       answer);
                    });
}

std::wstring GanttDialog(long long parentWindow, const std::wstring& projectFile,
                         const std::string& language) {
  return textDialog("A _com_error exception caught in TypesDll::DotNetDialogs::GanttDialog()",
                    [&](Dialogs& dialogs, BSTR* answer) {
                      return dialogs.GanttDialog(parentWindow, BString(projectFile).get(),
                                                 BString(language).get(), answer);
                    });
}

std::wstring CollisionPanel(long long parentWindow, const std::wstring& collisions, bool modal) {
  return textDialog("A _com_error exception caught in TypesDll::DotNetDialogs::CollisionPanel()",
                    [&](Dialogs& dialogs, BSTR* answer) {
                      return dialogs.CollisionPanel(parentWindow, BString(collisions).get(),
                                                    variantBool(modal), answer);
                    });
}

std::wstring GetGanttDialogData(bool flag) {
  return textDialog(
      "A _com_error exception caught in TypesDll::DotNetDialogs::GetGanttDialogData()",
      [&](Dialogs& dialogs, BSTR* answer) {
        return dialogs.GetGanttDialogData(variantBool(flag), answer);
      });
}

std::wstring GanttDialogSetAnimationDate(const std::string& date) {
  return textDialog(
      "A _com_error exception caught in TypesDll::DotNetDialogs::GanttDialogSetAnimationDate()",
      [&](Dialogs& dialogs, BSTR* answer) {
        return dialogs.GanttDialogSetAnimationDate(BString(date).get(), answer);
      });
}

std::wstring StopGanttDialogAnimation() {
  return textDialog(
      "A _com_error exception caught in TypesDll::DotNetDialogs::StopGanttDialogAnimation()",
      [&](Dialogs& dialogs, BSTR* answer) { return dialogs.StopGanttDialogAnimation(answer); });
}

std::wstring ColorDialog(long long parentWindow, const std::wstring& color,
                         const std::string& language) {
  return textDialog("A _com_error exception caught in TypesDll::DotNetDialogs::ColorDialog()",
                    [&](Dialogs& dialogs, BSTR* answer) {
                      // The language name is turned into the component's integer through
                      // languageIndex, so unknown names pass 0.
                      return dialogs.ColorDialog(parentWindow, BString(color).get(),
                                                 languageIndex(language), answer);
                    });
}

std::string Cloud_SignIn(const std::string& product, const std::string& id) {
  return callDialog(
      "A _com_error exception caught in TypesDll::DotNetDialogs::Cloud_SignIn()", std::string(),
      [&](Dialogs& dialogs) {
        BString answer;
        check(dialogs.Cloud_SignIn(BString(product).get(), BString(id).get(), answer.out()));
        // The sign-in answer is returned as UTF-8 text, unlike textDialog's wide answers.
        return answer.utf8();
      });
}

bool Cloud_SignOut(const std::string& id) {
  return callDialog("A _com_error exception caught in TypesDll::DotNetDialogs::Cloud_SignOut()",
                    false, [&](Dialogs& dialogs) {
                      VariantBool done = kFalse;
                      check(dialogs.Cloud_SignOut(BString(id).get(), &done));
                      // Any nonzero answer counts as done, not only kTrue.
                      return done != kFalse;
                    });
}

bool Cloud_isLogged(const std::string& product, const std::string& id) {
  return callDialog(
      "A _com_error exception caught in TypesDll::DotNetDialogs::Cloud_isLogged()", false,
      [&](Dialogs& dialogs) {
        VariantBool logged = kFalse;
        check(dialogs.Cloud_isLogged(BString(product).get(), BString(id).get(), &logged));
        return logged != kFalse;
      });
}

bool Cloud_UploadToCloud(const std::string& product, const std::string& id,
                         const std::wstring& project, const std::wstring& file,
                         const std::wstring& folder, bool overwrite) {
  return callDialog(
      "A _com_error exception caught in TypesDll::DotNetDialogs::Cloud_UploadToCloud()", false,
      [&](Dialogs& dialogs) {
        VariantBool done = kFalse;
        check(dialogs.Cloud_UploadToCloud(BString(product).get(), BString(id).get(),
                                          BString(project).get(), BString(file).get(),
                                          BString(folder).get(), variantBool(overwrite), &done));
        return done != kFalse;
      });
}

std::wstring Cloud_BrowseAndDownload(const std::string& product, const std::string& id,
                                     const std::wstring& folder) {
  return textDialog(
      "A _com_error exception caught in TypesDll::DotNetDialogs::Cloud_BrowseAndDownload()",
      [&](Dialogs& dialogs, BSTR* answer) {
        return dialogs.Cloud_BrowseAndDownload(BString(product).get(), BString(id).get(),
                                               BString(folder).get(), answer);
      });
}

bool Cloud_IsUploadDialogOpened() {
  return callDialog(
      "A _com_error exception caught in TypesDll::DotNetDialogs::Cloud_IsUploadDialogOpened()",
      false, [&](Dialogs& dialogs) {
        VariantBool opened = kFalse;
        check(dialogs.Cloud_IsUploadDialogOpened(&opened));
        return opened != kFalse;
      });
}

void Cloud_CloseUploadDialog() {
  // The result is discarded, so the caller cannot tell a failed close from a successful one.
  callDialog("A _com_error exception caught in TypesDll::DotNetDialogs::Cloud_CloseUploadDialog()",
             false, [&](Dialogs& dialogs) {
               check(dialogs.Cloud_CloseUploadDialog());
               return true;
             });
}

bool InitResourcesForWPFLibrary(const std::string& language) {
  // Must skip callDialog's wait, because the flag it would wait on is set only below.
  return callDialogsObject(
      "A _com_error exception caught in TypesDll::DotNetDialogs::InitResourcesForWPFLibrary()",
      false, [&](Dialogs& dialogs) {
        VariantBool done = kFalse;
        check(dialogs.InitResourcesForWPFLibrary(BString(language).get(), &done));
        // A false answer leaves the flag unset, so every later dialog call keeps timing out.
        if (done == kFalse) return false;
        // Once set, every later resource wait returns at once.
        resourcesInitialized = true;
        return true;
      });
}

bool isWPFInitialized(bool& initialized) {
  // The return value tells whether the query succeeded. The answer goes to initialized, which
  // keeps its old value on failure.
  return callDialogsObject(
      "A _com_error exception caught in TypesDll::DotNetDialogs::isWPFInitialized()", false,
      [&](Dialogs& dialogs) {
        VariantBool answer = kFalse;
        check(dialogs.isWPFInitialized(&answer));
        initialized = answer != kFalse;
        return true;
      });
}

std::wstring GetResourceString(const std::string& key, int n) {
  return textDialog("A _com_error exception caught in TypesDll::DotNetDialogs::GetResourceString()",
                    [&](Dialogs& dialogs, BSTR* answer) {
                      return dialogs.GetResourceString(BString(key).get(), n, answer);
                    });
}

std::wstring TranslateResourceString(const std::wstring& text, const std::string& language) {
  return textDialog(
      "A _com_error exception caught in TypesDll::DotNetDialogs::TranslateResourceString()",
      [&](Dialogs& dialogs, BSTR* answer) {
        return dialogs.TranslateResourceString(BString(text).get(), BString(language).get(),
                                               answer);
      });
}

int WaitDialogTillRegistrySet(const std::string& key, const std::string& value,
                              const std::wstring& title, const std::wstring& text) {
  // Any failure gives 0, which the caller cannot tell apart from an answer of 0.
  return callDialog(
      "A _com_error exception caught in TypesDll::DotNetDialogs::WaitDialogTillRegistrySet", 0,
      [&](Dialogs& dialogs) {
        std::int32_t answer = 0;
        check(dialogs.WaitDialogTillRegistrySet(BString(key).get(), BString(value).get(),
                                                BString(title).get(), BString(text).get(),
                                                &answer));
        return static_cast<int>(answer);
      });
}

bool ShowProgressDialog(long long parentWindow, const std::wstring& title, const std::wstring& text,
                        bool cancellable) {
  return callDialog(
      "A _com_error exception caught in TypesDll::DotNetDialogs::ShowProgressDialog()", false,
      [&](Dialogs& dialogs) {
        std::int64_t window = 0;
        check(dialogs.ShowProgressDialog(parentWindow, BString(title).get(), BString(text).get(),
                                         variantBool(cancellable), &window));
        // Stored only after the call succeeds, so a failed show keeps the previous window and
        // visibility.
        progressWindow = window;
        progressVisible = true;
        return true;
      });
}

bool HideProgressDialog() {
  return callDialog(
      "A _com_error exception caught in TypesDll::DotNetDialogs::HideProgressDialog()", false,
      [&](Dialogs& dialogs) {
        check(dialogs.HideProgressDialog());
        // progressWindow is kept after hiding, so GetProgressDialogHWnd still returns the last
        // window.
        progressVisible = false;
        return true;
      });
}

// Reads the cached value with no COM call and no resource wait.
long long GetProgressDialogHWnd() { return progressWindow; }

bool IsProgressDialogVisible() { return progressVisible; }

std::wstring ConvertBSTRToWstring(BSTR bstr) {
  // No object is created, and the BSTR is read but not freed. A null BSTR gives empty text, and
  // any exception also gives empty text.
  return guardedCall(
      "A _com_error exception caught in TypesDll::DotNetDialogs::ConvertBSTRToWstring",
      std::wstring(), [&] { return BString::wideFromBstr(bstr); });
}

}  // namespace TypesDll::DotNetDialogs
