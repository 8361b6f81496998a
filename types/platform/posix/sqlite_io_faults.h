#ifndef TYPES_PLATFORM_POSIX_SQLITE_IO_FAULTS_H
#define TYPES_PLATFORM_POSIX_SQLITE_IO_FAULTS_H

// The registry store's SQLite files under the fault-injection seam (io_faults.h): the name of a
// SQLite file layer that passes everything to the default one but asks the seam before each
// write and each flush to disk. Null where the seam is not built in (the default layer is used).

namespace TypesDll::platform {

const char* sqliteFaultLayerName();

}  // namespace TypesDll::platform

#endif
