#ifndef TYPES_DOTNET_DOTNET_DIALOGS_H
#define TYPES_DOTNET_DOTNET_DIALOGS_H

// The application's dialogs written as .NET components (calculator, Gantt chart, collisions,
// colours, cloud storage, resource texts, waiting and progress windows), reached through the
// dialogs object of its dialogs component.
//
// The component must first load its resources (InitResourcesForWPFLibrary). Every other call that
// reaches the component waits up to 100 ms for that, then gives up with its failure result. Every
// call creates the component's object, calls one method and releases the object; a failed COM call
// is written to the error log ("A _com_error exception caught in ..."), and every failure gives the
// failure result: an empty text, false, 0 or nothing. Window handles are 64-bit integers. 8-bit
// arguments are UTF-8 or ANSI; 8-bit results are UTF-8.

#include <string>

#include "types/base/com_names.h"
#include "types/export.h"

namespace TypesDll::DotNetDialogs {

// The dialogs answer with a text; empty when cancelled or failed.
TYPESDLL_API std::wstring CallCalculatorDlg(long long parentWindow, const std::wstring& expression);
TYPESDLL_API std::wstring GanttDialog(long long parentWindow, const std::wstring& projectFile,
                                      const std::string& language);
TYPESDLL_API std::wstring CollisionPanel(long long parentWindow, const std::wstring& collisions,
                                         bool modal);
TYPESDLL_API std::wstring GetGanttDialogData(bool flag);
TYPESDLL_API std::wstring GanttDialogSetAnimationDate(const std::string& date);
TYPESDLL_API std::wstring StopGanttDialogAnimation();
// The language is passed as the dialog's index: "Hungarian" 1, "German" 2, "Italian" 3,
// "Korean" 4, "Polish" 5, "French" 6, "Spanish" 7, "Czech" 8, anything else 0.
TYPESDLL_API std::wstring ColorDialog(long long parentWindow, const std::wstring& color,
                                      const std::string& language);

// Cloud storage of the user's projects.
TYPESDLL_API std::string Cloud_SignIn(const std::string& product, const std::string& id);
TYPESDLL_API bool Cloud_SignOut(const std::string& id);
TYPESDLL_API bool Cloud_isLogged(const std::string& product, const std::string& id);
TYPESDLL_API bool Cloud_UploadToCloud(const std::string& product, const std::string& id,
                                      const std::wstring& project, const std::wstring& file,
                                      const std::wstring& folder, bool overwrite);
// The downloaded file's path.
TYPESDLL_API std::wstring Cloud_BrowseAndDownload(const std::string& product, const std::string& id,
                                                  const std::wstring& folder);
TYPESDLL_API bool Cloud_IsUploadDialogOpened();
TYPESDLL_API void Cloud_CloseUploadDialog();

// Loads the component's resources for the language; true when it did, which lets the other
// calls go ahead.
TYPESDLL_API bool InitResourcesForWPFLibrary(const std::string& language);
// True when the component answered; `initialized` receives its answer.
TYPESDLL_API bool isWPFInitialized(bool& initialized);
TYPESDLL_API std::wstring GetResourceString(const std::string& key, int n);
TYPESDLL_API std::wstring TranslateResourceString(const std::wstring& text,
                                                  const std::string& language);

// Shows a window that waits until the registry value is set; the dialog's answer, 0 on failure.
TYPESDLL_API int WaitDialogTillRegistrySet(const std::string& key, const std::string& value,
                                           const std::wstring& title, const std::wstring& text);

// The progress window. Its handle and whether it is shown are kept by the library: set by a
// successful ShowProgressDialog, the visibility cleared by a successful HideProgressDialog.
TYPESDLL_API bool ShowProgressDialog(long long parentWindow, const std::wstring& title,
                                     const std::wstring& text, bool cancellable);
TYPESDLL_API bool HideProgressDialog();
TYPESDLL_API long long GetProgressDialogHWnd();
TYPESDLL_API bool IsProgressDialogVisible();

// The string's characters, embedded zeros included; empty for null. No component is called.
TYPESDLL_API std::wstring ConvertBSTRToWstring(BSTR bstr);

}  // namespace TypesDll::DotNetDialogs

#endif
