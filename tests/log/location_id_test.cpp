/*
 * Checks the text each LocationID constructor gives when cast to std::string: strings and numbers
 * as given, null or empty C strings as "No ID", and file, line and function as "file in line: N:
 * function", without the function part when it is null.
 */
#include "types/log/location_id.h"

#include <gtest/gtest.h>

namespace {

using TypesDll::Log::LocationID;

TEST(LocationId, EachConstructorGivesItsText) {
  struct Case {
    LocationID location;
    std::string text;
  };
  const Case cases[] = {
      {LocationID(std::string("B5E89FDB-5E2A")), "B5E89FDB-5E2A"},
      {LocationID(-42), "-42"},
      {LocationID(static_cast<const char*>(nullptr)), "No ID"},
      {LocationID(""), "No ID"},
      {LocationID("abc"), "abc"},
      {LocationID(std::string("a.cpp"), 12, "f"), "a.cpp in line: 12: f"},
      {LocationID(std::string("a.cpp"), 12, nullptr), "a.cpp in line: 12"},
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<std::string>(c.location), c.text);
}

}  // namespace
