#ifndef TYPES_PLATFORM_IO_FAULTS_H
#define TYPES_PLATFORM_IO_FAULTS_H

// Failures injected into the file I/O of this layer, so that tests can make each step of a save
// fail in turn and check what the save leaves behind. A step is one of: opening a file for
// writing (which creates it when missing), one write call, one flush to the disk, one rename.
// The seam is compiled in only where TYPESDLL_IO_FAULTS is defined (builds with tests); elsewhere
// arming it does nothing and every step runs normally.
//
// Steps are counted process-wide from the last `startIoFaults`, over all threads.

#include <cstddef>

#include "types/export.h"

namespace TypesDll::platform {

enum class IoStep { Create, Write, Flush, Rename };

enum class IoFault {
  None,        // only count the steps
  Fail,        // the n-th step fails (error EIO); later steps run normally
  DiskFull,    // the n-th step, when it is a write, writes half its bytes; from the n-th step on
               // every write and flush fails (ENOSPC), as on a full disk
};

// Starts counting at 0; with a fault, the `failAt`-th step (from 1) is the one that fails.
TYPESDLL_API void startIoFaults(IoFault fault = IoFault::None, long long failAt = 0);
// Stops injecting; the count stays readable.
TYPESDLL_API void stopIoFaults();
// Steps seen since `startIoFaults` (also those that failed).
TYPESDLL_API long long ioStepsSeen();
// Whether a fault was injected since `startIoFaults`.
TYPESDLL_API bool ioFaultInjected();

namespace io_faults {

#if defined(TYPESDLL_IO_FAULTS)
// Called by the layer before each step: true when the step must fail (errno is then set).
bool stepFails(IoStep step);
// Called before a write of `size` bytes: the number of bytes the write may transfer, or -1 when
// it must fail (errno is then set).
long long writeAllowance(std::size_t size);
#else
inline bool stepFails(IoStep) { return false; }
inline long long writeAllowance(std::size_t size) { return static_cast<long long>(size); }
#endif

}  // namespace io_faults
}  // namespace TypesDll::platform

#endif
