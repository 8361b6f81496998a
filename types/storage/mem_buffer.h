#ifndef TYPES_STORAGE_MEM_BUFFER_H
#define TYPES_STORAGE_MEM_BUFFER_H

// A growable byte buffer with a write position and a separate read position. Records save
// themselves into it and load themselves back from it; values are stored raw, little-endian and
// unaligned. Layouts: a raw block is a 64-bit length and the bytes; a scalar is its own bytes; a
// std::string is a 32-bit byte count and the bytes; a std::wstring is a 32-bit byte count and
// UTF-16LE units on every platform.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "types/export.h"

namespace TypesDll {

class TYPESDLL_API MEMBuffer {
public:
  MEMBuffer() = default;
  // Copies behave as assignment: only the written bytes are copied, read position 0.
  MEMBuffer(const MEMBuffer& other);
  MEMBuffer& operator=(const MEMBuffer& other);
  // Moves take the storage and all positions; the source is left empty.
  MEMBuffer(MEMBuffer&& other) noexcept;
  MEMBuffer& operator=(MEMBuffer&& other) noexcept;
  virtual ~MEMBuffer();

  // Frees the storage; the buffer is empty and reusable.
  void clear();
  // Replaces the content by a copy of `size` bytes, to be read from the start.
  void setBuffer(const unsigned char* data, std::size_t size);

  // Appends a raw block: its 64-bit length, then the bytes. False, with nothing written, when the
  // block cannot fit in memory.
  bool add(const void* data, std::size_t size);
  // Reads a raw block of exactly `size` bytes. When the stored length differs or the bytes are
  // missing the answer is false and the 8 length bytes stay consumed.
  bool get(void* data, std::size_t size) const;

  // Scalars (integers, bool, double) as their own bytes; std::string and std::wstring by the
  // specialisations below. A failed get consumes nothing for scalars.
  template <class T>
  bool add(const T& value);
  template <class T>
  bool get(T& value) const;

  // The written bytes are getBuffer()[0, getWritePosition()); the storage may be longer, and
  // bytes beyond the write position are zero.
  const unsigned char* getBuffer() const { return buffer; }
  std::uint64_t getAllocatedSize() const { return allocatedSize; }
  std::uint64_t getWritePosition() const { return writePosition; }
  std::uint64_t getReadPosition() const { return readPosition; }
  // Bytes left to read. Reads end at the allocated size, not at the write position, so a buffer
  // read right after it was written reads its zero tail as zeros.
  std::uint64_t getReadableSize() const {
    return allocatedSize > readPosition ? allocatedSize - readPosition : 0;
  }

private:
  std::size_t getNewSize() const;
  bool requiredEmptySpace(std::size_t n) {
    if (buffer != nullptr && allocatedSize - writePosition >= n) return true;
    return grow(n);
  }
  bool grow(std::size_t n);
  void appendBytes(const void* data, std::size_t size) {
    std::memcpy(buffer + writePosition, data, size);
    writePosition += size;
  }
  template <class T>
  static constexpr bool isScalar =
      std::is_arithmetic_v<T> || std::is_enum_v<T>;

  unsigned char* buffer = nullptr;
  std::uint64_t allocatedSize = 0;
  std::uint64_t writePosition = 0;
  mutable std::uint64_t readPosition = 0;
};

static_assert(std::endian::native == std::endian::little,
              "stored buffers are little-endian and values are copied as they lie in memory");

template <class T>
bool MEMBuffer::add(const T& value) {
  static_assert(isScalar<T>, "MEMBuffer stores integers, bool, double, std::string and std::wstring");
  if (!requiredEmptySpace(sizeof(T))) return false;
  appendBytes(&value, sizeof(T));
  return true;
}

template <class T>
bool MEMBuffer::get(T& value) const {
  static_assert(isScalar<T>, "MEMBuffer reads integers, bool, double, std::string and std::wstring");
  if (getReadableSize() < sizeof(T)) return false;
  std::memcpy(&value, buffer + readPosition, sizeof(T));
  readPosition += sizeof(T);
  return true;
}

// A stored byte other than 0 and 1 reads as true rather than as an invalid bool.
template <>
inline bool MEMBuffer::get<bool>(bool& value) const {
  if (getReadableSize() < 1) return false;
  value = buffer[readPosition] != 0;
  readPosition += 1;
  return true;
}

// A text longer than a 32-bit count can describe is refused (false, nothing written).
template <>
TYPESDLL_API bool MEMBuffer::add<std::string>(const std::string& text);
template <>
TYPESDLL_API bool MEMBuffer::add<std::wstring>(const std::wstring& text);
// False when the 4 count bytes are missing (nothing consumed) or fewer bytes than the count
// remain (the count stays consumed, the text is unchanged).
template <>
TYPESDLL_API bool MEMBuffer::get<std::string>(std::string& text) const;
// A trailing odd byte of the stored count is consumed and ignored.
template <>
TYPESDLL_API bool MEMBuffer::get<std::wstring>(std::wstring& text) const;

}  // namespace TypesDll

#endif
