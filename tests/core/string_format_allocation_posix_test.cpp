// String::format allocates its result and nothing per argument. Counted through the global
// allocation functions of this test program, which the library's own allocations reach on Linux.
// A sanitizer brings its own allocation functions; under one the count is not taken.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "types/core/string_format.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TYPESDLL_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TYPESDLL_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef TYPESDLL_COUNTS_ALLOCATIONS
#define TYPESDLL_COUNTS_ALLOCATIONS 1
#endif

namespace {
thread_local std::size_t allocations = 0;
}  // namespace

#if TYPESDLL_COUNTS_ALLOCATIONS
void* operator new(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#endif

namespace {

using namespace TypesDll;
using TypesDll::String::any;
using TypesDll::String::format;

template <typename Call>
std::size_t allocationsOf(Call call) {
  const std::size_t before = allocations;
  call();
  return allocations - before;
}

TEST(StringFormatAllocation, OnlyTheResultIsAllocated) {
  if (!TYPESDLL_COUNTS_ALLOCATIONS) GTEST_SKIP() << "a sanitizer owns the allocation functions";
  // Texts too long for a string's inline storage, in both widths.
  const std::string name(40, 'n');
  const std::wstring wideName(40, L'w');
  const std::string pattern = "Opened {0} with {1} elements in {2} s.";
  const std::wstring widePattern = L"Opened {0} with {1} elements in {2} s.";
  const std::wstring twelve = L"{0}{1}{2}{3}{4}{5}{6}{7}{8}{9}{10}{11}";
  const any anyName(name);
  const any anyCount(1284);
  const any anyTime(0.25);
  const any anyWideName(wideName);

  EXPECT_EQ(allocationsOf([&] { format(pattern, name, 1284, 0.25); }), 1u);
  EXPECT_EQ(allocationsOf([&] { format(pattern, wideName, 1284, 0.25); }), 1u);
  EXPECT_EQ(allocationsOf([&] { format(widePattern, wideName, 1284, 0.25); }), 1u);
  EXPECT_EQ(allocationsOf([&] { format(widePattern, name, 1284, 0.25); }), 1u);
  EXPECT_EQ(allocationsOf([&] { format(pattern, anyName, anyCount, anyTime); }), 1u);
  EXPECT_EQ(allocationsOf([&] { format(widePattern, anyWideName, anyCount, anyTime); }), 1u);
  EXPECT_EQ(allocationsOf([&] {
              format(twelve, L"first", 2, 3.5, "four", 5u, L"six", 7LL, 8.0f, "nine", 10, L"ten",
                     12);
            }),
            1u);
}

// A pattern whose braces are not all placeholders is filled index by index: the result and one
// scratch text for the renderings, however many arguments there are (as long as the result fits
// the room the text is given at first).
TEST(StringFormatAllocation, FillingIndexByIndexAllocatesNothingPerArgument) {
  if (!TYPESDLL_COUNTS_ALLOCATIONS) GTEST_SKIP() << "a sanitizer owns the allocation functions";
  const std::string name(14, 'n');
  const std::wstring wideName(14, L'w');
  const std::string pattern = "{x} {0} {1} {2} {3} {4}";
  const std::wstring widePattern = L"{x} {0} {1} {2} {3} {4}";
  EXPECT_LE(allocationsOf([&] { format(pattern, name, name, name, name, name); }), 2u);
  EXPECT_LE(allocationsOf([&] {
              format(widePattern, wideName, wideName, wideName, wideName, wideName);
            }),
            2u);
}

}  // namespace
