/*
 * Thin entry points over the shared detail codec. Decoding passes whole units, so 5 bytes are read
 * as 2 units.
 */
#include "types/core/utf16le.h"

#include "types/base/detail/unicode.h"

namespace TypesDll::Convert {

std::string WideToUTF16LE(const std::wstring& text) { return detail::encodeUtf16le(text); }

std::wstring UTF16LEToWide(const std::string& bytes) {
  return detail::decodeUtf16le(reinterpret_cast<const unsigned char*>(bytes.data()),
                               bytes.size() / 2);
}

}  // namespace TypesDll::Convert
