#ifndef TESTS_SUPPORT_IO_FAULT_WALK_H
#define TESTS_SUPPORT_IO_FAULT_WALK_H

// Walks a save over every one of its I/O steps: the save runs once to count its steps (it must
// succeed), then once for each step n with that step failing, and once for each step n with the
// disk full from that step on (a write there stops half-way). Before every run `prepare` sets up
// the starting state; after every run `check` judges what the save left behind.

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "types/platform/io_faults.h"

namespace typesdll_test {

struct FaultRun {
  TypesDll::platform::IoFault fault = TypesDll::platform::IoFault::None;
  long long step = 0;     // 0 for the counting run
  bool injected = false;  // whether the fault happened (a full disk needs a later write)
  bool saved = false;     // what the save answered
};

// Walks the save and returns the number of steps it took; each run is named in the failure text
// of the checks (SCOPED_TRACE). A save may retry a failed step and succeed: `check` compares what
// it answered with what it left.
long long walkIoFaults(const std::function<void()>& prepare, const std::function<bool()>& save,
                       const std::function<void(const FaultRun&)>& check);

// The files of a folder and its subfolders (relative name -> content), to compare the state
// after a save with the state before it or after a successful one.
using FolderState = std::map<std::string, std::string>;
FolderState folderState(const std::filesystem::path& folder);
// Empties a folder and fills it with the given files.
void restoreFolder(const std::filesystem::path& folder, const FolderState& state);

}  // namespace typesdll_test

#endif
