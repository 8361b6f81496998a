/*
 * Tests the reader that takes the fixed version number out of the version resource of a PE image,
 * both from files through File::get_version and from bytes in memory through fileVersionFromImage.
 * The images come from buildPeImage, and each case changes one thing through its options or
 * through put16/put32 patches. The cases cover header fields, each level of the resource tree and
 * the version block. Every malformed, truncated or out-of-range image must give an empty text. A
 * well-formed one gives the four 16-bit parts joined by dots.
 */
#include "types/files/file_version.h"

#include <gtest/gtest.h>

#include "pe_image.h"
#include "test_paths.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;
using namespace typesdll_test;

// Passing the string's bytes straight to the in-memory reader lets truncated or patched images be
// tested without writing files.
std::string versionOf(const std::string& image) {
  return TypesDll::fileVersionFromImage(reinterpret_cast<const unsigned char*>(image.data()),
                                        image.size());
}

TEST(FileVersion, ReadsTheFixedVersionOfAFileWeWrote) {
  TempDir dir;
  writeBytes(dir / "tool.exe", buildPeImage());
  EXPECT_EQ(File::get_version(pathTextW(dir / "tool.exe")), "1.2.3.4");
  // A missing file, a file too short to be an image and a folder all give an empty text instead of
  // an error.
  EXPECT_EQ(File::get_version(pathTextW(dir / "missing.exe")), "");
  writeBytes(dir / "text.dll", "MZ but nothing else");
  EXPECT_EQ(File::get_version(pathTextW(dir / "text.dll")), "");
  EXPECT_EQ(File::get_version(pathTextW(dir.path())), "");
}

TEST(FileVersion, FieldsOfTheImage) {
  struct Case {
    const char* what;
    PeImageOptions options;
    const char* expected;
  };
  PeImageOptions pe32;
  pe32.pe32Plus = false;
  PeImageOptions big;
  // The version is two 32-bit words, each split into a high and a low 16-bit part. 0xFFFF0000
  // gives 65535.0 and 0x0000FFFF gives 0.65535, hence 65535.0.0.65535.
  big.versionMs = 0xFFFF0000;
  big.versionLs = 0x0000FFFF;
  PeImageOptions badSignature;
  // The block is still found, but its fixed information is turned down because this signature does
  // not match.
  badSignature.signature = 0xFEEF04BC;
  PeImageOptions otherResource;
  // The top level of the resource tree then offers type 3 in place of the version type, so no
  // version branch exists.
  otherResource.resourceType = 3;
  PeImageOptions noFixedInfo;
  // A block whose value length is zero carries no fixed information to read.
  noFixedInfo.valueLength = 0;
  const Case cases[] = {
      {"PE32+", {}, "1.2.3.4"},
      {"PE32", pe32, "1.2.3.4"},
      {"full words", big, "65535.0.0.65535"},
      {"bad signature", badSignature, ""},
      {"no version resource", otherResource, ""},
      {"no fixed information", noFixedInfo, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(versionOf(buildPeImage(c.options)), c.expected) << c.what;
}

TEST(FileVersion, TruncatedImagesGiveNoVersion) {
  const std::string image = buildPeImage();
  // The version block ends 0x200 + 0x58 + 92 bytes in; every shorter prefix lacks part of it.
  for (std::size_t size = 0; size < 0x200 + 0x58 + 92; ++size) {
    // Each prefix is tried, so every bounds check along the way is reached with too little data at
    // least once.
    EXPECT_EQ(versionOf(image.substr(0, size)), "") << size;
  }
  // The prefix that ends exactly at the block's end is enough, so nothing past the block is read.
  EXPECT_EQ(versionOf(image.substr(0, 0x200 + 0x58 + 92)), "1.2.3.4");
  // A null buffer gives an empty text even with a nonzero size.
  EXPECT_EQ(TypesDll::fileVersionFromImage(nullptr, 100), "");
}

TEST(FileVersion, HostileOffsetsStayInsideTheImage) {
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
  };
  // Each case overwrites one offset or count with a huge value. The empty result shows that each
  // one is checked against the image or its section before use.
  const Case cases[] = {
      {"PE header far away", 0x3C, 0xFFFFFFF0},
      {"many sections", 0x46, 0xFFFF},
      {"huge optional header", 0x54, 0xFFFF},
      {"resource address beyond the image", 0x58 + 128, 0xFFFFFFF0},
      {"directory entry into nowhere", 0x200 + 20, 0xFFFFFFFF},
      {"entry count beyond the section", 0x200 + 12, 0xFFFF},
      {"data address beyond the section", 0x200 + 0x48, 0x7FFFFFFF},
      {"raw data offset beyond the file", 0x148 + 20, 0xFFFFF000},
  };
  for (const Case& c : cases) {
    std::string image = buildPeImage();
    // A fresh image for each case keeps exactly one field wrong at a time.
    put32(image, c.at, c.value);
    EXPECT_EQ(versionOf(image), "") << c.what;
  }
}

// Offsets in the image that buildPeImage writes (PE32+): the headers, the resource root at 0x200
// (type, then name, then language directory, then the data entry) and the version block at 0x258.
constexpr std::size_t kOptionalSizeAt = 0x54;
// The PE signature sits at 0x40, so the magic lies at 0x40 + 4 signature bytes + 20 COFF header
// bytes = 0x58.
constexpr std::size_t kMagicAt = 0x58;
// In PE32+ the count of data directories lies 108 bytes into the optional header.
constexpr std::size_t kDirectoryCountAt = 0x58 + 108;
// The resource entry is the third data directory. After the 4-byte count, two 8-byte entries are
// skipped to reach its address.
constexpr std::size_t kResourceRvaAt = kDirectoryCountAt + 4 + 16;
constexpr std::size_t kRoot = 0x200;
// The type directory is at the root and the name directory at 0x18. Each is a 16-byte header
// followed by 8-byte entries.
constexpr std::size_t kLanguages = kRoot + 0x30;
// The version block follows the data entry, which starts at root + 0x48.
constexpr std::size_t kBlock = kRoot + 0x58;

TEST(FileVersion, EachHeaderOrDirectoryFieldThatIsWrongGivesNoVersion) {
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int width;  // 2 or 4 bytes
  };
  // The cases follow the reader's path: signatures, magic, directory count and header size,
  // resource address, each tree level and then the block lengths. For example, 135 is one byte
  // short of 108 + 4 + 16 + 8 = 136, where the resource entry ends.
  const Case cases[] = {
      {"no MZ signature", 0, 0x4D5A, 2},
      {"no PE signature", 0x40, 0x00004550 + 1, 4},
      {"neither PE32 nor PE32+", kMagicAt, 0x107, 2},
      {"no resource directory in the count", kDirectoryCountAt, 2, 4},
      {"optional header too short for the resource directory", kOptionalSizeAt, 135, 2},
      {"resource directory address zero", kResourceRvaAt, 0, 4},
      {"resource directory below the section", kResourceRvaAt, 0x800, 4},
      {"root directory without entries", kRoot + 14, 0, 2},
      {"version type given by name", kRoot + 16, 0x80000010, 4},
      {"version type entry that is no directory", kRoot + 20, 0x18, 4},
      {"language directory out of the section", kRoot + 0x18 + 20, 0xFFFFFFF0, 4},
      {"data entry out of the section", kLanguages + 20, 0x7FFFFFF0, 4},
      {"block shorter than its header", kBlock, 4, 2},
      {"block too short for the fixed information", kBlock, 60, 2},
  };
  for (const Case& c : cases) {
    std::string image = buildPeImage();
    if (c.width == 2) {
      // Two-byte fields are written with put16 so that the neighbouring field stays intact.
      put16(image, c.at, c.value);
    } else {
      put32(image, c.at, c.value);
    }
    EXPECT_EQ(versionOf(image), "") << c.what;
  }
}

TEST(FileVersion, NameOneIsPreferredAndOnlySubdirectoriesAreFollowed) {
  // A name directory of two entries at 0x300 and an empty language directory at 0x340; the first
  // entry leads there, the second to the language directory of the version.
  constexpr std::uint32_t kSubdirectory = 0x80000000u;
  struct Case {
    const char* what;
    std::uint32_t firstName, firstTarget, secondName, secondTarget;
    const char* expected;
  };
  // Targets are offsets from the root: 0x30 is the version's language directory and 0x140 is the
  // empty one at 0x340. An entry without the high bit is not followed, even when it is named 1.
  const Case cases[] = {
      {"name 1 after another name", 2, kSubdirectory | 0x140, 1, kSubdirectory | 0x30, "1.2.3.4"},
      {"name 1 first", 1, kSubdirectory | 0x30, 2, kSubdirectory | 0x140, "1.2.3.4"},
      {"without name 1 the first directory", 2, kSubdirectory | 0x140, 3, kSubdirectory | 0x30, ""},
      {"an entry that is no directory is passed over", 1, 0x30, 7, kSubdirectory | 0x30, "1.2.3.4"},
      {"no directory at all", 1, 0x30, 2, 0x30, ""},
  };
  for (const Case& c : cases) {
    std::string image = buildPeImage();
    // The type entry now leads to a new name directory at root + 0x100, which is 0x300 in the
    // file.
    put32(image, kRoot + 20, kSubdirectory | 0x100);
    // The entry count lies at offset 14 of a directory header. Entries start at offset 16, each a
    // name followed by a target.
    put16(image, 0x300 + 14, 2);
    put32(image, 0x310, c.firstName);
    put32(image, 0x314, c.firstTarget);
    put32(image, 0x318, c.secondName);
    put32(image, 0x31C, c.secondTarget);
    EXPECT_EQ(versionOf(image), c.expected) << c.what;
  }
}

TEST(FileVersion, LanguageEntriesThatAreDirectoriesArePassedOver) {
  // A language directory of two entries at 0x360: a subdirectory first, then the data entry.
  std::string image = buildPeImage();
  // The name entry now leads to a language directory of two entries at 0x360.
  put32(image, kRoot + 0x18 + 20, 0x80000000u | 0x160);
  put16(image, 0x360 + 14, 2);
  put32(image, 0x370, 0x409);
  // The first language entry points to a subdirectory, which must be skipped.
  put32(image, 0x374, 0x80000000u | 0x30);
  put32(image, 0x378, 0x407);
  // The second entry, without the high bit, is the data entry at root + 0x48.
  put32(image, 0x37C, 0x48);
  EXPECT_EQ(versionOf(image), "1.2.3.4");
  put32(image, 0x37C, 0x80000000u | 0x48);  // and no data entry at all
  EXPECT_EQ(versionOf(image), "");
}

TEST(FileVersion, AKeyCharacterWithAZeroLowByteDoesNotEndTheKey) {
  std::string image = buildPeImage();
  // The key begins at offset 6 of the block. The character 0x0100 has a zero low byte, and only a
  // whole zero 16-bit unit ends the key.
  put16(image, kBlock + 6, 0x0100);
  EXPECT_EQ(versionOf(image), "1.2.3.4");
}

TEST(FileVersion, OnlyTheBytesReadMustBeInTheFile) {
  std::string image = buildPeImage();
  put32(image, 0x148 + 16, 0xFFFFFFFF);  // the section claims more raw bytes than there are
  // The version is still read, because the reads themselves stay inside the file even though the
  // section's stated size does not.
  EXPECT_EQ(versionOf(image), "1.2.3.4");
}

TEST(FileVersion, KeyWithoutTerminatorEndsAtTheBlock) {
  std::string image = buildPeImage();
  // Fill the whole block after the header with letters: no zero ends the key.
  for (std::size_t at = 0x200 + 0x58 + 6; at < 0x200 + 0x58 + 92; ++at) image[at] = 'A';
  // With no terminator inside the block, the key never ends, so the block gives no version.
  EXPECT_EQ(versionOf(image), "");
}

}  // namespace
