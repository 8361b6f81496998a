/*
 * Reads the fixed version numbers from a PE image given as a byte source, without loading the
 * image. Reader turns offsets into little-endian values. Image checks the headers and keeps the
 * section table and resource root, so that addresses of the loaded image map back to file offsets.
 * versionResource walks the resource tree through its type, name and language levels to the
 * version block. readFixedVersion steps over the block's key to the fixed information, and
 * versionText prints its two words as four dotted numbers. A failed read or check makes the result
 * empty.
 */
#include "types/files/detail/pe_version.h"

#include <vector>

namespace TypesDll::files_detail {
namespace {

constexpr std::uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr std::uint16_t kDosSignature = 0x5A4D;     // "MZ"
constexpr std::uint16_t kPe32 = 0x10B;
constexpr std::uint16_t kPe32Plus = 0x20B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint32_t kVersionResourceType = 16;
constexpr std::uint32_t kVersionInfoId = 1;
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr std::uint32_t kSubdirectoryBit = 0x80000000;
constexpr std::size_t kFixedInfoSize = 52;

// Little-endian reads that fail instead of leaving the source.
class Reader {
public:
  explicit Reader(const ByteSource& source) : source_(source) {}

  bool bytes(std::uint64_t offset, void* out, std::size_t size) const {
    return source_.read(offset, out, size);
  }

  bool u16(std::uint64_t offset, std::uint16_t& value) const {
    unsigned char b[2];
    if (!source_.read(offset, b, 2)) return false;
    value = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    return true;
  }

  bool u32(std::uint64_t offset, std::uint32_t& value) const {
    unsigned char b[4];
    if (!source_.read(offset, b, 4)) return false;
    value = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
            (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    return true;
  }

private:
  const ByteSource& source_;
};

struct Section {
  std::uint32_t virtualAddress;
  std::uint32_t rawSize;
  std::uint32_t rawOffset;
};

class Image {
public:
  explicit Image(const ByteSource& source) : read_(source) {}

  // Follows the chain from the MZ header to the PE offset at 0x3C, then the signature, the COFF
  // header and the optional header. Any mismatch or short read fails.
  bool open() {
    std::uint16_t dos = 0;
    std::uint32_t peOffset = 0;
    std::uint32_t signature = 0;
    if (!read_.u16(0, dos) || dos != kDosSignature) return false;
    if (!read_.u32(0x3C, peOffset) || !read_.u32(peOffset, signature)) return false;
    if (signature != kPeSignature) return false;
    const std::uint64_t coff = std::uint64_t{peOffset} + 4;
    std::uint16_t sectionCount = 0;
    std::uint16_t optionalSize = 0;
    if (!read_.u16(coff + 2, sectionCount) || !read_.u16(coff + 16, optionalSize)) return false;
    // The optional header follows the 20-byte COFF header, and its size, read at COFF +16, also
    // places the section table.
    const std::uint64_t optional = coff + 20;
    std::uint16_t magic = 0;
    if (!read_.u16(optional, magic)) return false;
    std::uint64_t countOffset = 0;
    // The data-directory count sits at different offsets in PE32 and PE32+ headers; any other
    // magic is rejected.
    if (magic == kPe32) {
      countOffset = 92;
    } else if (magic == kPe32Plus) {
      countOffset = 108;
    } else {
      return false;
    }
    std::uint32_t directoryCount = 0;
    if (!read_.u32(optional + countOffset, directoryCount)) return false;
    // Directory entries are 8 bytes each and follow the count, so the resource entry (index 2)
    // starts 20 bytes past the count: at 112 for PE32 and 128 for PE32+.
    const std::uint64_t entry = countOffset + 4 + 8 * kResourceDirectoryIndex;
    // The entry must fall within both the declared count and the optional header's size.
    if (directoryCount <= kResourceDirectoryIndex || entry + 8 > optionalSize) return false;
    if (!read_.u32(optional + entry, resourceRva_)) return false;
    if (resourceRva_ == 0) return false;

    const std::uint64_t table = optional + optionalSize;
    sections_.reserve(sectionCount);
    for (std::uint16_t i = 0; i < sectionCount; ++i) {
      // Section headers are 40 bytes each. Only the address, raw size and raw offset, at +12, +16
      // and +20, are kept.
      const std::uint64_t header = table + 40ULL * i;
      Section section{};
      if (!read_.u32(header + 12, section.virtualAddress) ||
          !read_.u32(header + 16, section.rawSize) || !read_.u32(header + 20, section.rawOffset)) {
        return false;
      }
      sections_.push_back(section);
    }
    return true;
  }

  // The file offset of `length` bytes at an address of the loaded image, when the file holds them.
  bool fileOffset(std::uint64_t rva, std::uint64_t length, std::uint64_t& offset) const {
    for (const Section& section : sections_) {
      // The whole range must lie within the section's raw data, so bytes that exist only in memory
      // fail. With address 0x2000 and raw offset 0x600, rva 0x2010 maps to file offset 0x610. The
      // first section that covers the range wins.
      if (rva >= section.virtualAddress &&
          rva + length <= std::uint64_t{section.virtualAddress} + section.rawSize) {
        offset = std::uint64_t{section.rawOffset} + (rva - section.virtualAddress);
        return true;
      }
    }
    return false;
  }

  bool u16At(std::uint64_t rva, std::uint16_t& value) const {
    std::uint64_t offset = 0;
    return fileOffset(rva, 2, offset) && read_.u16(offset, value);
  }

  bool u32At(std::uint64_t rva, std::uint32_t& value) const {
    std::uint64_t offset = 0;
    return fileOffset(rva, 4, offset) && read_.u32(offset, value);
  }

  bool bytesAt(std::uint64_t rva, void* out, std::size_t size) const {
    std::uint64_t offset = 0;
    return fileOffset(rva, size, offset) && read_.bytes(offset, out, size);
  }

  std::uint32_t resourceRva() const { return resourceRva_; }

private:
  Reader read_;
  std::uint32_t resourceRva_ = 0;
  std::vector<Section> sections_;
};

struct DirectoryEntry {
  std::uint32_t name;
  std::uint32_t target;
};

// The entries of one resource directory at an offset from the resource root.
bool directoryEntries(const Image& image, std::uint32_t directory,
                      std::vector<DirectoryEntry>& entries) {
  // The 16-byte directory header holds the counts of named and id entries at +12 and +14, and
  // their 8-byte entries follow it.
  entries.clear();
  const std::uint64_t base = std::uint64_t{image.resourceRva()} + directory;
  std::uint16_t named = 0;
  std::uint16_t ids = 0;
  if (!image.u16At(base + 12, named) || !image.u16At(base + 14, ids)) return false;
  const std::size_t count = std::size_t{named} + ids;
  std::vector<unsigned char> raw(count * 8);
  // All entries are read in one call, so they must lie inside one section; an empty directory
  // reads nothing and succeeds.
  if (count > 0 && !image.bytesAt(base + 16, raw.data(), raw.size())) return false;
  const auto u32 = [&raw](std::size_t at) {
    return static_cast<std::uint32_t>(raw[at]) | (static_cast<std::uint32_t>(raw[at + 1]) << 8) |
           (static_cast<std::uint32_t>(raw[at + 2]) << 16) |
           (static_cast<std::uint32_t>(raw[at + 3]) << 24);
  };
  for (std::size_t i = 0; i < count; ++i) entries.push_back({u32(8 * i), u32(8 * i + 4)});
  return true;
}

// The high bit of the target tells a subdirectory from a data entry; the rest is an offset from
// the resource root.
bool isSubdirectory(const DirectoryEntry& entry) { return (entry.target & kSubdirectoryBit) != 0; }
std::uint32_t targetOffset(const DirectoryEntry& entry) { return entry.target & ~kSubdirectoryBit; }
bool hasId(const DirectoryEntry& entry, std::uint32_t id) {
  // A name with the high bit set refers to a string, not an id, so it never matches.
  return (entry.name & kSubdirectoryBit) == 0 && entry.name == id;
}

// The version resource's data: type 16, preferably name 1, the first language.
bool versionResource(const Image& image, std::uint32_t& dataRva, std::uint32_t& dataSize) {
  std::vector<DirectoryEntry> entries;
  if (!directoryEntries(image, 0, entries)) return false;
  const DirectoryEntry* type = nullptr;
  for (const DirectoryEntry& entry : entries) {
    if (hasId(entry, kVersionResourceType) && isSubdirectory(entry)) {
      type = &entry;
      break;
    }
  }
  if (!type) return false;
  if (!directoryEntries(image, targetOffset(*type), entries)) return false;
  std::uint32_t languages = 0;
  bool found = false;
  for (const DirectoryEntry& entry : entries) {
    if (!isSubdirectory(entry)) continue;
    // The first subdirectory is taken until one with id 1 turns up, which ends the loop, so id 1
    // wins wherever it appears.
    if (!found || hasId(entry, kVersionInfoId)) {
      languages = targetOffset(entry);
      found = true;
      if (hasId(entry, kVersionInfoId)) break;
    }
  }
  if (!found || !directoryEntries(image, languages, entries)) return false;
  // At the language level the first data entry is used; it begins with the data's address and
  // size.
  for (const DirectoryEntry& entry : entries) {
    if (isSubdirectory(entry)) continue;
    const std::uint64_t data = std::uint64_t{image.resourceRva()} + targetOffset(entry);
    return image.u32At(data, dataRva) && image.u32At(data + 4, dataSize);
  }
  return false;
}

}  // namespace

std::optional<FixedVersion> readFixedVersion(const ByteSource& source) {
  Image image(source);
  if (!image.open()) return std::nullopt;
  std::uint32_t rva = 0;
  std::uint32_t size = 0;
  if (!versionResource(image, rva, size)) return std::nullopt;

  // The block: length, value length, type, the key "VS_VERSION_INFO" in UTF-16 with its zero,
  // padding to four bytes, then the fixed information.
  std::uint16_t length = 0;
  std::uint16_t valueLength = 0;
  if (!image.u16At(rva, length) || !image.u16At(rva + 2ULL, valueLength)) return std::nullopt;
  // The block's own length is capped by the resource size, so reads stay within the resource's
  // data.
  const std::size_t limit = length < size ? length : size;
  // A shorter value cannot hold the 52-byte fixed information, and the first 6 bytes are the three
  // 16-bit header fields.
  if (valueLength < kFixedInfoSize || limit < 6) return std::nullopt;
  std::vector<unsigned char> block(limit);
  if (!image.bytesAt(rva, block.data(), block.size())) return std::nullopt;
  std::size_t position = 6;
  // The key is scanned in 2-byte units from byte 6 up to its zero unit, and the search fails if
  // the block ends first.
  while (true) {
    if (position + 2 > limit) return std::nullopt;
    if (block[position] == 0 && block[position + 1] == 0) break;
    position += 2;
  }
  // Steps past the zero unit and rounds up to four bytes. The 15-unit key ends with its zero at
  // 36, so (36 + 2 + 3) & ~3 puts the fixed information at 40.
  position = (position + 2 + 3) & ~std::size_t{3};
  if (position + kFixedInfoSize > limit) return std::nullopt;
  const auto u32 = [&block](std::size_t at) {
    return static_cast<std::uint32_t>(block[at]) |
           (static_cast<std::uint32_t>(block[at + 1]) << 8) |
           (static_cast<std::uint32_t>(block[at + 2]) << 16) |
           (static_cast<std::uint32_t>(block[at + 3]) << 24);
  };
  // The fixed information must start with its signature; the two version words follow at +8 and
  // +12.
  if (u32(position) != kFixedInfoSignature) return std::nullopt;
  FixedVersion version;
  version.mostSignificant = u32(position + 8);
  version.leastSignificant = u32(position + 12);
  return version;
}

std::string versionText(const FixedVersion& version) {
  return std::to_string(version.mostSignificant >> 16) + "." +
         std::to_string(version.mostSignificant & 0xFFFF) + "." +
         std::to_string(version.leastSignificant >> 16) + "." +
         std::to_string(version.leastSignificant & 0xFFFF);
}

}  // namespace TypesDll::files_detail
