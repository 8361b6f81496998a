/*
 * Checks MEMBuffer, a growable byte buffer with separate write and read positions: add appends
 * values in a fixed little-endian layout, and get reads them back in the same order from the read
 * position. Raw blocks carry an 8-byte length before their bytes, text carries a 4-byte count, and
 * scalars are stored bare. Storage starts at 1024 bytes on the first write and grows by doubling,
 * or to exactly what one write needs, and the new bytes are zero. Reads are bounded by the
 * allocated size, so copies, moves and setBuffer decide where reading ends. Failed reads leave
 * their targets untouched and consume at most the length field.
 */
#include "types/storage/mem_buffer.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using TypesDll::MEMBuffer;
using Bytes = std::vector<unsigned char>;

// Copies the bytes from the start of storage up to the write position and leaves out the zeroed
// spare capacity.
Bytes written(const MEMBuffer& buffer) {
  return Bytes(buffer.getBuffer(), buffer.getBuffer() + buffer.getWritePosition());
}

// setBuffer sizes the storage to exactly these bytes and starts reading at 0, so reads cannot run
// past them.
MEMBuffer bufferOf(const Bytes& bytes) {
  MEMBuffer buffer;
  buffer.setBuffer(bytes.data(), bytes.size());
  return buffer;
}

TEST(MEMBuffer, EveryKindIsStoredInItsLayout) {
  MEMBuffer buffer;
  const char block[] = {'a', 'b', 'c'};
  buffer.add(block, sizeof block);
  buffer.add(std::int8_t{-2});
  buffer.add(std::int32_t{0x01020304});
  buffer.add(std::uint64_t{0x1122334455667788});
  buffer.add(true);
  buffer.add(1.0);
  buffer.add(std::string("hi"));
  buffer.add(std::wstring(L"A\u00e9\U0001F600"));
  // Multi-byte values are little-endian. The raw block's 3 sits in an 8-byte length, the narrow
  // string's 2 counts characters, and the wide string's 8 counts bytes of its UTF-16 form, in
  // which the last character takes a surrogate pair.
  const Bytes expected = {
      3, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c',                   // raw block
      0xFE,                                                    // 8-bit
      0x04, 0x03, 0x02, 0x01,                                  // 32-bit
      0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,          // 64-bit
      0x01,                                                    // bool
      0, 0, 0, 0, 0, 0, 0xF0, 0x3F,                            // double 1.0
      2, 0, 0, 0, 'h', 'i',                                    // std::string
      8, 0, 0, 0, 0x41, 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE,    // std::wstring, byte count
  };
  EXPECT_EQ(written(buffer), expected);
}

TEST(MEMBuffer, ValuesReadBackInTheOrderTheyWereWritten) {
  MEMBuffer source;
  const unsigned char block[] = {9, 8, 7, 6};
  const std::wstring wide = L"x\U0001F600y";
  source.add(block, sizeof block);
  source.add(std::int8_t{-5});
  source.add(std::int32_t{-123456});
  source.add(std::int64_t{-1234567890123});
  source.add(false);
  source.add(-2.5);
  source.add(std::string("text"));
  source.add(std::wstring());
  source.add(wide);
  // Reading from a copy gives storage that ends at the last written byte, and the final failing
  // get relies on that.
  MEMBuffer buffer = source;

  unsigned char readBlock[4] = {};
  std::int8_t i8 = 0;
  std::int32_t i32 = 0;
  std::int64_t i64 = 0;
  bool flag = true;
  double number = 0;
  std::string text;
  std::wstring empty = L"not empty";
  std::wstring readWide;
  ASSERT_TRUE(buffer.get(readBlock, sizeof readBlock));
  ASSERT_TRUE(buffer.get(i8));
  ASSERT_TRUE(buffer.get(i32));
  ASSERT_TRUE(buffer.get(i64));
  ASSERT_TRUE(buffer.get(flag));
  ASSERT_TRUE(buffer.get(number));
  ASSERT_TRUE(buffer.get(text));
  // Reading the empty wide string must replace the earlier content rather than keep it.
  ASSERT_TRUE(buffer.get(empty));
  ASSERT_TRUE(buffer.get(readWide));
  EXPECT_EQ(Bytes(readBlock, readBlock + 4), Bytes(block, block + 4));
  EXPECT_EQ(i8, -5);
  EXPECT_EQ(i32, -123456);
  EXPECT_EQ(i64, -1234567890123);
  EXPECT_FALSE(flag);
  EXPECT_EQ(number, -2.5);
  EXPECT_EQ(text, "text");
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(readWide, wide);
  EXPECT_EQ(buffer.getReadPosition(), buffer.getWritePosition());
  EXPECT_FALSE(buffer.get(i8));  // assignment ends the readable bytes at the data's end
}

TEST(MEMBuffer, GrowsFrom1024ByDoublingOrByWhatOneWriteNeeds) {
  struct Case {
    const char* what;
    std::size_t firstText;   // bytes of a first std::string (4 + N written)
    std::size_t secondText;  // bytes of a second one
    std::uint64_t allocatedAfterFirst;
    std::uint64_t allocatedAfterSecond;
  };
  // Each string costs 4 bytes of count plus its characters. In the second case, 1000 written bytes
  // plus 500 more make 1500, which is past 1024, so the size doubles to 2048. In the third case,
  // 1000 + 5000 = 6000 exceeds the doubled 2048, so 6000 is taken. In the last case, 2004 bytes
  // exceed 1024 and are allocated as they are; the empty string's 4 bytes then make 2008, so 2004
  // doubles to 4008.
  const Case cases[] = {
      {"small writes stay in the first block", 10, 10, 1024, 1024},
      {"1000 written, room for 500 more doubles", 996, 496, 1024, 2048},
      {"1000 written, room for 5000 more takes write position + request", 996, 4996, 1024, 6000},
      {"a first write beyond 1024 allocates exactly what it needs", 2000, 0, 2004, 4008},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MEMBuffer buffer;
    // No storage exists before the first write.
    EXPECT_EQ(buffer.getBuffer(), nullptr);
    buffer.add(std::string(c.firstText, 'x'));
    EXPECT_EQ(buffer.getAllocatedSize(), c.allocatedAfterFirst);
    buffer.add(std::string(c.secondText, 'y'));
    EXPECT_EQ(buffer.getAllocatedSize(), c.allocatedAfterSecond);
    EXPECT_EQ(buffer.getWritePosition(), 8 + c.firstText + c.secondText);
  }
}

TEST(MEMBuffer, GrowingKeepsTheContentAndZeroesTheTail) {
  MEMBuffer buffer;
  for (std::int32_t i = 0; i < 300; ++i) buffer.add(i);  // 1200 bytes: one growth to 2048
  // 256 values fill the first 1024 bytes, so the 257th forces the single growth.
  ASSERT_EQ(buffer.getAllocatedSize(), 2048u);
  for (std::int32_t i = 0; i < 300; ++i) {
    std::int32_t value = -1;
    ASSERT_TRUE(buffer.get(value));
    ASSERT_EQ(value, i);
  }
  // The spare capacity past the written data must still read as zero after the reallocation.
  for (std::uint64_t i = buffer.getWritePosition(); i < buffer.getAllocatedSize(); ++i) {
    ASSERT_EQ(buffer.getBuffer()[i], 0) << i;
  }
}

TEST(MEMBuffer, ReadsRightAfterWritingSeeTheZeroTail) {
  MEMBuffer buffer;
  buffer.add(std::int32_t{7});
  std::int32_t value = 0;
  ASSERT_TRUE(buffer.get(value));
  EXPECT_EQ(value, 7);
  // Reads are bounded by the allocated 1024 bytes, not by the write position. A further int32
  // therefore reads a 0 from the tail, and a string reads a zero count as empty text.
  value = -1;
  EXPECT_TRUE(buffer.get(value));
  EXPECT_EQ(value, 0);
  std::string text = "old";
  EXPECT_TRUE(buffer.get(text));
  EXPECT_EQ(text, "");
}

TEST(MEMBuffer, RawBlockOfLengthZeroIsOnlyItsLength) {
  MEMBuffer written;
  EXPECT_TRUE(written.add(nullptr, 0));
  // Even an empty block gets its 8-byte length prefix, which is all zero here.
  EXPECT_EQ(::written(written), Bytes(8, 0));
  MEMBuffer buffer = written;
  // A zero-length read accepts a null target and consumes only the prefix.
  EXPECT_TRUE(buffer.get(nullptr, 0));
  EXPECT_EQ(buffer.getReadPosition(), 8u);
}

// A block whose size cannot be added to what the buffer holds is refused before anything is
// written or read from it.
TEST(MEMBuffer, ARawBlockTooLargeForMemoryWritesNothing) {
  MEMBuffer buffer;
  ASSERT_TRUE(buffer.add(std::int32_t{7}));
  const unsigned char byte = 1;
  // With 4 bytes already held, each size plus the 8-byte prefix plus 4 passes the top of size_t.
  // For max − 11 the sum is max + 1, which wraps, so the add must fail before it copies anything.
  for (const std::size_t size : {std::numeric_limits<std::size_t>::max(),
                                 std::numeric_limits<std::size_t>::max() - 8,
                                 std::numeric_limits<std::size_t>::max() - 11}) {
    EXPECT_FALSE(buffer.add(&byte, size)) << size;
    EXPECT_EQ(buffer.getWritePosition(), 4u) << size;
  }
  EXPECT_EQ(written(buffer), Bytes({7, 0, 0, 0}));
}

TEST(MEMBuffer, RawBlockReadFailuresAndWhatTheyConsume) {
  struct Case {
    const char* what;
    Bytes stored;
    std::size_t requested;
    std::uint64_t positionAfter;
  };
  // The stored length must equal the requested size. In the second case 8 is stored against a
  // request of 4; in the third, 4 matches but only 3 bytes follow. Both fail after reading the
  // 8-byte length.
  const Case cases[] = {
      {"fewer than 8 bytes: nothing consumed", {4, 0, 0, 0, 0, 0, 0}, 4, 0},
      {"other stored length: the length is consumed",
       {8, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}, 4, 8},
      {"too few bytes for the length: the length is consumed",
       {4, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3}, 4, 8},
      {"a huge stored length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1}, 4, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MEMBuffer buffer = bufferOf(c.stored);
    unsigned char target[4] = {0xAA, 0xAA, 0xAA, 0xAA};
    EXPECT_FALSE(buffer.get(target, c.requested));
    EXPECT_EQ(buffer.getReadPosition(), c.positionAfter);
    // A failing read never writes into the target.
    EXPECT_EQ(Bytes(target, target + 4), Bytes(4, 0xAA));
  }
}

TEST(MEMBuffer, TextReadFailuresAndWhatTheyConsume) {
  struct Case {
    const char* what;
    Bytes stored;
    std::uint64_t positionAfter;
  };
  // In the second case the count 3 asks for three characters where only two remain.
  const Case cases[] = {
      {"fewer than 4 bytes: nothing consumed", {1, 0, 0}, 0},
      {"count beyond the data: the count is consumed", {3, 0, 0, 0, 'a', 'b'}, 4},
      {"huge count", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MEMBuffer narrow = bufferOf(c.stored);
    std::string text = "unchanged";
    EXPECT_FALSE(narrow.get(text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(narrow.getReadPosition(), c.positionAfter);

    // The same bytes read as wide text fail at the same points.
    MEMBuffer wide = bufferOf(c.stored);
    std::wstring wideText = L"unchanged";
    EXPECT_FALSE(wide.get(wideText));
    EXPECT_EQ(wideText, L"unchanged");
    EXPECT_EQ(wide.getReadPosition(), c.positionAfter);
  }
}

TEST(MEMBuffer, ScalarReadFailureConsumesNothing) {
  // Three bytes are too few for an int32, so the read fails without advancing, and the first byte
  // is still there for a one-byte read.
  MEMBuffer buffer = bufferOf({1, 2, 3});
  std::int32_t value = 99;
  EXPECT_FALSE(buffer.get(value));
  EXPECT_EQ(value, 99);
  EXPECT_EQ(buffer.getReadPosition(), 0u);
  std::uint8_t byte = 0;
  EXPECT_TRUE(buffer.get(byte));
  EXPECT_EQ(byte, 1);
  MEMBuffer empty;
  bool flag = true;
  // A buffer with no storage has nothing to read.
  EXPECT_FALSE(empty.get(flag));
  EXPECT_TRUE(flag);
}

TEST(MEMBuffer, WideTextSkipsATrailingOddByteAndJoinsSurrogatePairs) {
  // The count 5 covers two UTF-16 units joined into one character plus a fifth byte that is
  // skipped. Reading therefore stops at 4 + 5 = 9, and the int32 behind it starts at the next
  // byte.
  MEMBuffer buffer = bufferOf({5, 0, 0, 0, 0x3D, 0xD8, 0x00, 0xDE, 0x7A, 0x41, 0, 0, 0});
  std::wstring text;
  ASSERT_TRUE(buffer.get(text));
  EXPECT_EQ(text, L"\U0001F600");
  EXPECT_EQ(buffer.getReadPosition(), 9u);
  std::int32_t next = 0;
  ASSERT_TRUE(buffer.get(next));
  EXPECT_EQ(next, 0x41);
}

TEST(MEMBuffer, StoredBoolBytesOtherThanZeroReadAsTrue) {
  // Any nonzero byte reads as true. Each flag starts at the opposite value, which shows that each
  // get really wrote it.
  MEMBuffer buffer = bufferOf({0, 1, 2, 0xFF});
  const bool expected[] = {false, true, true, true};
  for (bool want : expected) {
    bool flag = !want;
    ASSERT_TRUE(buffer.get(flag));
    EXPECT_EQ(flag, want);
  }
}

TEST(MEMBuffer, AssignmentCopiesOnlyTheWrittenBytesAndRestartsReading) {
  MEMBuffer source;
  source.add(std::int32_t{42});
  std::int32_t skipped = 0;
  // Moving source's read position forward shows that the copy does not inherit it.
  source.get(skipped);

  MEMBuffer copy;
  copy.add(std::string("old content"));
  // Assignment discards the old string and sizes the storage to the 4 written bytes.
  copy = source;
  EXPECT_EQ(copy.getAllocatedSize(), 4u);
  EXPECT_EQ(copy.getWritePosition(), 4u);
  EXPECT_EQ(copy.getReadPosition(), 0u);
  EXPECT_EQ(written(copy), written(source));
  // The copy has storage of its own.
  EXPECT_NE(copy.getBuffer(), source.getBuffer());

  MEMBuffer constructed(source);
  EXPECT_EQ(written(constructed), written(source));
  EXPECT_EQ(constructed.getAllocatedSize(), 4u);

  // Self-assignment must keep the content rather than free it before copying.
  copy = copy;
  EXPECT_EQ(written(copy), (Bytes{42, 0, 0, 0}));
}

TEST(MEMBuffer, AssigningAnEmptyBufferLeavesNoStorage) {
  MEMBuffer target;
  target.add(std::int32_t{1});
  const MEMBuffer empty;
  // Copying a buffer with no storage releases the target's storage instead of keeping an empty
  // allocation.
  target = empty;
  EXPECT_EQ(target.getBuffer(), nullptr);
  EXPECT_EQ(target.getAllocatedSize(), 0u);
  EXPECT_EQ(target.getWritePosition(), 0u);
  EXPECT_EQ(target.getReadPosition(), 0u);
}

TEST(MEMBuffer, MoveTakesTheStorageAndEmptiesTheSource) {
  MEMBuffer source;
  source.add(std::int32_t{5});
  const unsigned char* storage = source.getBuffer();
  MEMBuffer moved(std::move(source));
  EXPECT_EQ(moved.getBuffer(), storage);
  // The moved-to buffer keeps the whole 1024-byte allocation, not only the written part.
  EXPECT_EQ(moved.getAllocatedSize(), 1024u);
  EXPECT_EQ(source.getBuffer(), nullptr);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(source.getWritePosition(), 0u);

  MEMBuffer target;
  target.add(std::int8_t{1});
  // Move assignment drops the target's own byte and takes over the storage together with its write
  // position of 4.
  target = std::move(moved);
  EXPECT_EQ(target.getBuffer(), storage);
  EXPECT_EQ(target.getWritePosition(), 4u);

  // Moving a buffer onto itself keeps it as it was.
  MEMBuffer& alias = target;
  target = std::move(alias);
  EXPECT_EQ(target.getBuffer(), storage);
  EXPECT_EQ(target.getWritePosition(), 4u);
}

TEST(MEMBuffer, SetBufferReplacesTheContentEvenFromItsOwnBytes) {
  MEMBuffer buffer;
  buffer.add(std::string("abcdef"));
  std::int32_t count = 0;
  buffer.get(count);
  // The source range lies inside the buffer's own storage, so the bytes must be copied out before
  // the old storage is released. The result is "abc" in storage of exactly 3 bytes.
  buffer.setBuffer(buffer.getBuffer() + 4, 3);
  EXPECT_EQ(written(buffer), (Bytes{'a', 'b', 'c'}));
  EXPECT_EQ(buffer.getAllocatedSize(), 3u);
  EXPECT_EQ(buffer.getReadPosition(), 0u);

  // A null, zero-length source leaves the buffer with no storage.
  buffer.setBuffer(nullptr, 0);
  EXPECT_EQ(buffer.getBuffer(), nullptr);
  EXPECT_EQ(buffer.getWritePosition(), 0u);
}

TEST(MEMBuffer, ClearEmptiesTheBufferForReuse) {
  MEMBuffer buffer;
  buffer.add(std::int64_t{1});
  std::int64_t value = 0;
  buffer.get(value);
  buffer.clear();
  EXPECT_EQ(buffer.getBuffer(), nullptr);
  EXPECT_EQ(buffer.getAllocatedSize(), 0u);
  EXPECT_EQ(buffer.getWritePosition(), 0u);
  EXPECT_EQ(buffer.getReadPosition(), 0u);
  // After clear, the next write allocates the initial 1024 bytes again.
  buffer.add(std::int8_t{3});
  EXPECT_EQ(written(buffer), Bytes{3});
  EXPECT_EQ(buffer.getAllocatedSize(), 1024u);
}

TEST(MEMBuffer, WritesAfterSetBufferAppendBehindTheData) {
  MEMBuffer buffer = bufferOf({1, 2});
  // The storage was sized to 2 bytes, so a third byte doubles it to 4.
  buffer.add(std::int8_t{3});
  EXPECT_EQ(written(buffer), (Bytes{1, 2, 3}));
  EXPECT_EQ(buffer.getAllocatedSize(), 4u);  // twice the two bytes set
}

}  // namespace
