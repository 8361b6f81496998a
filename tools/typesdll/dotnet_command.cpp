// `typesdll dotnet selftest` asks the registered .NET components for their build tag and prints
// whether each matches the library's; the status is non-zero when one does not (or cannot be
// reached). The mismatch texts are also written to the error log.
#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <objbase.h>
#endif

#include <iostream>

#include <nlohmann/json.hpp>

#include "commands.h"
#include "types/typesdll.h"

namespace typesdll_tool {
namespace {

// A host calls the components from a thread that has entered a COM apartment.
class ComApartment {
public:
#if defined(_WIN32)
  ComApartment() : entered_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartment() {
    if (entered_) ::CoUninitialize();
  }

private:
  bool entered_;
#endif
};

void selfTest(bool json) {
  [[maybe_unused]] const ComApartment apartment;
  std::string message;
  const bool dialogs = TypesDll::DotNetGeneral::SelfTestVRDOTNETDialogsDll(message);
  const bool second = TypesDll::DotNet2::SelfTest();
  if (json) {
    const nlohmann::json report = {
        {"VRDOTNETDialogsDll", {{"passed", dialogs}, {"message", message}}},
        {"RODORUve2Doz", {{"passed", second}}},
    };
    std::cout << report.dump(2) << "\n";
  } else {
    std::cout << "VRDOTNETDialogsDll: " << (dialogs ? "passed" : "failed")
              << (message.empty() ? "" : " (" + message + ")") << "\n"
              << "RODORUve2Doz:       " << (second ? "passed" : "failed") << "\n";
  }
  if (!dialogs || !second) {
    throw ToolError("a .NET component does not match this build or cannot be reached");
  }
}

}  // namespace

void addDotNetCommand(CLI::App& app) {
  auto* command = app.add_subcommand("dotnet", "Check the application's .NET components");
  command->require_subcommand(1);
  auto json = std::make_shared<bool>(false);
  auto* test = command->add_subcommand(
      "selftest", "Compare the registered components' build tags with the library's");
  test->add_flag("--json", *json, "Print the answers as JSON");
  test->callback([json] { selfTest(*json); });
}

}  // namespace typesdll_tool
