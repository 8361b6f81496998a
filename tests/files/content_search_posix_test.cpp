// The backtracking search on a thread with a small stack: its stack use does not grow with the
// text.
#include <gtest/gtest.h>
#include <pthread.h>

#include <regex>
#include <string>

#include "types/files/detail/backtracking_search.h"

namespace {

using TypesDll::files_detail::BacktrackingSearch;

struct SearchTask {
  const std::string* text;
  const char* expression;
  bool found = false;
};

void* runSearch(void* argument) {
  auto* task = static_cast<SearchTask*>(argument);
  const std::regex expression(task->expression, std::regex::ECMAScript);
  task->found = BacktrackingSearch(expression).foundIn(*task->text);
  return nullptr;
}

bool foundOnSmallStack(const std::string& text, const char* expression) {
  SearchTask task{&text, expression};
  pthread_attr_t attributes;
  EXPECT_EQ(pthread_attr_init(&attributes), 0);
  EXPECT_EQ(pthread_attr_setstacksize(&attributes, 256u << 10), 0);
  pthread_t thread{};
  EXPECT_EQ(pthread_create(&thread, &attributes, runSearch, &task), 0);
  pthread_attr_destroy(&attributes);
  pthread_join(thread, nullptr);
  return task.found;
}

TEST(BacktrackingSearch, ASmallStackServesAnyLengthOfText) {
  const std::string half(1u << 20, 'a');
  const std::string text = half + "b" + half + "\nx(ab)(ab)";
  // Repetitions of one character, of a group with a capture, lazy ones, and a back-reference
  // that runs over megabytes.
  EXPECT_TRUE(foundOnSmallStack(text, "^(a+)b\\1\\n"));
  EXPECT_TRUE(foundOnSmallStack(text, "((a)|c)+b\\2"));
  EXPECT_TRUE(foundOnSmallStack(text, "^(?:(a)|c)*?b\\1+\\n"));
  EXPECT_TRUE(foundOnSmallStack(text, "(\\(ab\\))\\1$"));
  EXPECT_FALSE(foundOnSmallStack(text, "^(a+)b\\1a"));
}

}  // namespace
