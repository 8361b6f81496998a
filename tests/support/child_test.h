#ifndef TESTS_SUPPORT_CHILD_TEST_H
#define TESTS_SUPPORT_CHILD_TEST_H

// Runs tests of this same test program in a child process: for what only a fresh process shows
// (state that is loaded once per process) and for several processes working at once. The child
// test learns what to do from environment variables and skips itself when they are missing, so
// that an ordinary run of the program passes over it.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace typesdll_test {

using EnvironmentVariables = std::vector<std::pair<std::string, std::string>>;

class ChildTest {
public:
  // Starts this program running only the tests that the GoogleTest `filter` selects, with
  // `environment` (UTF-8 names and values) added to this process's own; its output is discarded.
  // Throws std::runtime_error when the program cannot be started.
  ChildTest(const std::string& filter, const EnvironmentVariables& environment);
  // Waits for the child if wait() has not.
  ~ChildTest();
  ChildTest(const ChildTest&) = delete;
  ChildTest& operator=(const ChildTest&) = delete;

  // Waits for the child to end; answers its exit code, or -1 when it did not exit by itself.
  int wait();

private:
  struct Process;
  std::unique_ptr<Process> process_;
  int exitCode_ = -1;
};

// Runs the child to its end; answers its exit code.
inline int runChildTest(const std::string& filter, const EnvironmentVariables& environment) {
  return ChildTest(filter, environment).wait();
}

}  // namespace typesdll_test

#endif
