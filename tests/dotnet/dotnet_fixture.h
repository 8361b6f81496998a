#ifndef TESTS_DOTNET_DOTNET_FIXTURE_H
#define TESTS_DOTNET_DOTNET_FIXTURE_H

// Every .NET bridge test calls the test component, registered for the test, and reads back what
// the wrappers wrote to the error log.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dotnet/component_registration.h"
#include "support/temp_dir.h"
#include "types/log/error_log.h"

namespace typesdll_test {

// A failure code that no system has a text for: its text is "Unknown error 0xA0001234" everywhere.
constexpr const char* kOwnFailure = "0xA0001234";
constexpr const char* kOwnFailureText = "Unknown error 0xA0001234";

class DotNetTest : public ::testing::Test {
protected:
  void SetUp() override {
    setComponentMode("");
    TypesDll::Log::setLocalFile((dir_ / "local.log").string());
    registration_ = std::make_unique<ComponentRegistration>(dir_.path());
  }
  void TearDown() override {
    setComponentMode("");
    registration_.reset();
    EXPECT_EQ(ComponentRegistration::liveObjects(), 0) << "an object was not released";
  }

  // The messages of the error log's lines written since the last call, without their heads.
  std::vector<std::string> newLogMessages() {
    const std::string content = readBytes(dir_ / "local.log");
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
      std::size_t end = content.find('\n', start);
      if (end == std::string::npos) end = content.size();
      std::string line = content.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      start = end + 1;
    }
    std::vector<std::string> messages;
    for (std::size_t i = seenLines_; i < lines.size(); ++i) {
      // "<pid> : <thread> \t" and the 24 characters of the time with the blank that replaced
      // its line break.
      const std::size_t tab = lines[i].find(" \t");
      messages.push_back(tab == std::string::npos ? lines[i] : lines[i].substr(tab + 2 + 25));
    }
    seenLines_ = lines.size();
    return messages;
  }

  TempDir dir_;
  std::unique_ptr<ComponentRegistration> registration_;

private:
  std::size_t seenLines_ = 0;
};

}  // namespace typesdll_test

#endif
