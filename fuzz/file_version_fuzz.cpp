// The PE version reader on hostile bytes: it must never read outside the image. Each input is
// tried as a whole image, and laid over a valid image with a version resource so that the
// mutations reach the section table, the resource directories and the version block.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <string>

#include "types/files/file_version.h"

namespace {

void put16(std::string& image, std::size_t at, std::uint32_t value) {
  image[at] = static_cast<char>(value & 0xFF);
  image[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& image, std::size_t at, std::uint32_t value) {
  put16(image, at, value & 0xFFFF);
  put16(image, at + 2, value >> 16);
}

// PE32+ headers, one ".rsrc" section at file offset 0x200 (address 0x1000) holding the resource
// directory (type 16, name 1, language 0x409) and a 92-byte version block.
std::string templateImage() {
  std::string image(0x400, '\0');
  image[0] = 'M';
  image[1] = 'Z';
  put32(image, 0x3C, 0x40);
  image.replace(0x40, 4, std::string("PE\0\0", 4));
  put16(image, 0x44, 0x8664);
  put16(image, 0x46, 1);
  put16(image, 0x54, 240);
  put16(image, 0x58, 0x20B);
  put32(image, 0x58 + 108, 16);
  put32(image, 0x58 + 128, 0x1000);
  put32(image, 0x58 + 132, 0xB4);
  image.replace(0x148, 5, ".rsrc");
  put32(image, 0x148 + 8, 0xB4);
  put32(image, 0x148 + 12, 0x1000);
  put32(image, 0x148 + 16, 0x200);
  put32(image, 0x148 + 20, 0x200);
  put16(image, 0x200 + 14, 1);
  put32(image, 0x200 + 16, 16);
  put32(image, 0x200 + 20, 0x80000018);
  put16(image, 0x218 + 14, 1);
  put32(image, 0x218 + 16, 1);
  put32(image, 0x218 + 20, 0x80000030);
  put16(image, 0x230 + 14, 1);
  put32(image, 0x230 + 16, 0x409);
  put32(image, 0x230 + 20, 0x48);
  put32(image, 0x248, 0x1058);
  put32(image, 0x24C, 92);
  put16(image, 0x258, 92);
  put16(image, 0x25A, 52);
  const char* key = "VS_VERSION_INFO";
  for (std::size_t i = 0; key[i]; ++i) put16(image, 0x25E + 2 * i, static_cast<unsigned char>(key[i]));
  put32(image, 0x280, 0xFEEF04BD);
  put32(image, 0x288, 0x00010002);
  put32(image, 0x28C, 0x00030004);
  return image;
}

// The reader is given exactly the bytes it may read, in a block of their own, so that the
// address sanitizer sees any read past them.
void readVersion(const std::string& bytes) {
  auto* copy = new unsigned char[bytes.size() ? bytes.size() : 1];
  if (!bytes.empty()) std::memcpy(copy, bytes.data(), bytes.size());
  const std::string version = TypesDll::fileVersionFromImage(copy, bytes.size());
  delete[] copy;
  if (version.size() > 23) __builtin_trap();  // four 16-bit numbers and three dots at most
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  readVersion(std::string(reinterpret_cast<const char*>(data), size));

  if (size < 3) return 0;
  static const std::string base = templateImage();
  std::string image = base;
  // Two bytes choose where the rest lands; a third bit chooses whether the image is cut there.
  const std::size_t at = ((data[0] | (data[1] << 8)) & 0x7FFF) % base.size();
  const bool cut = (data[2] & 1) != 0;
  const std::size_t length = size - 3;
  image.replace(at, std::min(length, image.size() - at),
                reinterpret_cast<const char*>(data + 3), std::min(length, image.size() - at));
  if (cut) image.resize(std::min(image.size(), at + length));
  readVersion(image);
  return 0;
}
