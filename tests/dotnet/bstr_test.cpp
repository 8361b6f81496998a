// BSTRs have COM's layout on every platform, and ConvertBSTRToWstring reads all their characters.
// The string functions are the system's on Windows, the library's elsewhere.
#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <oleauto.h>
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "types/base/com_names.h"
#include "types/dotnet/dotnet_dialogs.h"

namespace {

using TypesDll::DotNetDialogs::ConvertBSTRToWstring;

// A BSTR points at its first 16-bit unit. Its length prefix and the zero after the units are fixed
// by COM's layout, so the test checks them directly.
TEST(Bstr, ByteCountPrecedesTheUnitsAndAZeroUnitEndsThem) {
  const OLECHAR units[] = {'a', 0, 'b'};
  BSTR text = ::SysAllocStringLen(units, 3);
  ASSERT_NE(text, nullptr);
  std::uint32_t bytes = 0;
  // The 32-bit prefix sits in the four bytes just before the returned pointer. memcpy reads it
  // without assuming any alignment.
  std::memcpy(&bytes, reinterpret_cast<const unsigned char*>(text) - 4, 4);
  // Three units give 6: the prefix counts bytes, not characters, and leaves out the terminator.
  EXPECT_EQ(bytes, 6u);
  // A zero unit follows the requested three, even though the content already holds a zero at index
  // 1.
  EXPECT_EQ(text[3], 0);
  // The length comes from the prefix, so the embedded zero does not shorten it.
  EXPECT_EQ(::SysStringLen(text), 3u);
  ::SysFreeString(text);

  const OLECHAR zeroTerminated[] = {'x', 'y', 0};
  text = ::SysAllocString(zeroTerminated);
  // SysAllocString stops at the first zero unit and does not count it.
  EXPECT_EQ(::SysStringLen(text), 2u);
  ::SysFreeString(text);
  // A null source gives a null BSTR, a null BSTR has length 0, and freeing null is accepted.
  EXPECT_EQ(::SysAllocString(nullptr), nullptr);
  EXPECT_EQ(::SysStringLen(nullptr), 0u);
  ::SysFreeString(nullptr);
}

TEST(Bstr, ConvertBSTRToWstringKeepsEveryCharacter) {
  // An embedded zero, a valid surrogate pair and a lone high surrogate: each would be lost by a
  // conversion that stops at zero or drops invalid units.
  const OLECHAR units[] = {'a', 0, 'b', 0xD83D, 0xDE00, 0xD800, 'c'};
  BSTR text = ::SysAllocStringLen(units, 7);
  // Where wchar_t has 32 bits, the expected text holds the pair as one code point, so the
  // conversion must join a valid pair and keep the lone surrogate unchanged.
  const std::wstring expected =
      std::wstring(L"a") + L'\0' + L"b\U0001F600" + static_cast<wchar_t>(0xD800) + L"c";
  EXPECT_EQ(ConvertBSTRToWstring(text), expected);
  ::SysFreeString(text);
  // A null BSTR converts to an empty string.
  EXPECT_EQ(ConvertBSTRToWstring(nullptr), L"");
}

}  // namespace
