/*
 * Lays the headers, the resource tree and the version block at fixed offsets in a zero-filled
 * string of 0x400 bytes, so tests can read a version number from bytes built in memory.
 * PeImageOptions picks the 32- or 64-bit header form and the values written into single fields.
 * put16 and put32 write little-endian values at an index into a string that is already big enough.
 */
#ifndef TESTS_FILES_PE_IMAGE_H
#define TESTS_FILES_PE_IMAGE_H

// Builds the smallest PE image that carries a version resource: headers, one ".rsrc" section
// with the three-level resource directory (type 16, name 1, language 0x409) and a version block.

#include <cstdint>
#include <string>

namespace typesdll_test {

struct PeImageOptions {
  bool pe32Plus = true;
  std::uint32_t versionMs = 0x00010002;  // 1.2
  std::uint32_t versionLs = 0x00030004;  // 3.4
  std::uint32_t signature = 0xFEEF04BD;
  std::uint32_t resourceType = 16;
  std::uint16_t valueLength = 52;
};

// The low byte is written first; bits above 16 are dropped, and at + 1 must lie inside the string.
inline void put16(std::string& image, std::size_t at, std::uint32_t value) {
  image[at] = static_cast<char>(value & 0xFF);
  image[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// The low half goes first, then the high half, giving a little-endian 32-bit value.
inline void put32(std::string& image, std::size_t at, std::uint32_t value) {
  put16(image, at, value & 0xFFFF);
  put16(image, at + 2, value >> 16);
}

inline std::string buildPeImage(const PeImageOptions& options = {}) {
  constexpr std::size_t peOffset = 0x40;
  constexpr std::size_t rawOffset = 0x200;
  constexpr std::uint32_t sectionRva = 0x1000;
  constexpr std::size_t versionAt = 0x58;  // within the section
  // The 40-byte header and key, followed by the 52 bytes of fixed data, make 40 + 52 = 92.
  constexpr std::size_t versionSize = 92;
  // Headers fill the first 0x200 bytes, and the section's raw data fills the second 0x200.
  std::string image(rawOffset + 0x200, '\0');

  image[0] = 'M';
  image[1] = 'Z';
  // Offset 0x3C holds where the "PE" signature starts.
  put32(image, 0x3C, peOffset);
  image.replace(peOffset, 4, std::string("PE\0\0", 4));
  const std::size_t coff = peOffset + 4;
  // The optional header is 240 bytes in the 64-bit form and 224 in the 32-bit form, and the
  // section table follows it directly.
  const std::size_t optionalSize = options.pe32Plus ? 240 : 224;
  put16(image, coff, options.pe32Plus ? 0x8664 : 0x14C);
  put16(image, coff + 2, 1);
  put16(image, coff + 16, static_cast<std::uint32_t>(optionalSize));
  const std::size_t optional = coff + 20;
  put16(image, optional, options.pe32Plus ? 0x20B : 0x10B);
  // The directory count comes before the 8-byte directory entries, so the resource entry, index 2,
  // starts 4 + 2 * 8 = 20 bytes in, at countAt + 4 + 16.
  const std::size_t countAt = optional + (options.pe32Plus ? 108 : 92);
  put32(image, countAt, 16);
  put32(image, countAt + 4 + 16, sectionRva);
  // The resource size is 0x58 + 92 = 180 bytes, which covers the directories and the version
  // block.
  put32(image, countAt + 4 + 20, static_cast<std::uint32_t>(versionAt + versionSize));

  const std::size_t section = optional + optionalSize;
  image.replace(section, 5, ".rsrc");
  // The virtual size is 180, the section sits at RVA 0x1000, and its 0x200 raw bytes start at file
  // offset 0x200.
  put32(image, section + 8, static_cast<std::uint32_t>(versionAt + versionSize));
  put32(image, section + 12, sectionRva);
  put32(image, section + 16, 0x200);
  put32(image, section + 20, rawOffset);

  // Three directory tables sit at 0x00, 0x18 and 0x30, each with one id entry: the count at +14,
  // then the id and an offset. The high bit marks an offset to the next table. The language entry
  // points without it to the data entry at 0x48.
  const std::size_t root = rawOffset;
  put16(image, root + 14, 1);
  put32(image, root + 16, options.resourceType);
  put32(image, root + 20, 0x80000000u | 0x18);
  put16(image, root + 0x18 + 14, 1);
  put32(image, root + 0x18 + 16, 1);
  put32(image, root + 0x18 + 20, 0x80000000u | 0x30);
  put16(image, root + 0x30 + 14, 1);
  put32(image, root + 0x30 + 16, 0x409);
  put32(image, root + 0x30 + 20, 0x48);
  // The data entry gives RVA 0x1000 + 0x58 = 0x1058 and a size of 92 bytes.
  put32(image, root + 0x48, sectionRva + static_cast<std::uint32_t>(versionAt));
  put32(image, root + 0x48 + 4, static_cast<std::uint32_t>(versionSize));

  const std::size_t block = root + versionAt;
  put16(image, block, static_cast<std::uint32_t>(versionSize));
  put16(image, block + 2, options.valueLength);
  const char* key = "VS_VERSION_INFO";
  // The key is written as UTF-16LE from offset 6: fifteen characters take 30 bytes. The
  // zero-filled string supplies the terminator and the padding up to offset 40.
  for (std::size_t i = 0; key[i]; ++i) put16(image, block + 6 + 2 * i, static_cast<unsigned char>(key[i]));
  const std::size_t fixed = block + 40;
  put32(image, fixed, options.signature);
  put32(image, fixed + 4, 0x00010000);
  // The two version words follow the signature and the structure version.
  put32(image, fixed + 8, options.versionMs);
  put32(image, fixed + 12, options.versionLs);
  return image;
}

}  // namespace typesdll_test

#endif
