#ifndef TYPES_PLATFORM_WHOLE_FILE_H
#define TYPES_PLATFORM_WHOLE_FILE_H

// Writes that land whole or not at all: a failure part-way (a full disk, an I/O error) never
// leaves a file that holds part of the new content where a reader would take it for good. Built
// on the binary-file and file-system parts of this layer, the same code on every platform.

#include <cstddef>
#include <filesystem>
#include <functional>

namespace TypesDll::platform {

// Writes all bytes, repeating short writes; false at the first failed write.
bool writeWhole(int handle, const void* data, std::size_t size);

// Appends all bytes to a file opened for appending. After a failure part-way the file is cut back
// to its length before the call, unless another writer has added to it meanwhile. A write that
// goes through at once costs nothing beyond that one write.
bool appendWhole(int handle, const void* data, std::size_t size);

// Writes the file `target` through `content`, which gets an open handle and answers whether it
// wrote everything (it must not close the handle). The content reaches the disk before the call
// answers true. With `replace` the content goes to a scratch file beside the target, which then
// takes the target's place in one rename: after any failure the previous file is untouched and
// the scratch file is gone. Without `replace` the target is created exclusively (false when it
// exists) and removed again after a failure. A target that is a symbolic link keeps the link:
// the file it points to is replaced.
bool saveFileWhole(const std::filesystem::path& target, bool replace,
                   const std::function<bool(int handle)>& content);

// Renames a file, replacing an existing target in one step.
bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Gives a file that will replace `existing` the access rights of that file; false when `existing`
// may not be written by this process, so a save never gets round a file's write protection.
bool adoptAccessOf(const std::filesystem::path& existing, int handle);

}  // namespace TypesDll::platform

#endif
