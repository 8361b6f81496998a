#ifndef TYPES_CORE_CONVERT_H
#define TYPES_CORE_CONVERT_H

// Conversions every part of the library uses: 8-bit text (UTF-8 or the ANSI code page, told apart
// by inspection) to and from wide text, and text to and from numbers, points, optional doubles and
// times. No function throws; failures give empty or zero results and, where offered, a false flag.

#include <string>

#include <boost/optional.hpp>

#include "types/core/awstring.h"
#include "types/core/geometry.h"
#include "types/export.h"

namespace TypesDll::Convert {

class TYPESDLL_API VRUTF8 {
public:
  // Length of the sequence that the lead byte starts: 1 to 6, or 0 for a byte that starts none.
  static int GetCharLength(char lead);
};

// True when the text holds at least one well-formed multi-byte sequence and no broken one;
// pure 7-bit text, an empty text and null are false.
TYPESDLL_API bool IsUTF8(const char* s);
// Cuts the text at the first incomplete sequence; a byte that starts no sequence ends the scan.
TYPESDLL_API void CutInvalidUTF8Chars(char* s);

// UTF-8 when IsUTF8 holds, else the ANSI code page. Two names for one function.
TYPESDLL_API std::wstring UTF8ToUTF16(const char* s);
TYPESDLL_API std::wstring ASCIIToUTF16(const char* s);
TYPESDLL_API std::wstring UTF8ToUTF16(const std::string& s);
TYPESDLL_API std::wstring ASCIIToUTF16(const std::string& s);
TYPESDLL_API std::awstring UTF8ToaUTF16(const std::string& s);
TYPESDLL_API std::awstring ASCIIToaUTF16(const std::string& s);

// UTF-8 text is returned unchanged; anything else is read as ANSI and encoded as UTF-8.
TYPESDLL_API std::string ASCIIToUTF8(const char* s);
TYPESDLL_API std::string ASCIIToUTF8(const std::string& s);

TYPESDLL_API std::string UTF16ToUTF8(const wchar_t* w);
TYPESDLL_API std::string UTF16ToUTF8(const std::wstring& w);
TYPESDLL_API std::string UTF16ToUTF8(const std::awstring& w);

// ANSI code page; characters it lacks become '?'.
TYPESDLL_API std::string UTF16ToASCII(const wchar_t* w);
TYPESDLL_API std::string UTF16ToASCII(const std::wstring& w);

// The wide text when the 8-bit text is UTF-8 or holds only regular and national characters.
TYPESDLL_API std::wstring TryToUTF16(const std::string& s, bool* ok);
// The ANSI text when the wide text survives the trip to ANSI and back unchanged.
TYPESDLL_API std::string TryToASCII(const std::wstring& w, bool* ok);

// Stream reads: leading blanks skipped, reading stops at the first character that does not belong
// to the value. `ok` (may be null) is false only when the read failed; the result is then 0.
TYPESDLL_API bool StringToBool(const std::string& text, bool* ok = nullptr);
TYPESDLL_API int StringToInt(const std::string& text, bool* ok = nullptr);
TYPESDLL_API long long StringToInt64(const std::string& text, bool* ok = nullptr);
TYPESDLL_API unsigned long long StringToUInt(const std::string& text, bool* ok = nullptr);
TYPESDLL_API unsigned long long StringToUInt64(const std::string& text, bool* ok = nullptr);
TYPESDLL_API int HexStringToInt(const std::string& text, bool* ok = nullptr);
TYPESDLL_API double StringToDouble(const std::string& text, bool* ok = nullptr);
// The 64 bits of a double written as an unsigned decimal integer.
TYPESDLL_API double AccurateStringToDouble(const std::string& text, bool* ok = nullptr);
// x, y and z, each followed by one separator character (any non-blank character; the one after z
// may be missing). Components not read stay 0 and make `ok` false.
TYPESDLL_API Point_base StringToPoint(const std::string& text, bool* ok = nullptr);
// Three bit patterns "%llu %llu %llu", else three numbers "%lf;%lf;%lf"; `ok` is true when the
// form used gave three numbers.
TYPESDLL_API Point_base AccurateStringToPoint(const std::string& text, bool* ok = nullptr);

// Six significant digits, general notation: 0.1, 2, 1.23457e+06, 1e-05.
TYPESDLL_API std::string DoubleToString(double value);
TYPESDLL_API std::wstring DoubleToStringW(double value);
TYPESDLL_API std::string DoubleToAccurateString(double value);
TYPESDLL_API std::string PointToString(const Point_base& point);
TYPESDLL_API std::string PointToAccurateString(const Point_base& point);
// `error` (may be null) receives 0 on success.
TYPESDLL_API std::string IntToString(const int& value, int* error = nullptr);
TYPESDLL_API std::wstring IntToStringW(const int& value, int* error = nullptr);
// "0x" and at least six upper-case hexadecimal digits: 255 gives 0x0000FF, -1 gives 0xFFFFFFFF.
TYPESDLL_API std::string IntToHexString(const int& value, bool* ok = nullptr);
TYPESDLL_API std::wstring IntToHexStringW(const int& value, bool* ok = nullptr);

TYPESDLL_API boost::optional<double> DoubleToOptional(const double& value);
TYPESDLL_API double OptionalToDouble(const boost::optional<double>& value);

// Seconds since 1970-01-01 UTC as local "YYYY-MM-DD hh:mm:ss"; empty when the platform's
// local-time conversion rejects the time.
TYPESDLL_API std::string TimeToString(const long long& t);
TYPESDLL_API std::wstring TimeToWString(const long long& t);

}  // namespace TypesDll::Convert

#endif
