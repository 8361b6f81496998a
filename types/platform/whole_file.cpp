// Writes that land whole or not at all; the same code on every platform.
#include "types/platform/whole_file.h"

#include <atomic>
#include <string>
#include <system_error>

#include "types/platform/binary_file.h"
#include "types/platform/file_system.h"
#include "types/platform/io_faults.h"
#include "types/platform/system.h"

namespace TypesDll::platform {
namespace {

// Beside the target, so the final rename stays on one volume; unique per process and call, so
// two saves of the same file never share a scratch file.
std::filesystem::path scratchBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned long> counter{0};
  std::filesystem::path scratch = target;
  scratch += ".~" + std::to_string(processId()) + "-" + std::to_string(++counter);
  return scratch;
}

std::filesystem::path linkTarget(const std::filesystem::path& target) {
  std::error_code error;
  if (!std::filesystem::is_symlink(target, error)) return target;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
  return error ? target : resolved;
}

bool writeAndFlush(int handle, const std::function<bool(int)>& content) {
  bool ok = content(handle) && flushBinaryFile(handle);
  return closeBinaryFile(handle) && ok;
}

}  // namespace

bool writeWhole(int handle, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const long long written = writeBinaryFile(handle, bytes, size);
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool appendWhole(int handle, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  const long long first = writeBinaryFile(handle, bytes, size);
  if (first == static_cast<long long>(size)) return true;  // the common case: one call, no more
  if (first <= 0) return false;
  // Each write at the end leaves the position behind its bytes: the part written so far lies
  // between `start` and the position, as long as no other writer came in between.
  const long long start = tellBinaryFile(handle) - first;
  auto done = static_cast<std::size_t>(first);
  bool contiguous = start >= 0;
  while (done < size) {
    const long long written = writeBinaryFile(handle, bytes + done, size - done);
    if (written <= 0) {
      if (contiguous && sizeOfBinaryFile(handle) == start + static_cast<long long>(done)) {
        truncateBinaryFile(handle, start);
      }
      return false;
    }
    done += static_cast<std::size_t>(written);
    contiguous = contiguous && tellBinaryFile(handle) == start + static_cast<long long>(done);
  }
  return true;
}

bool saveFileWhole(const std::filesystem::path& target, bool replace,
                   const std::function<bool(int)>& content) {
  if (target.empty()) return false;
  if (!replace) {
    const int handle = openBinaryFile(target, BinaryOpenMode::CreateNew);
    if (handle == -1) return false;
    if (writeAndFlush(handle, content)) return true;
    deleteFile(target);
    return false;
  }
  const std::filesystem::path destination = linkTarget(target);
  const std::filesystem::path scratch = scratchBeside(destination);
  const int handle = openBinaryFile(scratch, BinaryOpenMode::CreateNew);
  if (handle == -1) return false;
  if (!adoptAccessOf(destination, handle)) {
    closeBinaryFile(handle);
    deleteFile(scratch);
    return false;
  }
  if (writeAndFlush(handle, content) && renameFile(scratch, destination)) return true;
  deleteFile(scratch);
  return false;
}

bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (from.empty() || to.empty()) return false;
  if (io_faults::stepFails(IoStep::Rename)) return false;
  try {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return !error;
  } catch (...) {
    return false;
  }
}

}  // namespace TypesDll::platform
