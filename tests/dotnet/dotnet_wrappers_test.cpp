// Every wrapper of the .NET components, end to end through the test component: the answers with
// their arguments in order, and each kind of failure with its result and its line in the error log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dotnet/dotnet_fixture.h"
#include "dotnet/wrapper_calls.h"
#include "types/dotnet/dotnet_dialogs.h"

namespace {

using typesdll_test::allCalls;
using typesdll_test::ComponentRegistration;
using typesdll_test::kOwnFailure;
using typesdll_test::kOwnFailureText;
using typesdll_test::setComponentMode;
using typesdll_test::WrapperCall;
using Messages = std::vector<std::string>;

// The expected progress dialog handle is this parent times ten plus one: 305419896 gives
// 3054198961.
constexpr long long kWindowParent = 0x12345678LL;

class DotNetWrappers : public typesdll_test::DotNetTest {
protected:
  void SetUp() override {
    DotNetTest::SetUp();
    // The dialogs wait for the component's resources.
    ASSERT_TRUE(TypesDll::DotNetDialogs::InitResourcesForWPFLibrary("English"));
    // Drops the lines written by the resource load, so each test sees only the lines its own calls
    // write.
    newLogMessages();
  }

  // Runs every call and expects its failure result, with the log line that `expectedLog` gives.
  void expectEveryCallFails(const std::function<Messages(const WrapperCall&)>& expectedLog) {
    for (const WrapperCall& call : allCalls()) {
      EXPECT_EQ(call.run(), call.failure) << call.name;
      EXPECT_EQ(newLogMessages(), expectedLog(call)) << call.name;
      EXPECT_EQ(ComponentRegistration::liveObjects(), 0) << call.name;
    }
  }
};

// In the default mode, the component answers with the method name and the arguments in order, and
// no call writes to the log.
TEST_F(DotNetWrappers, EveryCallAnswersWithItsArgumentsInOrder) {
  for (const WrapperCall& call : allCalls()) {
    EXPECT_EQ(call.run(), call.answer) << call.name;
    EXPECT_EQ(newLogMessages(), Messages()) << call.name;
    EXPECT_EQ(ComponentRegistration::liveObjects(), 0) << call.name;
  }
}

TEST_F(DotNetWrappers, FailingMethodIsLoggedAsComError) {
  // kOwnFailure has no system text, so the bSDD_API_GetDictionary line ends in "Unknown error
  // 0xA0001234". Every other wrapper logs its _com_error message.
  setComponentMode(std::string("method=") + kOwnFailure);
  expectEveryCallFails([](const WrapperCall& call) {
    // The one wrapper that logs the failed call's own text.
    if (call.name == "bSDD_API_GetDictionary") {
      return Messages{
          std::string("TypesDll::DotNetGeneral::bSDD_API_GetDictionary(): bSDD_API_GetDictionary "
                      "call failed: ") +
          kOwnFailureText};
    }
    return Messages{call.comErrorMessage};
  });
}

// Three separate causes (object creation failing, start failing, and no registration) each end in
// the same _com_error line per call.
TEST_F(DotNetWrappers, FailingCreationStartOrRegistrationIsLoggedAsComError) {
  const auto comError = [](const WrapperCall& call) { return Messages{call.comErrorMessage}; };
  setComponentMode("create=0x80004005");
  expectEveryCallFails(comError);
  setComponentMode("start=0x80004005");
  expectEveryCallFails(comError);
  // The mode is cleared before unregistering, so only the missing registration makes the calls
  // fail.
  setComponentMode("");
  registration_->unregister();
  expectEveryCallFails(comError);
}

// When the object lacks the interface, every call returns its failure result and writes no log
// line.
TEST_F(DotNetWrappers, ObjectWithoutTheInterfaceFailsSilently) {
  setComponentMode("nointerface");
  expectEveryCallFails([](const WrapperCall&) { return Messages(); });
}

// A null answer becomes empty text. DeepLTranslate still reports success and overwrites
// "unchanged" with the empty text.
TEST_F(DotNetWrappers, NullTextAnswerIsEmptyText) {
  setComponentMode("nullanswer");
  std::wstring translated = L"unchanged";
  EXPECT_TRUE(TypesDll::DotNetGeneral::DeepLTranslate(L"a", "b", false, "c", translated));
  EXPECT_EQ(translated, L"");
  EXPECT_EQ(TypesDll::DotNetDialogs::CallCalculatorDlg(0, L"1"), L"");
  EXPECT_EQ(TypesDll::DotNetConvert::UnicodeToMBCS(L"x"), "");
  EXPECT_EQ(newLogMessages(), Messages());
}

TEST_F(DotNetWrappers, FlagAnswersComeFromTheComponent) {
  using namespace TypesDll::DotNetDialogs;
  // Cloud_SignOut("user") gives true in allCalls, so this false comes from the component's answer
  // to "other", not from a fixed result.
  EXPECT_FALSE(Cloud_SignOut("other"));
  EXPECT_FALSE(Cloud_isLogged("user", "QV"));
  EXPECT_FALSE(Cloud_UploadToCloud("QV", "user", L"P", L"F", L"D", false));
  // finished starts as true, so reading false shows the wrapper wrote the component's flag for
  // "job-1".
  bool finished = true;
  std::wstring result;
  EXPECT_TRUE(
      TypesDll::DotNetGeneral::VectorizerAI_API_IsVectorizeFinished("job-1", finished, result));
  EXPECT_FALSE(finished);
}

TEST_F(DotNetWrappers, ColorDialogPassesTheLanguageIndex) {
  // Only these exact names map to 1 through 8. Lower case, empty text and a trailing blank all
  // give index 0.
  const std::pair<const char*, const wchar_t*> cases[] = {
      {"Hungarian", L"1"}, {"German", L"2"}, {"Italian", L"3"}, {"Korean", L"4"},
      {"Polish", L"5"},    {"French", L"6"}, {"Spanish", L"7"}, {"Czech", L"8"},
      {"english", L"0"},   {"german", L"0"}, {"", L"0"},        {"German ", L"0"},
  };
  for (const auto& [language, index] : cases) {
    EXPECT_EQ(TypesDll::DotNetDialogs::ColorDialog(1, L"c", language),
              std::wstring(L"ColorDialog(1|c|") + index + L")")
        << language;
  }
}

TEST_F(DotNetWrappers, ProgressDialogStateIsKeptByTheLibrary) {
  using namespace TypesDll::DotNetDialogs;
  ASSERT_TRUE(ShowProgressDialog(kWindowParent, L"T", L"X", true));
  // The library records the handle and visibility from a successful ShowProgressDialog.
  EXPECT_EQ(GetProgressDialogHWnd(), kWindowParent * 10 + 1);
  EXPECT_TRUE(IsProgressDialogVisible());

  // A failed call changes nothing.
  setComponentMode(std::string("method=") + kOwnFailure);
  // The failing show and hide calls must leave both the recorded handle and the visibility as they
  // were.
  EXPECT_FALSE(ShowProgressDialog(3, L"T", L"X", false));
  EXPECT_FALSE(HideProgressDialog());
  EXPECT_EQ(GetProgressDialogHWnd(), kWindowParent * 10 + 1);
  EXPECT_TRUE(IsProgressDialogVisible());

  setComponentMode("");
  ASSERT_TRUE(HideProgressDialog());
  EXPECT_FALSE(IsProgressDialogVisible());
  // Hiding clears visibility but keeps the handle from the last successful show.
  EXPECT_EQ(GetProgressDialogHWnd(), kWindowParent * 10 + 1);
}

}  // namespace
