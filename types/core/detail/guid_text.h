#ifndef TYPES_CORE_DETAIL_GUID_TEXT_H
#define TYPES_CORE_DETAIL_GUID_TEXT_H

// The text codecs behind the identifier forms, on 16 bytes in storage order, for both character
// widths. Internal to the library.

#include <cstddef>

namespace TypesDll::detail {

inline constexpr char kCompactAlphabet[] =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

// The 36-character form shows the three numeric fields as numbers: their little-endian bytes are
// reversed between text order and storage order. Byte i of the text is stored at kTextToStored[i].
inline constexpr int kTextToStored[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

// Writes 36 characters (plain form, upper case).
void writePlainGuid(const unsigned char* stored, char* out);
// Writes 22 characters.
void writeCompactGuid(const unsigned char* stored, char* out);

// Both answer false on any unreadable text and leave `stored` unspecified then. `size` is not 0.
bool readHexGuid(const char* text, std::size_t size, unsigned char* stored);
bool readHexGuid(const wchar_t* text, std::size_t size, unsigned char* stored);
// `text` holds exactly 22 characters.
bool readCompactGuid(const char* text, unsigned char* stored);
bool readCompactGuid(const wchar_t* text, unsigned char* stored);

}  // namespace TypesDll::detail

#endif
