// The system registry written by several processes at once: the test program
// starts itself twice as writers that share the parent's scratch registry.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/registry_fixture.h"
#include "files/registry_writer.h"
#include "support/scratch_registry.h"
#include "types/files/registry.h"

namespace {

using namespace TypesDll::Registry;
using typesdll_test::kSharedLength;
using typesdll_test::RegistryTest;

constexpr const wchar_t *kScratchVariable = L"TYPESDLL_TEST_SHARED_REGISTRY";
constexpr const wchar_t *kWriterVariable = L"TYPESDLL_TEST_REGISTRY_WRITER";

std::wstring ownProgram() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// Starts this program as the writer `letter`; the child inherits the
// environment as it is now.
HANDLE startWriter(wchar_t letter) {
  const wchar_t name[] = {letter, L'\0'};
  ::SetEnvironmentVariableW(kWriterVariable, name);
  std::wstring command = L"\"" + ownProgram() + L"\" --gtest_filter=RegistryWriterChild.*";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const BOOL started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &process);
  ::SetEnvironmentVariableW(kWriterVariable, nullptr);
  if (!started) return nullptr;
  ::CloseHandle(process.hThread);
  return process.hProcess;
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothingAndSeeNoTornValue) {
  ASSERT_TRUE(
      WriteString(HKEY_CURRENT_USER, "Shared", "common", std::string(kSharedLength, 'p').c_str()));
  ::SetEnvironmentVariableW(kScratchVariable, scratchPath().c_str());
  std::vector<HANDLE> writers;
  for (const wchar_t letter : {L'a', L'b'}) {
    if (HANDLE writer = startWriter(letter)) writers.push_back(writer);
  }
  ::SetEnvironmentVariableW(kScratchVariable, nullptr);
  ASSERT_EQ(writers.size(), 2u) << "cannot start the writers: " << ::GetLastError();
  EXPECT_EQ(
      ::WaitForMultipleObjects(static_cast<DWORD>(writers.size()), writers.data(), TRUE, INFINITE),
      WAIT_OBJECT_0);
  for (HANDLE writer : writers) {
    DWORD exitCode = 1;
    EXPECT_TRUE(::GetExitCodeProcess(writer, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    ::CloseHandle(writer);
  }
  typesdll_test::expectEveryWriteLanded({'a', 'b'});
}

TEST(RegistryWriterChild, WritesItsValuesIntoTheParentsRegistry) {
  wchar_t scratch[512] = {};
  wchar_t letter[2] = {};
  if (::GetEnvironmentVariableW(kScratchVariable, scratch, 512) == 0 ||
      ::GetEnvironmentVariableW(kWriterVariable, letter, 2) != 1) {
    GTEST_SKIP() << "runs only as a writer of "
                    "TwoProcessesWritingAtOnceLoseNothingAndSeeNoTornValue";
  }
  typesdll_test::ScratchRegistry shared(scratch);
  EXPECT_EQ(typesdll_test::runWriter(static_cast<char>(letter[0])), 0);
}

}  // namespace
