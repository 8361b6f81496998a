#include "types/files/file_version.h"

#include <gtest/gtest.h>

#include "pe_image.h"
#include "test_paths.h"
#include "types/files/path.h"

namespace {

using TypesDll::File;
using namespace typesdll_test;

std::string versionOf(const std::string& image) {
  return TypesDll::fileVersionFromImage(reinterpret_cast<const unsigned char*>(image.data()),
                                        image.size());
}

TEST(FileVersion, ReadsTheFixedVersionOfAFileWeWrote) {
  TempDir dir;
  writeBytes(dir / "tool.exe", buildPeImage());
  EXPECT_EQ(File::get_version(pathTextW(dir / "tool.exe")), "1.2.3.4");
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
  big.versionMs = 0xFFFF0000;
  big.versionLs = 0x0000FFFF;
  PeImageOptions badSignature;
  badSignature.signature = 0xFEEF04BC;
  PeImageOptions otherResource;
  otherResource.resourceType = 3;
  PeImageOptions noFixedInfo;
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
    EXPECT_EQ(versionOf(image.substr(0, size)), "") << size;
  }
  EXPECT_EQ(versionOf(image.substr(0, 0x200 + 0x58 + 92)), "1.2.3.4");
  EXPECT_EQ(TypesDll::fileVersionFromImage(nullptr, 100), "");
}

TEST(FileVersion, HostileOffsetsStayInsideTheImage) {
  struct Case {
    const char* what;
    std::size_t at;
    std::uint32_t value;
  };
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
    put32(image, c.at, c.value);
    EXPECT_EQ(versionOf(image), "") << c.what;
  }
}

TEST(FileVersion, OnlyTheBytesReadMustBeInTheFile) {
  std::string image = buildPeImage();
  put32(image, 0x148 + 16, 0xFFFFFFFF);  // the section claims more raw bytes than there are
  EXPECT_EQ(versionOf(image), "1.2.3.4");
}

TEST(FileVersion, KeyWithoutTerminatorEndsAtTheBlock) {
  std::string image = buildPeImage();
  // Fill the whole block after the header with letters: no zero ends the key.
  for (std::size_t at = 0x200 + 0x58 + 6; at < 0x200 + 0x58 + 92; ++at) image[at] = 'A';
  EXPECT_EQ(versionOf(image), "");
}

}  // namespace
