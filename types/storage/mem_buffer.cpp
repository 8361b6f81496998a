/*
 * Implements the byte buffer's storage, its growth and the stored layouts of raw blocks and texts.
 * Each add first reserves room through requiredEmptySpace, which grows the storage by doubling
 * from 1024 bytes, and only then appends, so a refused add writes nothing. Reads advance the
 * mutable read position apart from the write position and check the readable size before copying.
 * Copies go through setBuffer, while moves hand the storage over and leave the source empty.
 */
#include "types/storage/mem_buffer.h"

#include <limits>
#include <new>
#include <utility>

#include "types/base/detail/unicode.h"

namespace TypesDll {

namespace {

constexpr std::size_t kFirstAllocation = 1024;
// The largest count a 32-bit prefix can hold; longer texts are refused.
constexpr std::uint64_t kMaxCount = std::numeric_limits<std::uint32_t>::max();

}  // namespace

MEMBuffer::MEMBuffer(const MEMBuffer& other) { *this = other; }

MEMBuffer& MEMBuffer::operator=(const MEMBuffer& other) {
  if (this == &other) return *this;
  clear();
  // Only the written bytes are copied, so the copy's allocated size equals the source's write
  // position and the zero tail is dropped.
  if (other.writePosition > 0) setBuffer(other.buffer, other.writePosition);
  return *this;
}

MEMBuffer::MEMBuffer(MEMBuffer&& other) noexcept
    : buffer(std::exchange(other.buffer, nullptr)),
      allocatedSize(std::exchange(other.allocatedSize, 0)),
      writePosition(std::exchange(other.writePosition, 0)),
      readPosition(std::exchange(other.readPosition, 0)) {}

MEMBuffer& MEMBuffer::operator=(MEMBuffer&& other) noexcept {
  if (this == &other) return *this;
  clear();
  buffer = std::exchange(other.buffer, nullptr);
  allocatedSize = std::exchange(other.allocatedSize, 0);
  writePosition = std::exchange(other.writePosition, 0);
  readPosition = std::exchange(other.readPosition, 0);
  return *this;
}

MEMBuffer::~MEMBuffer() { clear(); }

void MEMBuffer::clear() {
  delete[] buffer;
  buffer = nullptr;
  allocatedSize = 0;
  writePosition = 0;
  readPosition = 0;
}

void MEMBuffer::setBuffer(const unsigned char* data, std::size_t size) {
  // Copy first: `data` may point into this buffer's own storage.
  unsigned char* copy = nullptr;
  if (size > 0) {
    copy = new unsigned char[size];
    std::memcpy(copy, data, size);
  }
  clear();
  buffer = copy;
  // The storage is exactly `size` long, so reads stop at the end of the copied data.
  allocatedSize = size;
  writePosition = size;
}

std::size_t MEMBuffer::getNewSize() const {
  return allocatedSize == 0 ? kFirstAllocation : static_cast<std::size_t>(allocatedSize) * 2;
}

bool MEMBuffer::grow(std::size_t n) {
  if (n > std::numeric_limits<std::size_t>::max() - writePosition) return false;
  std::size_t newSize = getNewSize();
  // When doubling overflows or still lacks room, the new size is exactly what is needed: with 1024
  // allocated, 1000 written and n = 5000, doubling gives 2048, which leaves only 1048 free, so the
  // new size is 6000.
  if (newSize < allocatedSize || n > newSize - writePosition) newSize = writePosition + n;
  // Zero-filled so that bytes beyond the write position read as zeros.
  auto* block = new unsigned char[newSize]();
  if (buffer != nullptr) std::memcpy(block, buffer, allocatedSize);
  delete[] buffer;
  buffer = block;
  allocatedSize = newSize;
  return true;
}

bool MEMBuffer::add(const void* data, std::size_t size) {
  // Room for the length and the bytes together, so that a block that does not fit leaves no
  // length behind.
  const std::uint64_t length = size;
  if (size > std::numeric_limits<std::size_t>::max() - sizeof length ||
      !requiredEmptySpace(sizeof length + size)) {
    return false;
  }
  appendBytes(&length, sizeof length);
  if (size > 0) appendBytes(data, size);
  return true;
}

bool MEMBuffer::get(void* data, std::size_t size) const {
  std::uint64_t length = 0;
  if (getReadableSize() < sizeof length) return false;
  std::memcpy(&length, buffer + readPosition, sizeof length);
  // The length is consumed before it is compared, so a mismatch still moves past it.
  readPosition += sizeof length;
  if (length != size || getReadableSize() < size) return false;
  if (size > 0) std::memcpy(data, buffer + readPosition, size);
  readPosition += size;
  return true;
}

template <>
bool MEMBuffer::add<std::string>(const std::string& text) {
  if (text.size() > kMaxCount) return false;
  const auto count = static_cast<std::uint32_t>(text.size());
  if (!requiredEmptySpace(sizeof count + text.size())) return false;
  appendBytes(&count, sizeof count);
  appendBytes(text.data(), text.size());
  return true;
}

template <>
bool MEMBuffer::add<std::wstring>(const std::wstring& text) {
  const std::size_t units = detail::utf16UnitCount(text);
  // Each unit takes two bytes, so half the 32-bit limit keeps the byte count representable.
  if (units > kMaxCount / 2) return false;
  const auto count = static_cast<std::uint32_t>(units * 2);
  if (!requiredEmptySpace(sizeof count + count)) return false;
  appendBytes(&count, sizeof count);
  // Encodes straight into the storage reserved above; the count already holds the number of bytes
  // written.
  detail::writeUtf16le(text, buffer + writePosition);
  writePosition += count;
  return true;
}

namespace {

// Reads the 32-bit count of a text; the count stays consumed even when its bytes are missing.
bool readCount(const MEMBuffer& buffer, std::uint32_t& count) {
  return buffer.get(count) && buffer.getReadableSize() >= count;
}

}  // namespace

template <>
bool MEMBuffer::get<std::string>(std::string& text) const {
  std::uint32_t count = 0;
  if (!readCount(*this, count)) return false;
  text.assign(reinterpret_cast<const char*>(buffer + readPosition), count);
  readPosition += count;
  return true;
}

template <>
bool MEMBuffer::get<std::wstring>(std::wstring& text) const {
  std::uint32_t count = 0;
  if (!readCount(*this, count)) return false;
  // An odd count decodes count/2 units, but the whole count is skipped below: a count of 5 gives 2
  // units and moves the read position by 5 bytes.
  text = detail::decodeUtf16le(buffer + readPosition, count / 2);
  readPosition += count;
  return true;
}

}  // namespace TypesDll
