/*
 * Tests ORBGUID and the TypesDll::Convert::GUID text functions. It covers writing and reading the
 * braced, plain and 22-character compact forms in narrow and wide text, the int-based form of two
 * hex numbers, cloning, and ordering and comparison against boost::uuids::uuid. It also covers
 * ElementID, UniqueObject and TimeStamp. Identifiers are built from 16 stored bytes, and the
 * expectations read the first three fields from those bytes low byte first. Hexadecimal reading is
 * cross-checked against Boost's parser over every one-character edit of several valid texts.
 */
#include "types/core/guid.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include <boost/uuid/string_generator.hpp>

namespace {

using namespace TypesDll;
using namespace TypesDll::Convert::GUID;

// Copies 16 bytes into a Boost uuid and builds the identifier from it, so the bytes become its
// storage order unchanged.
ORBGUID fromStoredBytes(const std::array<unsigned char, 16>& bytes) {
  boost::uuids::uuid id;
  std::copy(bytes.begin(), bytes.end(), id.data);
  return ORBGUID(id);
}

// Reads the identifier's storage bytes back out for byte-wise comparisons.
std::array<unsigned char, 16> storedBytes(const ORBGUID& id) {
  std::array<unsigned char, 16> bytes;
  std::copy(id.bytes(), id.bytes() + 16, bytes.begin());
  return bytes;
}

// Stored bytes 00 to FF. Data1 then reads 0x33221100, and the text forms show the first three
// groups byte-reversed.
const std::array<unsigned char, 16> kCounting = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                                 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

// Widens each byte to one wchar_t without decoding, so a non-ASCII byte becomes a single wide
// character.
std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

TEST(Guid, CountingIdentifierInEveryForm) {
  const ORBGUID id = fromStoredBytes(kCounting);
  EXPECT_EQ(id.Data1, 0x33221100u);
  EXPECT_EQ(id.Data2, 0x5544u);
  EXPECT_EQ(id.Data3, 0x7766u);
  EXPECT_EQ(GUIDToString(id, Braced), "{33221100-5544-7766-8899-AABBCCDDEEFF}");
  EXPECT_EQ(GUIDToString(id, Plain), "33221100-5544-7766-8899-AABBCCDDEEFF");
  EXPECT_EQ(GUIDToString(id, Compact), "004I8pH5LcTuYPghlCtUx$");
  // A format outside the three named ones writes nothing.
  EXPECT_EQ(GUIDToString(id, eGuidFormat(3)), "");
  EXPECT_EQ(GUIDToString(id, eGuidFormat(-1)), "");
  EXPECT_EQ(GUIDToWString(id, Braced), L"{33221100-5544-7766-8899-AABBCCDDEEFF}");
  EXPECT_EQ(GUIDToWString(id, Compact), L"004I8pH5LcTuYPghlCtUx$");
  EXPECT_EQ(GUIDToaWString(id, Plain), std::wstring(L"33221100-5544-7766-8899-AABBCCDDEEFF"));
  EXPECT_EQ(id.ToCompactString(), "004I8pH5LcTuYPghlCtUx$");
  EXPECT_EQ(id.ToCompactWString(), L"004I8pH5LcTuYPghlCtUx$");
  // Two 64-bit halves of the storage bytes in lower-case hex, separated by ';'.
  EXPECT_EQ(id.ToIntBasedString(), "7766554433221100;ffeeddccbbaa9988");
}

TEST(Guid, EveryAcceptedFormReadsTheCountingIdentifier) {
  const ORBGUID expected = fromStoredBytes(kCounting);
  // Accepted forms are 36 characters with hyphens, with or without braces; 32 bare digits, with or
  // without braces, in any letter case; and the 22-character compact form.
  const std::string texts[] = {
      "{33221100-5544-7766-8899-AABBCCDDEEFF}",
      "33221100-5544-7766-8899-AABBCCDDEEFF",
      "33221100554477668899AABBCCDDEEFF",
      "{33221100554477668899AABBCCDDEEFF}",
      "{33221100-5544-7766-8899-aabbccddeeff}",
      "33221100554477668899aAbBcCdDeEfF",
      "004I8pH5LcTuYPghlCtUx$",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ORBGUID(StringToGUID(text)), expected);
    EXPECT_EQ(ORBGUID(StringToGUID(widen(text))), expected);
    EXPECT_EQ(ORBGUID::generate(text), expected);
    // Assignment from narrow and wide text parses as well, and the reset in between shows that the
    // wide assignment sets the value itself.
    ORBGUID assigned;
    assigned = text;
    EXPECT_EQ(assigned, expected);
    assigned = ORBGUID();
    assigned = widen(text);
    EXPECT_EQ(assigned, expected);
  }
}

TEST(Guid, MalformedTextsGiveTheEmptyIdentifier) {
  // Only exact lengths and positions pass. Hyphens must sit at their four places or be absent
  // altogether, braces must come as a pair, and compact text must be 22 characters from its
  // alphabet. An embedded zero at the right length still fails.
  const std::string texts[] = {
      "",
      "{",
      "{}",
      "3",
      "33221100-5544-7766-8899-AABBCCDDEEF",      // 35 characters
      "33221100-5544-7766-8899-AABBCCDDEEFF0",    // 37 characters
      "33221100-5544-7766-8899-AABBCCDDEEFF}",    // closing brace only
      "{33221100-5544-7766-8899-AABBCCDDEEFF",    // opening brace only, 37 characters
      "{33221100-5544-7766-8899-AABBCCDDEEFF)",   // 38, wrong closing character
      "(33221100-5544-7766-8899-AABBCCDDEEFF)",   // 38 without a brace
      "{33221100-5544-7766-8899-AABBCCDDEEFF}}",  // 39
      "{{33221100-5544-7766-8899-AABBCCDDEEFF}}",
      "{33221100-5544-7766-8899-AABBCCDDEEFG}",   // not hexadecimal
      "{ 3221100-5544-7766-8899-AABBCCDDEEFF}",
      "{33221100-5544-7766-8899-AABBCCDDEE\xC3\xBF}",  // non-ASCII
      "3322110-05544-7766-8899-AABBCCDDEEFF",     // hyphen one place early
      "33221100-55447-766-8899-AABBCCDDEEFF",     // hyphen one place late
      "33221100-5544-7766-8899AABBCCDDEEFF-",
      "33221100-5544-7766-8899-AABB-CCDDEEFF",
      "33221100554477668899AABBCCDDEEF",          // 31 digits
      "33221100554477668899AABBCCDDEEFF0",        // 33 digits
      "33221100-554477668899AABBCCDDEEFF",        // only the first hyphen
      "33221100+5544+7766+8899+AABBCCDDEEFF",
      "0x221100-5544-7766-8899-AABBCCDDEEFF",
      "004I8pH5LcTuYPghlCtUx#",                   // 22 characters, '#' not in the alphabet
      "#04I8pH5LcTuYPghlCtUxA",                   // the same in the first two characters
      "0#4I8pH5LcTuYPghlCtUxA",
      "004I8pH5LcTuYPghlCtU\xC3\xBF",              // 22 bytes with a non-ASCII character
      "004I8pH5LcTuYPghlCtUx",                    // 21
      "004I8pH5LcTuYPghlCtUx$0",                  // 23
      std::string("004I8pH5LcTuYPghlCtUx\0", 22),
      std::string("33221100554477668899AABBCCDDEEF\0", 32),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(ORBGUID(StringToGUID(text)).empty());
    EXPECT_TRUE(ORBGUID(StringToGUID(widen(text))).empty());
  }
  // Wide characters beyond Latin-1 must not be folded into ASCII digits.
  EXPECT_TRUE(ORBGUID(StringToGUID(std::wstring(L"3322110\x0130" L"554477668899AABBCCDDEEFF"))).empty());
  EXPECT_TRUE(ORBGUID(StringToGUID(std::wstring(L"004I8pH5LcTuYPghlCtUx\x0124"))).empty());
}

// The reference reading of the hexadecimal forms: Boost's string generator, the field bytes put in
// storage order, and the length rules in front of it.
ORBGUID referenceRead(const std::string& text) {
  // Length rules applied before Boost: empty text, the 22-character compact length, and text
  // longer than 37 characters without a leading brace all read as empty.
  if (text.empty() || text.size() == 22 || (text.size() > 37 && text[0] != '{')) return ORBGUID();
  try {
    // Boost throws on text it cannot read, and that becomes the empty identifier.
    const boost::uuids::uuid parsed = boost::uuids::string_generator()(text.begin(), text.end());
    boost::uuids::uuid stored = parsed;
    // The first three fields are reversed from text order into storage order, matching Data1 =
    // 0x33221100 for the counting bytes.
    std::reverse(stored.data, stored.data + 4);
    std::reverse(stored.data + 4, stored.data + 6);
    std::reverse(stored.data + 6, stored.data + 8);
    return stored;
  } catch (const std::exception&) {
    return ORBGUID();
  }
}

TEST(Guid, HexadecimalReadingAgreesWithBoostOnEverySingleEdit) {
  const std::string seeds[] = {"{33221100-5544-7766-8899-AABBCCDDEEFF}",
                               "33221100-5544-7766-8899-aabbccddeeff",
                               "{33221100554477668899AABBCCDDEEFF}",
                               "33221100554477668899AABBCCDDEEFF"};
  // Digits, letters of both cases, a non-hex letter, the separators, a blank, a zero byte and a
  // lone UTF-8 lead byte.
  const std::string alphabet = std::string("0aF-{}g #") + '\0' + "\xC3";
  std::vector<std::string> variants;
  for (const std::string& seed : seeds) {
    // At each position the loop deletes the character there, inserts each alphabet character
    // before it, and replaces it by each one; at == size only appends.
    for (std::size_t at = 0; at <= seed.size(); ++at) {
      if (at < seed.size()) variants.push_back(seed.substr(0, at) + seed.substr(at + 1));
      for (const char c : alphabet) {
        variants.push_back(seed.substr(0, at) + c + seed.substr(at));
        if (at < seed.size()) {
          std::string replaced = seed;
          replaced[at] = c;
          variants.push_back(replaced);
        }
      }
    }
  }
  for (const std::string& text : variants) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ORBGUID(StringToGUID(text)), referenceRead(text));
    EXPECT_EQ(ORBGUID(StringToGUID(widen(text))), referenceRead(text));
  }
}

TEST(Guid, EmptyIdentifierForms) {
  // Writing the empty identifier differs by form: ToCompactString gives empty text, while the wide
  // and GUIDToString compact forms give 22 zeros. Reading "0;0" succeeds and overwrites a set
  // identifier with zeros.
  const ORBGUID empty = ORBGUID::getEmpty();
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty, ORBGUID());
  EXPECT_EQ(empty.ToCompactString(), "");
  EXPECT_EQ(empty.ToCompactWString(), std::wstring(22, L'0'));
  EXPECT_EQ(GUIDToString(empty, Compact), std::string(22, '0'));
  EXPECT_EQ(GUIDToString(empty, Braced), "{00000000-0000-0000-0000-000000000000}");
  EXPECT_EQ(empty.ToIntBasedString(), "0;0");

  ORBGUID read = fromStoredBytes(kCounting);
  EXPECT_TRUE(read.FromIntBasedString("0;0"));
  EXPECT_TRUE(read.empty());
}

TEST(Guid, CompactReadingDiffersBetweenWidths) {
  const ORBGUID counting = fromStoredBytes(kCounting);
  struct Case {
    std::string text;
    bool narrowResult;
    bool wideResult;
    bool changed;
    bool emptyAfter;
  };
  // For 22-character text both readers overwrite the identifier and leave it empty when a
  // character is outside the alphabet. The wide reader then returns true, and the narrow one
  // returns true only when the result is non-empty. Other lengths return false and change nothing.
  const Case cases[] = {
      {"004I8pH5LcTuYPghlCtUx$", true, true, false, false},
      {"004I8pH5LcTuYPghlCtUx#", false, true, true, true},
      {"0000000000000000000000", false, true, true, true},  // the empty identifier reads as failure
      {"004I8pH5LcTuYPghlCtUx", false, false, false, false},
      {"", false, false, false, false},
      {"{33221100-5544-7766-8899-AABBCCDDEEFF}", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ORBGUID narrow = counting;
    EXPECT_EQ(narrow.FromCompactString(c.text), c.narrowResult);
    ORBGUID wide = counting;
    EXPECT_EQ(wide.FromCompactString(widen(c.text)), c.wideResult);
    EXPECT_EQ(narrow, wide);
    EXPECT_EQ(narrow != counting, c.changed);
    EXPECT_EQ(narrow.empty(), c.emptyAfter);
  }
}

TEST(Guid, CompactDigitsBeyondAByteKeepTheLowBits) {
  // The first two characters carry 12 bits of which only the low 8 make byte 0.
  ORBGUID id = StringToGUID(std::string("$$0000000000000000000$"));
  // '$' is digit 63, as the last byte shows, so '$$' gives 63*64+63 = 4095 = 0xFFF and byte 0
  // keeps 0xFF. '4' then '0' give 4*64 = 256, whose low byte is 0x00.
  EXPECT_EQ(id.bytes()[0], 0xFF);
  EXPECT_EQ(id.bytes()[15], 63);
  EXPECT_EQ(ORBGUID(StringToGUID(std::string("400000000000000000000$"))).bytes()[0], 0x00);
}

TEST(Guid, CloneAddsBytesWithoutCarry) {
  struct Case {
    std::array<unsigned char, 16> from;
    int n;
    std::array<unsigned char, 4> firstBytes;
  };
  const std::array<unsigned char, 16> zero{};
  std::array<unsigned char, 16> one{};
  one[0] = 0x01;
  one[1] = 0x7F;
  // clone adds n to the first four stored bytes byte by byte, low byte first, and each byte wraps
  // on its own. With n = -1 every added byte is 0xFF, so 01 7F 00 00 becomes 00 7E FF FF with no
  // carry. The other twelve bytes and the source stay unchanged.
  const Case cases[] = {
      {zero, 16909060, {0x04, 0x03, 0x02, 0x01}},
      {one, 255, {0x00, 0x7F, 0x00, 0x00}},
      {one, 0, {0x01, 0x7F, 0x00, 0x00}},
      {one, -1, {0x00, 0x7E, 0xFF, 0xFF}},
      {kCounting, 0x01010101, {0x01, 0x12, 0x23, 0x34}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const ORBGUID source = fromStoredBytes(c.from);
    const auto cloned = storedBytes(source.clone(c.n));
    EXPECT_TRUE(std::equal(c.firstBytes.begin(), c.firstBytes.end(), cloned.begin()));
    EXPECT_TRUE(std::equal(c.from.begin() + 4, c.from.end(), cloned.begin() + 4));
    EXPECT_EQ(storedBytes(source), c.from);
  }
}

TEST(Guid, IntBasedReading) {
  struct Case {
    std::string text;
    bool ok;
    unsigned long long first;
    unsigned long long second;
  };
  // Each identifier starts with both halves set to kept, so the cases show which half a failed
  // read has already written.
  const unsigned long long kept = 0x1111111111111111ull;
  // Each half reads as hexadecimal with leading blanks and an optional 0x prefix. The ';' must
  // follow the first number directly, and text after the second number is ignored. The first half
  // is stored even when the second fails, and an overlong half reads as all ones.
  const Case cases[] = {
      {"7766554433221100;ffeeddccbbaa9988", true, 0x7766554433221100ull, 0xffeeddccbbaa9988ull},
      {"0;0", true, 0, 0},
      {"  a;  B", true, 0xa, 0xb},
      {"0x10;0X20 and more", true, 0x10, 0x20},
      {"12;zz", false, 0x12, kept},
      {"12", false, 0x12, kept},
      {"12 ;34", false, 0x12, kept},
      {"zz;12", false, kept, kept},
      {"", false, kept, kept},
      {"fffffffffffffffffff;1", true, ~0ull, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ORBGUID id;
    const unsigned long long halves[2] = {kept, kept};
    std::memcpy(&id, halves, 16);
    EXPECT_EQ(id.FromIntBasedString(c.text), c.ok);
    unsigned long long read[2];
    std::memcpy(read, id.bytes(), 16);
    EXPECT_EQ(read[0], c.first);
    EXPECT_EQ(read[1], c.second);
  }
}

TEST(Guid, EveryFormRoundTrips) {
  for (int i = 0; i < 200; ++i) {
    // The counting identifier plus 199 random ones pass through every text form in both widths and
    // through the int-based form.
    const ORBGUID id = i == 0 ? fromStoredBytes(kCounting) : ORBGUID::generate();
    for (const eGuidFormat form : {Braced, Plain, Compact}) {
      EXPECT_EQ(ORBGUID(StringToGUID(GUIDToString(id, form))), id);
      EXPECT_EQ(ORBGUID(StringToGUID(GUIDToWString(id, form))), id);
    }
    ORBGUID back;
    EXPECT_TRUE(back.FromIntBasedString(id.ToIntBasedString()));
    EXPECT_EQ(back, id);
  }
}

TEST(Guid, GeneratedIdentifiersAreRandomVersionFour) {
  std::set<ORBGUID> seen;
  for (int i = 0; i < 1000; ++i) {
    const ORBGUID id = ORBGUID::generate();
    EXPECT_FALSE(id.empty());
    const std::string text = GUIDToString(id, Braced);
    // In the braced text, index 15 is the first digit of the third group and must be 4. Index 20
    // is the first digit of the fourth group and must be 8, 9, A or B.
    EXPECT_EQ(text[15], '4') << text;
    EXPECT_NE(std::string("89AB").find(text[20]), std::string::npos) << text;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(Guid, OrderIsByteWiseFirstByteFirst) {
  ORBGUID low;
  low.Data1 = 0x00000100;  // stored 00 01 00 00
  ORBGUID high;
  high.Data1 = 0x00000001;  // stored 01 00 00 00
  ORBGUID last;
  last.Data4[7] = 0xFF;
  // Bytes compare in storage order from byte 0, so low (00 01 ...) sorts below high (01 00 ...),
  // and last, with only byte 15 set, sorts below both; the set keeps that order.
  EXPECT_LT(low, high);
  EXPECT_LT(last, low);
  EXPECT_LT(ORBGUID(), last);
  const std::set<ORBGUID> ordered = {high, low, last, ORBGUID()};
  EXPECT_EQ(std::vector<ORBGUID>(ordered.begin(), ordered.end()),
            (std::vector<ORBGUID>{ORBGUID(), last, low, high}));
}

// Identifiers compare with boost::uuids::uuid both ways round, byte-wise like two identifiers.
TEST(Guid, ComparesWithBoostUuidByteWise) {
  ORBGUID low;
  low.Data1 = 0x00000100;  // stored 00 01 00 00
  ORBGUID high;
  high.Data1 = 0x00000001;  // stored 01 00 00 00
  // Conversion to a Boost uuid keeps the stored bytes, so each operator gives the same answer
  // whichever side is converted.
  const boost::uuids::uuid lowUuid = low;
  const boost::uuids::uuid highUuid = high;
  EXPECT_TRUE(low == lowUuid);
  EXPECT_TRUE(lowUuid == low);
  EXPECT_FALSE(low != lowUuid);
  EXPECT_TRUE(low != highUuid);
  EXPECT_TRUE(highUuid != low);
  EXPECT_TRUE(low < highUuid);
  EXPECT_TRUE(lowUuid < high);
  EXPECT_FALSE(high < lowUuid);
  EXPECT_TRUE(highUuid > low);
  EXPECT_TRUE(low <= lowUuid);
  EXPECT_TRUE(lowUuid >= low);
}

TEST(Guid, ElementIdComparesTheKeyOnly) {
  const ElementID a(ORBGUID::generate(), 7);
  const ElementID b(ORBGUID::generate(), 7);
  const ElementID c(a.guid, 8);
  // a and b have different random identifiers but the same key 7, so they compare equal and
  // neither orders before the other; the key alone decides == and <.
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(a < c);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(b < a);

  ElementID cleared = a;
  EXPECT_FALSE(cleared.empty());
  cleared.clear();
  EXPECT_TRUE(cleared.empty());
  // An ElementID counts as non-empty when either its identifier or its key is set.
  EXPECT_FALSE(ElementID(ORBGUID(), 1).empty());
  EXPECT_FALSE(ElementID(a.guid, 0).empty());
}

TEST(Guid, UniqueObjectIdentity) {
  const ORBGUID counting = fromStoredBytes(kCounting);
  UniqueObject object;
  const unsigned int t = 1700000000;
  // init copies the identifier and the time behind the pointer; toString writes the compact
  // identifier and the nested TimeStamp text.
  object.init(counting, &t);
  EXPECT_EQ(object.getGUID(), counting);
  EXPECT_EQ(object.toString(),
            "{TypesDll::UniqueObject:004I8pH5LcTuYPghlCtUx$, {TypesDll::TimeStamp:1700000000}}");

  // Passing false keeps a non-empty identifier but still stamps a new time later than t, while
  // true replaces the identifier. An empty identifier is generated even with false.
  object.generateGUID(false);
  EXPECT_EQ(object.guid, counting);
  EXPECT_GT(object.time.seconds, 1700000000);

  object.time = TimeStamp(5);
  object.generateGUID(true);
  EXPECT_NE(object.guid, counting);
  EXPECT_FALSE(object.guid.empty());
  EXPECT_GT(object.time.seconds, 1700000000);

  UniqueObject blank;
  blank.generateGUID(false);
  EXPECT_FALSE(blank.guid.empty());

  UniqueObject none;
  // A null time pointer takes the current time, and an empty identifier prints as nothing between
  // ':' and ','.
  none.init(ORBGUID(), nullptr);
  EXPECT_GT(none.time.seconds, 1700000000);
  none.time = TimeStamp(0);
  EXPECT_EQ(none.toString(), "{TypesDll::UniqueObject:, {TypesDll::TimeStamp:0}}");
}

TEST(Guid, FillEmptyGuidOnlyFillsEmptyOnes) {
  int counter = 3;
  UniqueObject filled;
  filled.init(fromStoredBytes(kCounting), nullptr);
  filled.time = TimeStamp(9);
  // An object that already has an identifier is left alone: the call returns false, and the
  // counter, identifier and time are unchanged. An empty object gets an identifier and a new time,
  // returns true and counts up by one. A null counter is allowed.
  EXPECT_FALSE(filled.fillEmptyGUID(&counter));
  EXPECT_EQ(counter, 3);
  EXPECT_EQ(filled.guid, fromStoredBytes(kCounting));
  EXPECT_EQ(filled.time.seconds, 9);

  UniqueObject empty;
  EXPECT_TRUE(empty.fillEmptyGUID(&counter));
  EXPECT_EQ(counter, 4);
  EXPECT_FALSE(empty.guid.empty());
  EXPECT_GT(empty.time.seconds, 1700000000);

  UniqueObject noCounter;
  EXPECT_TRUE(noCounter.fillEmptyGUID(nullptr));
}

TEST(Guid, TimeStampText) {
  EXPECT_EQ(TimeStamp(1700000000).toString(), "{TypesDll::TimeStamp:1700000000}");
  EXPECT_EQ(TimeStamp(-5).toString(), "{TypesDll::TimeStamp:-5}");
}

}  // namespace
