/*
 * Declares the identifiers and interface layouts of the .NET components that the wrappers use.
 * Calls go through the vtable, so each struct's virtual functions must keep the component's exact
 * order, parameter types and count. The Dialogs pair is used by the dialog and conversion
 * wrappers, and the Version pair by the build-tag comparison. Nothing here is called directly; the
 * wrappers get an interface pointer from QueryInterface and call through its table.
 */
#ifndef TYPES_DOTNET_DETAIL_DOTNET_INTERFACES_H
#define TYPES_DOTNET_DETAIL_DOTNET_INTERFACES_H

// The COM classes and dual interfaces of the application's .NET components, as the wrappers call
// them: class and interface identifiers, and the methods in their slot order after the seven
// slots of IUnknown and IDispatch. Flags are automation booleans (-1 true, 0 false), integers
// 32 bits, window handles 64 bits; text goes in as BSTRs and comes back in BSTR out-parameters,
// which the caller frees.

#include <cstdint>

#include "types/base/com_names.h"
#include "types/platform/com.h"

namespace TypesDll::detail::dotnet {

using platform::com::Guid;
using VariantBool = std::int16_t;
// Automation's true has every bit set. Readers in the wrappers compare against kFalse, so any
// nonzero answer counts as true.
constexpr VariantBool kTrue = -1;
constexpr VariantBool kFalse = 0;

// Each component has a class id, passed to object creation, and an interface id, passed to
// QueryInterface. Creating an object needs both ids of the pair.
constexpr Guid kServicesClassId = {
    0xDA33D124, 0x2237, 0x45DE, {0x83, 0xF9, 0xF5, 0x10, 0xC4, 0x37, 0x5A, 0x9E}};
constexpr Guid kServicesInterfaceId = {
    0xACF8863F, 0x50C2, 0x4DC0, {0x90, 0xE1, 0x81, 0xFD, 0xD0, 0x9D, 0xF0, 0xC1}};
constexpr Guid kDialogsClassId = {
    0x6AB9BDEB, 0x8326, 0x4BE7, {0xBB, 0xF4, 0xE2, 0xD8, 0xFF, 0x9F, 0x24, 0x45}};
constexpr Guid kDialogsInterfaceId = {
    0x4F9275C0, 0x61E9, 0x4CC9, {0xA8, 0x26, 0xB6, 0x4B, 0xC8, 0x82, 0xA5, 0xD4}};
constexpr Guid kVersionClassId = {
    0x4B228B0A, 0xD10C, 0x48DF, {0x9C, 0x93, 0x70, 0x59, 0xD8, 0xEC, 0xEC, 0x4C}};
constexpr Guid kVersionInterfaceId = {
    0xA7762780, 0x72D7, 0x4642, {0x8A, 0x0F, 0x12, 0xD0, 0xFD, 0xFA, 0x0B, 0x03}};
// An interface id that keeps its exact value alongside the component pairs.
constexpr Guid kDispatchId = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// IDispatch's slots; the wrappers call the methods through the table, never through these.
struct Dispatch : platform::com::Unknown {
  // These four slots follow IUnknown's three, which gives the seven slots the components' methods
  // come after. Their order must stay as declared, or every later slot shifts.
  virtual HRESULT GetTypeInfoCount(std::uint32_t* count) = 0;
  virtual HRESULT GetTypeInfo(std::uint32_t index, std::uint32_t locale, void** typeInfo) = 0;
  virtual HRESULT GetIDsOfNames(const Guid& reserved, OLECHAR** names, std::uint32_t count,
                                std::uint32_t locale, std::int32_t* ids) = 0;
  virtual HRESULT Invoke(std::int32_t id, const Guid& reserved, std::uint32_t locale,
                         std::uint16_t flags, void* parameters, void* result, void* exception,
                         std::uint32_t* argumentError) = 0;
};

// The first method sits at slot 7 and the twelfth at slot 18. Inserting, removing or reordering a
// method here moves every later call to a different function of the component.
struct Services : Dispatch {
  virtual HRESULT DeepLTranslate(BSTR text, BSTR language, VariantBool flag, BSTR key,
                                 BSTR* translated) = 0;
  virtual HRESULT VectorizerAI_API_StartVectorize(BSTR image, BSTR apiId, BSTR apiSecret,
                                                  BSTR* job) = 0;
  virtual HRESULT VectorizerAI_API_IsVectorizeFinished(BSTR job, VariantBool* finished,
                                                       BSTR* result) = 0;
  virtual HRESULT VectorizerAI_API_StopVectorize() = 0;
  virtual HRESULT bSDD_API_GetDictionary(BSTR dictionaryUri, BSTR* answer) = 0;
  virtual HRESULT bSDD_API_GetDictionaryProperties(BSTR dictionaryUri, BSTR languageCode,
                                                   BSTR* answer) = 0;
  virtual HRESULT bSDD_API_GetDictionaryClasses(BSTR dictionaryUri, VariantBool useNestedClasses,
                                                BSTR* answer) = 0;
  virtual HRESULT bSDD_API_GetClass(BSTR classUri, VariantBool includeChildren, BSTR languageCode,
                                    BSTR* answer) = 0;
  virtual HRESULT bSDD_API_GetClassProperties(BSTR classUri, BSTR propertySet, BSTR* answer) = 0;
  virtual HRESULT bSDD_API_GetProperty(BSTR propertyUri, BSTR languageCode, BSTR* answer) = 0;
  virtual HRESULT bSDD_API_GetPropertyValue(BSTR propertyValueUri, BSTR* answer) = 0;
  virtual HRESULT bSDD_API_SearchText(BSTR text, BSTR dictionaryUri, BSTR classTypes,
                                      BSTR* answer) = 0;
};

// Twenty-two methods in slots 7 to 28. For example, the first is at slot 7 and UnicodeToMBCS, the
// last, is at slot 28. Each parameter type must match the component's width: parents are 64-bit
// handles and the language of ColorDialog is a 32-bit index.
struct Dialogs : Dispatch {
  virtual HRESULT CallCalculatorDlg(std::int64_t parent, BSTR expression, BSTR* answer) = 0;
  virtual HRESULT GanttDialog(std::int64_t parent, BSTR projectFile, BSTR language,
                              BSTR* answer) = 0;
  virtual HRESULT CollisionPanel(std::int64_t parent, BSTR collisions, VariantBool modal,
                                 BSTR* answer) = 0;
  virtual HRESULT GetGanttDialogData(VariantBool flag, BSTR* answer) = 0;
  virtual HRESULT GanttDialogSetAnimationDate(BSTR date, BSTR* answer) = 0;
  virtual HRESULT StopGanttDialogAnimation(BSTR* answer) = 0;
  virtual HRESULT ColorDialog(std::int64_t parent, BSTR color, std::int32_t language,
                              BSTR* answer) = 0;
  virtual HRESULT Cloud_SignIn(BSTR product, BSTR id, BSTR* answer) = 0;
  virtual HRESULT Cloud_SignOut(BSTR id, VariantBool* done) = 0;
  virtual HRESULT Cloud_UploadToCloud(BSTR product, BSTR id, BSTR project, BSTR file, BSTR folder,
                                      VariantBool overwrite, VariantBool* done) = 0;
  virtual HRESULT Cloud_IsUploadDialogOpened(VariantBool* opened) = 0;
  virtual HRESULT Cloud_CloseUploadDialog() = 0;
  virtual HRESULT Cloud_isLogged(BSTR product, BSTR id, VariantBool* logged) = 0;
  virtual HRESULT Cloud_BrowseAndDownload(BSTR product, BSTR id, BSTR folder, BSTR* answer) = 0;
  virtual HRESULT InitResourcesForWPFLibrary(BSTR language, VariantBool* done) = 0;
  virtual HRESULT GetResourceString(BSTR key, std::int32_t number, BSTR* answer) = 0;
  virtual HRESULT TranslateResourceString(BSTR text, BSTR language, BSTR* answer) = 0;
  virtual HRESULT isWPFInitialized(VariantBool* initialized) = 0;
  virtual HRESULT WaitDialogTillRegistrySet(BSTR key, BSTR value, BSTR title, BSTR text,
                                            std::int32_t* answer) = 0;
  virtual HRESULT ShowProgressDialog(std::int64_t parent, BSTR title, BSTR text,
                                     VariantBool cancellable, std::int64_t* window) = 0;
  virtual HRESULT HideProgressDialog() = 0;
  virtual HRESULT UnicodeToMBCS(BSTR text, BSTR* converted) = 0;
};

// Its one method is at slot 7 and returns the tag in a BSTR the caller frees.
struct Version : Dispatch {
  virtual HRESULT GetVersion(BSTR* tag) = 0;
};

}  // namespace TypesDll::detail::dotnet

#endif
