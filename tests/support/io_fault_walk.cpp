/*
 * Drives a save under the platform's I/O fault injector. One clean run counts the save's I/O
 * steps, then each fault kind gets one run for every step from 1 to that count. Every run is
 * preceded by prepare and followed by check. folderState and restoreFolder snapshot a folder's
 * files and rebuild them, so prepare can reset the folder between runs.
 */
#include "support/io_fault_walk.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace typesdll_test {

using TypesDll::platform::IoFault;

long long walkIoFaults(const std::function<void()>& prepare, const std::function<bool()>& save,
                       const std::function<void(const FaultRun&)>& check) {
  prepare();
  TypesDll::platform::startIoFaults();
  FaultRun counted;
  counted.saved = save();
  TypesDll::platform::stopIoFaults();
  // Taken from the clean run: a count of 3 gives six faulted runs below, steps 1 to 3 for each
  // fault kind.
  const long long steps = TypesDll::platform::ioStepsSeen();
  {
    SCOPED_TRACE("the save without faults");
    EXPECT_TRUE(counted.saved);
    EXPECT_GT(steps, 0);
    check(counted);
  }
  for (const IoFault fault : {IoFault::Fail, IoFault::DiskFull}) {
    for (long long step = 1; step <= steps; ++step) {
      SCOPED_TRACE(std::string(fault == IoFault::Fail ? "step " : "disk full from step ") +
                   std::to_string(step) + " of " + std::to_string(steps));
      prepare();
      TypesDll::platform::startIoFaults(fault, step);
      FaultRun run{fault, step, false, save()};
      TypesDll::platform::stopIoFaults();
      // Read after stopping, because a DiskFull fault armed past the last write never fires, and
      // check must tell that case apart.
      run.injected = TypesDll::platform::ioFaultInjected();
      check(run);
    }
  }
  return steps;
}

FolderState folderState(const std::filesystem::path& folder) {
  FolderState state;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    state[std::filesystem::relative(entry.path(), folder).generic_string()] =
        readBytes(entry.path());
  }
  return state;
}

void restoreFolder(const std::filesystem::path& folder, const FolderState& state) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::filesystem::remove_all(entry.path());
  }
  for (const auto& [name, content] : state) {
    const std::filesystem::path file = folder / name;
    std::filesystem::create_directories(file.parent_path());
    writeBytes(file, content);
  }
}

}  // namespace typesdll_test
