// The library's own component runtime on POSIX: the server named by the registry, in library path
// text or native form, and servers that cannot serve; a component that throws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dotnet/dotnet_fixture.h"
#include "dotnet/wrapper_calls.h"
#include "types/dotnet/dotnet_dialogs.h"

namespace {

using typesdll_test::allCalls;
using typesdll_test::ComponentRegistration;
using typesdll_test::setComponentMode;
using typesdll_test::WrapperCall;
using Messages = std::vector<std::string>;

// Fixture for the runtime tests. It loads the component's resources before each test, because
// dialog calls such as CallCalculatorDlg wait for those resources and give up with an empty answer
// when they are missing.
class ComponentRuntime : public typesdll_test::DotNetTest {
protected:
  void SetUp() override {
    DotNetTest::SetUp();
    ASSERT_TRUE(TypesDll::DotNetDialogs::InitResourcesForWPFLibrary("English"));
  }
};

// Every '/' in the registered server path becomes '\\'. The dialog must still reach the component
// and echo its name and arguments joined by '|', so the runtime has to accept backslash
// separators.
TEST_F(ComponentRuntime, ServerPathMayUseBackslashes) {
  std::string path = TYPESDLL_TEST_COMPONENT;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  registration_->registerServerPath(path);
  EXPECT_EQ(TypesDll::DotNetDialogs::CallCalculatorDlg(1, L"2"), L"CallCalculatorDlg(1|2)");
}

TEST_F(ComponentRuntime, ServerThatCannotServeIsAComError) {
  // A missing file, an empty path, and a library without DllGetClassObject.
  for (const char* server : {"/nonexistent/typesdll/component.so", "", "libc.so.6"}) {
    registration_->registerServerPath(server);
    // Discards the log lines written so far, so the check inside the loop sees only the lines
    // written by each call.
    newLogMessages();
    for (const WrapperCall& call : allCalls()) {
      EXPECT_EQ(call.run(), call.failure) << server << " " << call.name;
      // Each server that cannot serve produces exactly one log line per call: that wrapper's
      // _com_error message.
      EXPECT_EQ(newLogMessages(), Messages{call.comErrorMessage}) << server << " " << call.name;
    }
  }
}

TEST_F(ComponentRuntime, ThrowingComponentGivesTheFailureResultAndReleasesItsObject) {
  setComponentMode("throw");
  newLogMessages();
  for (const WrapperCall& call : allCalls()) {
    // Every other wrapper is checked against the throwing component.
    if (call.name == "InitResourcesForWPFLibrary") continue;
    EXPECT_EQ(call.run(), call.failure) << call.name;
    // Only bSDD_API_GetDictionary logs the thrown exception. Every other wrapper returns its
    // failure result and writes nothing.
    const Messages expected =
        call.name == "bSDD_API_GetDictionary"
            ? Messages{"An exception caught in TypesDll::DotNetGeneral::bSDD_API_GetDictionary()"}
            : Messages();
    EXPECT_EQ(newLogMessages(), expected) << call.name;
    // The object count returns to zero after each call, so a throw inside the component still
    // releases the object.
    EXPECT_EQ(ComponentRegistration::liveObjects(), 0) << call.name;
  }
}

TEST_F(ComponentRuntime, FailedDictionaryCallIsLoggedWithTheSystemText) {
  // The IDispatch numbers count from 0x80040200. For example, 0x80040234 - 0x80040200 = 0x34 = 52
  // gives "#52". A code below that base, 0x800401FF, falls back to "Unknown error".
  const std::pair<const char*, const char*> cases[] = {
      {"0x80004005", "Unspecified error"},
      {"0x8007000E", "Not enough memory resources are available to complete this operation."},
      {"0x80040154", "Class not registered"},
      {"0x80040234", "IDispatch error #52"},
      // An interface's own codes start at 0x200 of its facility; the code below has no text.
      {"0x80040200", "IDispatch error #0"},
      {"0x800401FF", "Unknown error 0x800401FF"},
  };
  for (const auto& [code, text] : cases) {
    // In "method=<code>" mode, the component's method fails with that code, and the wrapper logs
    // the system text for it.
    setComponentMode(std::string("method=") + code);
    newLogMessages();
    std::string answer;
    EXPECT_FALSE(TypesDll::DotNetGeneral::bSDD_API_GetDictionary("d", answer));
    EXPECT_EQ(newLogMessages(),
              Messages{std::string("TypesDll::DotNetGeneral::bSDD_API_GetDictionary()"
                                   ": bSDD_API_GetDictionary call failed: ") +
                       text});
  }
}

}  // namespace
