/*
 * Checks on Linux that SetName renames a thread as the kernel sees it, reading the name back from
 * /proc/self/task/<id>/comm. One test renames the calling thread with names that fit, run long, or
 * would split a two-byte character at the length limit. The other names a worker thread by its id
 * while the worker spins until it is released.
 */
#include "types/core/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

namespace {

using TypesDll::Thread::getCurrentThreadID;
using TypesDll::Thread::SetName;

// A comm file that cannot be opened leaves the name empty, so a failed lookup reads as "".
std::string kernelName(unsigned long threadId) {
  std::ifstream comm("/proc/self/task/" + std::to_string(threadId) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

TEST(ThreadPosix, SetNameNamesTheThreadWithTheKernelsShortName) {
  struct Case {
    std::string name;
    std::string kept;
  };
  const Case cases[] = {
      {"loader", "loader"},
      {"WorkingTimeCounter", "WorkingTimeCoun"},
      // 14 ASCII bytes and a two-byte character: the character is not cut in two.
      {"abcdefghijklmn\xC3\xBCx", "abcdefghijklmn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected names show the 15-byte cut: "WorkingTimeCounter" has 18 bytes and keeps
    // "WorkingTimeCoun".
    SetName(getCurrentThreadID(), c.name);
    EXPECT_EQ(kernelName(getCurrentThreadID()), c.kept);
  }
}

TEST(ThreadPosix, SetNameNamesAnotherThreadById) {
  std::atomic<unsigned long> id{0};
  std::atomic<bool> done{false};
  // The worker publishes its id and then stays alive until done is set, so its task entry still
  // exists when its name is read.
  std::thread worker([&] {
    id = getCurrentThreadID();
    while (!done) std::this_thread::yield();
  });
  while (id == 0) std::this_thread::yield();
  SetName(id, "other");
  EXPECT_EQ(kernelName(id), "other");
  // Naming another thread by id must leave the caller's own name unchanged.
  EXPECT_NE(kernelName(getCurrentThreadID()), "other");
  done = true;
  worker.join();
}

}  // namespace
