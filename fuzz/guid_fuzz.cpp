// Identifier texts: any input reads without throwing, agrees with Boost's string generator on the
// hexadecimal forms, and every identifier survives each text form and back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <boost/uuid/string_generator.hpp>

#include "types/core/guid.h"

namespace {

using namespace TypesDll;
using namespace TypesDll::Convert::GUID;

void check(bool condition) {
  if (!condition) std::abort();
}

// The expected result, built from Boost. Boost gives the bytes in text order, and reversing the
// first three groups (4, 2 and 2 bytes) puts them in ORBGUID's stored order.
ORBGUID referenceRead(const std::string& text) {
  // These texts are read as empty: no text, the 22-character length, or more than 37 characters
  // without a leading brace.
  if (text.empty() || text.size() == 22 || (text.size() > 37 && text[0] != '{')) return ORBGUID();
  try {
    boost::uuids::uuid stored = boost::uuids::string_generator()(text.begin(), text.end());
    std::reverse(stored.data, stored.data + 4);
    std::reverse(stored.data + 4, stored.data + 6);
    std::reverse(stored.data + 6, stored.data + 8);
    return stored;
  } catch (const std::exception&) {
    return ORBGUID();
  }
}

// Each of the three formats must give the id back from both narrow and wide text, and so must the
// int-based and compact forms.
void roundTrip(const ORBGUID& id) {
  for (const eGuidFormat form : {Braced, Plain, Compact}) {
    check(ORBGUID(StringToGUID(GUIDToString(id, form))) == id);
    check(ORBGUID(StringToGUID(GUIDToWString(id, form))) == id);
  }
  ORBGUID back;
  check(back.FromIntBasedString(id.ToIntBasedString()) && back == id);
  ORBGUID compact;
  check(compact.FromCompactString(id.ToCompactWString()) && compact == id);
  if (!id.empty()) check(compact.FromCompactString(id.ToCompactString()) && compact == id);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const ORBGUID narrow = StringToGUID(text);
  // Texts of 22 characters are excluded from this comparison.
  if (text.size() != 22) check(narrow == referenceRead(text));
  // The same characters, widened one byte per character, read the same.
  const std::wstring wide(text.begin(), text.end());
  // Each byte becomes one wide unit, so only the character width differs from the narrow read.
  check(ORBGUID(StringToGUID(wide)) == narrow);
  if (!narrow.empty()) roundTrip(narrow);

  ORBGUID fromIntBased;
  fromIntBased.FromIntBasedString(text);
  roundTrip(fromIntBased);

  if (size >= 16) {
    ORBGUID raw;
    // The first 16 input bytes are used directly as an identifier's bytes.
    std::memcpy(&raw, data, 16);
    roundTrip(raw);
    // The clone, made with the input size as its argument, must survive the same round trips.
    roundTrip(raw.clone(static_cast<int>(size)));
  }
  return 0;
}
