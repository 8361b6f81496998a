// A SQLite file layer that lets the fault-injection seam fail writes and flushes of the registry
// store. Only POSIX code belongs in this folder.
#include "types/platform/posix/sqlite_io_faults.h"

#include "types/platform/io_faults.h"

#if defined(TYPESDLL_IO_FAULTS)

#include <sqlite3.h>

#include <cerrno>
#include <mutex>

namespace TypesDll::platform {
namespace {

// The default file layer, found at registration; every forwarded call goes to it. It stays null
// when there is no default layer or registration failed, and then sqliteFaultLayerName answers
// null.
sqlite3_vfs* realLayer = nullptr;

// The layer's file: its own methods first, the default layer's file right behind it.
struct FaultFile {
  // This must stay the first member so that a sqlite3_file pointer handed over by SQLite can be
  // cast to a FaultFile.
  sqlite3_file base;
  // The default layer's file lives in the bytes right after this struct, and szOsFile reserves
  // room for both.
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real(); }

int faultClose(sqlite3_file* f) { return realOf(f)->pMethods->xClose(realOf(f)); }
int faultRead(sqlite3_file* f, void* out, int size, sqlite3_int64 at) {
  return realOf(f)->pMethods->xRead(realOf(f), out, size, at);
}
int faultWrite(sqlite3_file* f, const void* in, int size, sqlite3_int64 at) {
  // The seam says how many of the size bytes may go through. If all may, the write is normal. If
  // fewer may, that prefix is written and the call fails: size 4096 with an allowance of 100
  // writes 100 bytes and answers SQLITE_FULL. A negative allowance with errno EIO answers
  // SQLITE_IOERR_WRITE instead.
  const long long allowed = io_faults::writeAllowance(static_cast<std::size_t>(size));
  if (allowed == size) return realOf(f)->pMethods->xWrite(realOf(f), in, size, at);
  if (allowed > 0) realOf(f)->pMethods->xWrite(realOf(f), in, static_cast<int>(allowed), at);
  return allowed < 0 && errno == EIO ? SQLITE_IOERR_WRITE : SQLITE_FULL;
}
int faultTruncate(sqlite3_file* f, sqlite3_int64 size) {
  return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int faultSync(sqlite3_file* f, int flags) {
  // A failed Flush step answers an fsync error without reaching the disk.
  if (io_faults::stepFails(IoStep::Flush)) return SQLITE_IOERR_FSYNC;
  return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int faultFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int faultLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int faultUnlock(sqlite3_file* f, int level) {
  return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int faultCheckReservedLock(sqlite3_file* f, int* out) {
  return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int faultFileControl(sqlite3_file* f, int op, void* arg) {
  return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int faultSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int faultDeviceCharacteristics(sqlite3_file* f) {
  return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int faultShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
}
int faultShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void faultShmBarrier(sqlite3_file* f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int faultShmUnmap(sqlite3_file* f, int deleteFlag) {
  return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}
// No memory mapping: every page then goes through xRead and xWrite.
int faultFetch(sqlite3_file*, sqlite3_int64, int, void** out) {
  *out = nullptr;
  return SQLITE_OK;
}
int faultUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// Version 3 makes SQLite use the shared-memory and fetch entries as well; the entries keep the
// field order of sqlite3_io_methods.
const sqlite3_io_methods faultMethods = {
    3,           faultClose,       faultRead,        faultWrite,
    faultTruncate, faultSync,      faultFileSize,    faultLock,
    faultUnlock, faultCheckReservedLock, faultFileControl, faultSectorSize,
    faultDeviceCharacteristics, faultShmMap, faultShmLock, faultShmBarrier,
    faultShmUnmap, faultFetch,     faultUnfetch,
};

// pMethods starts null so that SQLite does not call xClose on this file when the default layer
// fails to open it; only a successful open gets the forwarding methods.
int faultOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* wrapper = reinterpret_cast<FaultFile*>(file);
  wrapper->base.pMethods = nullptr;
  const int rc = realLayer->xOpen(realLayer, name, wrapper->real(), flags, outFlags);
  if (rc == SQLITE_OK) wrapper->base.pMethods = &faultMethods;
  return rc;
}

// A copy of the default layer with its own name, size and open function; every other function, and
// pAppData, stay the default layer's.
sqlite3_vfs faultLayer;

}  // namespace

// Registers the layer once per process, not as the default, and answers its name for
// sqlite3_open_v2; later calls only read the outcome of that first call.
const char* sqliteFaultLayerName() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    realLayer = sqlite3_vfs_find(nullptr);
    if (realLayer == nullptr) return;
    faultLayer = *realLayer;
    faultLayer.zName = "typesdll-io-faults";
    // SQLite allocates this many bytes for each open file: the wrapper followed by the default
    // layer's file.
    faultLayer.szOsFile = static_cast<int>(sizeof(FaultFile)) + realLayer->szOsFile;
    faultLayer.pNext = nullptr;
    faultLayer.xOpen = faultOpen;
    // The default layer's functions find their own data through pAppData, which is copied.
    if (sqlite3_vfs_register(&faultLayer, 0) != SQLITE_OK) realLayer = nullptr;
  });
  return realLayer != nullptr ? faultLayer.zName : nullptr;
}

}  // namespace TypesDll::platform

#else

namespace TypesDll::platform {

const char* sqliteFaultLayerName() { return nullptr; }

}  // namespace TypesDll::platform

#endif
