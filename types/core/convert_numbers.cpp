/*
 * Implements the number, point, optional and time conversions declared in convert.h. Reads go
 * through istringstream (streamRead) or sscanf; writes through snprintf, to_string or strftime.
 * The "accurate" forms carry each double's 64-bit pattern as an unsigned decimal, so writing and
 * reading back restores the exact value. Wide variants widen the 8-bit result.
 */
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <sstream>

#include "types/core/convert.h"
#include "types/platform/system.h"

namespace TypesDll::Convert {
namespace {

// A failed read gives 0; a read that merely reached the end of the text is a success.
template <typename T>
T streamRead(const std::string& text, bool* ok, std::ios_base& (*base)(std::ios_base&) = std::dec) {
  std::istringstream stream(text);
  T value{};
  // The base manipulator precedes the read, so HexStringToInt reads "ff" as 255.
  stream >> base >> value;
  // Only fail counts: "12" sets eofbit but succeeds, while an out-of-range int like "99999999999"
  // sets failbit.
  const bool read = !stream.fail();
  if (ok) *ok = read;
  // On failure the stream may have stored a clamped value; T{} replaces it with 0.
  return read ? value : T{};
}

double bitsToDouble(unsigned long long bits) {
  double value;
  // The assertion guarantees memcpy moves exactly one whole double, no more or less.
  static_assert(sizeof value == sizeof bits);
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

unsigned long long doubleToBits(double value) {
  unsigned long long bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// One wide character per byte; the numeric texts passed here are ASCII.
std::wstring widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

}  // namespace

bool StringToBool(const std::string& text, bool* ok) { return streamRead<bool>(text, ok); }
int StringToInt(const std::string& text, bool* ok) { return streamRead<int>(text, ok); }
long long StringToInt64(const std::string& text, bool* ok) {
  return streamRead<long long>(text, ok);
}
unsigned long long StringToUInt(const std::string& text, bool* ok) {
  return streamRead<unsigned long long>(text, ok);
}
unsigned long long StringToUInt64(const std::string& text, bool* ok) {
  return StringToUInt(text, ok);
}
int HexStringToInt(const std::string& text, bool* ok) {
  return streamRead<int>(text, ok, std::hex);
}
double StringToDouble(const std::string& text, bool* ok) { return streamRead<double>(text, ok); }

double AccurateStringToDouble(const std::string& text, bool* ok) {
  unsigned long long bits = 0;
  // The integer is a bit pattern, not a value: 4607182418800017408 gives 1.0.
  const bool read = std::sscanf(text.c_str(), "%llu", &bits) == 1;
  if (ok) *ok = read;
  return read ? bitsToDouble(bits) : 0.0;
}

Point_base StringToPoint(const std::string& text, bool* ok) {
  Point_base point;
  std::istringstream stream(text);
  // Each component is kept only when it was read: a failed read (overflow too) leaves it 0.
  double* const components[] = {&point.x, &point.y, &point.z};
  bool read = true;
  for (double* component : components) {
    double value = 0.0;
    char separator = 0;
    // "1;2" gives x 1, y 2, z 0 and `ok` false.
    if (!(stream >> value)) {
      read = false;
      break;
    }
    *component = value;
    // The separator after z may be missing: the text ends there.
    stream >> separator;
  }
  if (ok) *ok = read;
  return point;
}

Point_base AccurateStringToPoint(const std::string& text, bool* ok) {
  unsigned long long bits[3] = {0, 0, 0};
  // On "1;2;3" only the first %llu succeeds (the ';' stops the second), so the count is 1 and the
  // semicolon form below reads (1, 2, 3).
  if (std::sscanf(text.c_str(), "%llu %llu %llu", &bits[0], &bits[1], &bits[2]) == 3) {
    if (ok) *ok = true;
    return Point_base(bitsToDouble(bits[0]), bitsToDouble(bits[1]), bitsToDouble(bits[2]));
  }
  // A partial bit-pattern read is dropped: its numbers would be read as doubles again here.
  Point_base point;
  // Components scanned before a failure keep their values even when `ok` is false.
  const bool read = std::sscanf(text.c_str(), "%lf;%lf;%lf", &point.x, &point.y, &point.z) == 3;
  if (ok) *ok = read;
  return point;
}

std::string DoubleToString(double value) {
  // "%g" is the stream's default: six significant digits, general notation.
  char buffer[64];
  // 64 bytes exceed the longest %g output, e.g. "-1.79769e+308".
  const int length = std::snprintf(buffer, sizeof buffer, "%g", value);
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::wstring DoubleToStringW(double value) { return widen(DoubleToString(value)); }

std::string DoubleToAccurateString(double value) {
  // AccurateStringToDouble reads this decimal back into the same bits.
  return std::to_string(doubleToBits(value));
}

std::string PointToString(const Point_base& point) {
  // The ';' separators match what StringToPoint skips and AccurateStringToPoint's fallback form
  // expects.
  return DoubleToString(point.x) + ";" + DoubleToString(point.y) + ";" + DoubleToString(point.z);
}

std::string PointToAccurateString(const Point_base& point) {
  char buffer[80];
  // Three 20-digit numbers, two spaces and the terminator need 63 bytes.
  const int length = std::snprintf(buffer, sizeof buffer, "%llu %llu %llu", doubleToBits(point.x),
                                   doubleToBits(point.y), doubleToBits(point.z));
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string IntToString(const int& value, int* error) {
  // to_string cannot fail, so the error code is always 0.
  if (error) *error = 0;
  return std::to_string(value);
}

std::wstring IntToStringW(const int& value, int* error) {
  return widen(IntToString(value, error));
}

std::string IntToHexString(const int& value, bool* ok) {
  char buffer[16];
  const int length =
      std::snprintf(buffer, sizeof buffer, "0x%06X", static_cast<unsigned int>(value));
  if (ok) *ok = length > 0;
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::wstring IntToHexStringW(const int& value, bool* ok) {
  return widen(IntToHexString(value, ok));
}

boost::optional<double> DoubleToOptional(const double& value) {
  // NaN and none map to each other both ways, though a NaN's payload is not kept.
  if (std::isnan(value)) return boost::none;
  return value;
}

double OptionalToDouble(const boost::optional<double>& value) {
  return value ? *value : std::numeric_limits<double>::quiet_NaN();
}

std::string TimeToString(const long long& t) {
  std::tm local{};
  if (!platform::toLocalTime(t, local)) return {};
  char buffer[64];
  // strftime returns 0 when the buffer is too small, giving an empty text; 19 characters fit
  // four-digit years.
  const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return std::string(buffer, length);
}

std::wstring TimeToWString(const long long& t) { return UTF8ToUTF16(TimeToString(t)); }

}  // namespace TypesDll::Convert
