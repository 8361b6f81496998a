// Child test processes on POSIX: posix_spawn of /proc/self/exe.
#include "support/child_test.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

// This is the current process's environment, which is copied into the child's environment below.
extern char** environ;

namespace typesdll_test {

struct ChildTest::Process {
  pid_t pid = -1;
  bool waited = false;
};

// Builds the child's environment from this one minus any variable named in `environment`, then
// appends the added pairs, so an added name overrides an inherited one. The strings in entries
// must stay alive until posix_spawn has read envp.
ChildTest::ChildTest(const std::string& filter, const EnvironmentVariables& environment)
    : process_(std::make_unique<Process>()) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    // A name runs to the first '='; an entry without one is compared whole.
    const std::string_view name = text.substr(0, text.find('='));
    bool replaced = false;
    for (const auto& [added, value] : environment) replaced = replaced || added == name;
    if (!replaced) entries.emplace_back(*entry);
  }
  for (const auto& [name, value] : environment) entries.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  std::string program = "/proc/self/exe";
  std::string filterArgument = "--gtest_filter=" + filter;
  char* argv[] = {program.data(), filterArgument.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // stdout is opened on /dev/null first and stderr is then duplicated from it. In the other order,
  // stderr would copy the parent's stdout.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const int failed =
      ::posix_spawn(&process_->pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno, so that number is what strerror
  // receives.
  if (failed != 0) {
    throw std::runtime_error(std::string("cannot start the child test: ") + std::strerror(failed));
  }
}

ChildTest::~ChildTest() { wait(); }

int ChildTest::wait() {
  // The flag is set before waiting, so a later call, including the destructor's, returns the
  // stored code instead of waiting again on a reaped pid.
  if (process_->waited) return exitCode_;
  process_->waited = true;
  int status = 0;
  pid_t ended;
  do {
    ended = ::waitpid(process_->pid, &status, 0);
  } while (ended < 0 && errno == EINTR);
  // A child that was ended by a signal reports -1.
  exitCode_ = ended == process_->pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return exitCode_;
}

}  // namespace typesdll_test
