// The fault-injection seam of the file I/O; the same code on every platform.
#include "types/platform/io_faults.h"

#include <atomic>
#include <cerrno>

namespace TypesDll::platform {

#if defined(TYPESDLL_IO_FAULTS)
namespace {

// Read first with a relaxed load, so an unarmed seam costs one load per step; startIoFaults clears
// it while it resets the other fields and sets it last.
std::atomic<bool> armed{false};
std::atomic<IoFault> fault{IoFault::None};
std::atomic<long long> failAt{0};
// Counts every step seen while armed, failed ones included; the n-th step since startIoFaults gets
// number n, counting from 1.
std::atomic<long long> steps{0};
std::atomic<bool> injected{false};

// Whether this step is the failing one, or (disk full) at or after it.
enum class Verdict { Run, Fail, FailPartly };

// With DiskFull at 3: a Write as step 3 gets FailPartly, a Flush or Write as step 4 or later gets
// Fail, and a Create or Rename at any number runs. With Fail at 3, only step 3 fails, whatever its
// kind.
Verdict countStep(IoStep step) {
  if (!armed.load(std::memory_order_relaxed)) return Verdict::Run;
  const long long n = steps.fetch_add(1) + 1;
  const long long at = failAt.load();
  switch (fault.load()) {
    case IoFault::None: return Verdict::Run;
    case IoFault::Fail:
      if (n != at) return Verdict::Run;
      errno = EIO;
      injected = true;
      return Verdict::Fail;
    case IoFault::DiskFull:
      if (n < at || (step != IoStep::Write && step != IoStep::Flush)) return Verdict::Run;
      errno = ENOSPC;
      injected = true;
      return n == at && step == IoStep::Write ? Verdict::FailPartly : Verdict::Fail;
  }
  return Verdict::Run;
}

}  // namespace

namespace io_faults {

bool stepFails(IoStep step) { return countStep(step) != Verdict::Run; }

// Maps the verdict to a byte count; FailPartly halves it, so a 7-byte write may move 3 bytes and a
// 1-byte write 0.
long long writeAllowance(std::size_t size) {
  switch (countStep(IoStep::Write)) {
    case Verdict::Run: return static_cast<long long>(size);
    case Verdict::FailPartly: return static_cast<long long>(size / 2);
    case Verdict::Fail: return -1;
  }
  return -1;
}

}  // namespace io_faults

void startIoFaults(IoFault kind, long long at) {
  armed = false;
  fault = kind;
  failAt = at;
  steps = 0;
  injected = false;
  armed = true;
}

void stopIoFaults() { armed = false; }
long long ioStepsSeen() { return steps.load(); }
bool ioFaultInjected() { return injected.load(); }

#else

// Without the seam, arming does nothing and the queries report no steps and no fault.
void startIoFaults(IoFault, long long) {}
void stopIoFaults() {}
long long ioStepsSeen() { return 0; }
bool ioFaultInjected() { return false; }

#endif

}  // namespace TypesDll::platform
