#ifndef TYPES_FILES_FILE_VERSION_H
#define TYPES_FILES_FILE_VERSION_H

// The fixed file version that a Windows executable or library carries in its version resource.
// File::get_version reads it from a file (through the system's reader on Windows); this reads it
// from bytes in memory with the library's own reader of the PE file format, on every platform.

#include <cstddef>
#include <string>

#include "types/export.h"

namespace TypesDll {

// "major.minor.build.revision" of the image's fixed version information; empty when the image
// has no version resource or is not a readable PE image. Never reads outside the bytes given.
TYPESDLL_API std::string fileVersionFromImage(const unsigned char* image, std::size_t size);

}  // namespace TypesDll

#endif
