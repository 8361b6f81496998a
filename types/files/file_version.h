#ifndef TYPES_FILES_FILE_VERSION_H
#define TYPES_FILES_FILE_VERSION_H

// The fixed file version that a Windows executable or library carries in its version resource,
// read from the PE file format itself so that it works on every platform. File::get_version reads
// it from a file; this reads it from bytes in memory.

#include <cstddef>
#include <string>

#include "types/export.h"

namespace TypesDll {

// "major.minor.build.revision" of the image's fixed version information; empty when the image
// has no version resource or is not a readable PE image. Never reads outside the bytes given.
TYPESDLL_API std::string fileVersionFromImage(const unsigned char* image, std::size_t size);

}  // namespace TypesDll

#endif
