/*
 * Tests BoundedAnswers, which remembers a yes/no answer per text and drops the oldest texts once
 * its byte total would pass the limit given to the constructor.
 */
#include "types/core/detail/bounded_answers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TypesDll::detail::BoundedAnswers;

// Texts with an even index get true, so 98 reads true and 99 reads false, while the early text 0
// is gone.
TEST(BoundedAnswers, ForgetsTheOldestTextsBeyondItsLimit) {
  BoundedAnswers<char> answers(1000);
  for (int i = 0; i < 100; ++i) {
    answers.remember(std::to_string(i) + std::string(100, 'x'), i % 2 == 0);
    EXPECT_LE(answers.bytes(), 1000u);
  }
  EXPECT_EQ(answers.find(std::to_string(99) + std::string(100, 'x')), false);
  EXPECT_EQ(answers.find(std::to_string(98) + std::string(100, 'x')), true);
  EXPECT_EQ(answers.find(std::to_string(0) + std::string(100, 'x')), std::nullopt);
}

TEST(BoundedAnswers, TextsLargerThanTheLimitAreNotRemembered) {
  BoundedAnswers<wchar_t> answers(1000);
  answers.remember(L"small", true);
  answers.remember(std::wstring(1000, L'x'), true);
  EXPECT_EQ(answers.find(std::wstring(1000, L'x')), std::nullopt);
  EXPECT_EQ(answers.find(L"small"), true);
  // The second remember with false is ignored, so the first answer stays.
  answers.remember(L"small", false);  // a text is remembered once
  EXPECT_EQ(answers.find(L"small"), true);
}

}  // namespace
