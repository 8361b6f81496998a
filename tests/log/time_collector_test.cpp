/*
 * Checks TimeCollector and its Time timers: each Time reports to the given collector, or to the
 * global one when given null, and toList renders ended timers as timeline lines, an empty
 * separator line, and one summary line per name in ascending total time. The helpers timeline and
 * summary parse the two kinds of line and shape-check them, so the tests can compare names,
 * indentation, counts and microseconds. Further tests cover nesting, repeated names, unfinished
 * timers, clearing, the global collector, file output and timers from several threads.
 */
#include "types/log/time_collector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace {

using TypesDll::Log::getGlobalColletor;
using TypesDll::Log::Time;
using TypesDll::Log::TimeCollector;
using typesdll_test::readBytes;
using typesdll_test::TempDir;
using typesdll_test::writeBytes;

// A timeline line: the start time, the indentation and name, and the summed microseconds.
struct TimelineLine {
  // Everything between the 19-character time and " takes ": the leading blanks that show depth,
  // then the name.
  std::string indentAndName;
  unsigned long long microseconds = 0;
};

// Compares against "dddd-dd-dd dd:dd:dd": a 'd' position must hold a digit, every other position
// must match exactly.
bool isTimeText(const std::string& text) {
  const std::string shape = "dddd-dd-dd dd:dd:dd";
  if (text.size() != shape.size()) return false;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != shape[i]) {
      return false;
    }
  }
  return true;
}

// True only for a non-empty run of decimal digits.
bool isNumber(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

// For "<time> A takes 250 us" this gives " A" and 250: the number lies between " takes " (7
// characters) and the final " us" (3 characters), and rfind takes the last " takes " so a name
// holding that word still parses. A bad line fails the expectation and returns an empty result, so
// later checks fail plainly.
TimelineLine timeline(const std::string& line) {
  const std::size_t takes = line.rfind(" takes ");
  const bool shaped = line.size() > 19 && isTimeText(line.substr(0, 19)) &&
                      takes != std::string::npos && takes > 19 && line.ends_with(" us") &&
                      isNumber(line.substr(takes + 7, line.size() - 3 - takes - 7));
  EXPECT_TRUE(shaped) << line;
  if (!shaped) return {};
  return {line.substr(19, takes - 19), std::stoull(line.substr(takes + 7))};
}

struct SummaryLine {
  std::string name;
  unsigned long long microseconds = 0;
  int count = 0;
  bool hasShare = false;
  double share = 0;
};

// Parses "<name> duration N us, num of objects: K" with an optional ", P % of total time"; the
// name is everything before " duration ", and K is what follows the 21-character " us, num of
// objects: " up to the next ", ".
SummaryLine summary(const std::string& line) {
  SummaryLine out;
  const std::size_t duration = line.find(" duration ");
  const std::size_t objects = line.find(" us, num of objects: ");
  const bool shaped = duration != std::string::npos && objects != std::string::npos &&
                      isNumber(line.substr(duration + 10, objects - duration - 10));
  EXPECT_TRUE(shaped) << line;
  if (!shaped) return out;
  out.name = line.substr(0, duration);
  out.microseconds = std::stoull(line.substr(duration + 10));
  const std::string rest = line.substr(objects + 21);
  const std::size_t comma = rest.find(", ");
  const std::string count = rest.substr(0, comma);
  EXPECT_TRUE(isNumber(count)) << line;
  out.count = isNumber(count) ? std::stoi(count) : 0;
  if (comma != std::string::npos) {
    const std::string share = rest.substr(comma + 2);
    const std::size_t point = share.find('.');
    // "%f": digits, a point and six decimals.
    EXPECT_TRUE(share.ends_with(" % of total time") && point != std::string::npos &&
                isNumber(share.substr(0, point)) &&
                share.substr(point + 1) == share.substr(point + 1, 6) + " % of total time" &&
                isNumber(share.substr(point + 1, 6)))
        << line;
    out.hasShare = true;
    // stod stops at the first character that is not part of a number, so the " % of total time"
    // tail is ignored.
    out.share = std::stod(share);
  }
  return out;
}

// Waits at least this long. A sleep may not: some systems round short sleeps down to nothing.
void sleepMicroseconds(int us) {
  // Busy-waits until the steady clock passes the end, so the wait lasts at least the given time
  // however the system rounds sleeps.
  const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(us);
  while (std::chrono::steady_clock::now() < end) std::this_thread::yield();
}

// One ended timer gives three lines: its timeline line, the empty separator and its summary, whose
// total equals the timeline figure.
TEST(TimeCollector, OneTimerGivesTimelineAndSummary) {
  TimeCollector collector;
  { Time a("A", &collector); sleepMicroseconds(200); }
  const std::vector<std::string> lines = collector.toList();
  ASSERT_EQ(lines.size(), 3u);
  const TimelineLine line = timeline(lines[0]);
  EXPECT_EQ(line.indentAndName, " A");
  EXPECT_GE(line.microseconds, 200u);
  EXPECT_EQ(lines[1], "");
  const SummaryLine total = summary(lines[2]);
  EXPECT_EQ(total.name, "A");
  EXPECT_EQ(total.microseconds, line.microseconds);
  EXPECT_EQ(total.count, 1);
  ASSERT_TRUE(total.hasShare);
  // No upper bound: the collector's total timer starts inside A's first report, a moment after A
  // itself started, so on a slow machine A's share can exceed 100 %.
  EXPECT_GT(total.share, 0.0);
}

TEST(TimeCollector, ConsecutiveTimersOfOneNameCollapse) {
  TimeCollector collector;
  unsigned long long measured = 0;
  // Three A timers in a row, each ended before the next starts, merge into one timeline line with
  // the summed time, and the summary counts 3.
  for (int i = 0; i < 3; ++i) {
    Time a("A", &collector);
    sleepMicroseconds(50);
    measured += a.elapsed_time_microseconds();
  }
  { Time b("B", &collector); }
  const std::vector<std::string> lines = collector.toList();
  ASSERT_EQ(lines.size(), 5u);
  const TimelineLine a = timeline(lines[0]);
  EXPECT_EQ(a.indentAndName, " A");
  // Each elapsed reading was taken before its timer ended, so the merged line is at least their
  // sum.
  EXPECT_GE(a.microseconds, measured);
  EXPECT_EQ(timeline(lines[1]).indentAndName, " B");
  EXPECT_EQ(lines[2], "");
  // Ascending by total time: the short B first.
  EXPECT_EQ(summary(lines[3]).name, "B");
  const SummaryLine summaryA = summary(lines[4]);
  EXPECT_EQ(summaryA.name, "A");
  EXPECT_EQ(summaryA.count, 3);
  EXPECT_EQ(summaryA.microseconds, a.microseconds);
}

// B and C end inside A and are listed before it, one blank deeper; the outer time covers both
// inner ones.
TEST(TimeCollector, NestedTimerComesFirstAndIndented) {
  TimeCollector collector;
  {
    Time a("A", &collector);
    {
      Time b("B", &collector);
      sleepMicroseconds(100);
    }
    { Time c("C", &collector); }
  }
  const std::vector<std::string> lines = collector.toList();
  // Three timeline lines, the separator and three summary lines.
  ASSERT_EQ(lines.size(), 7u);
  const TimelineLine b = timeline(lines[0]);
  const TimelineLine c = timeline(lines[1]);
  const TimelineLine a = timeline(lines[2]);
  EXPECT_EQ(b.indentAndName, "  B");
  EXPECT_EQ(c.indentAndName, "  C");
  EXPECT_EQ(a.indentAndName, " A");
  EXPECT_GE(a.microseconds, b.microseconds + c.microseconds);
  EXPECT_EQ(lines[3], "");
  // With the summary in ascending total time, A, which contains B and C, comes last.
  EXPECT_EQ(summary(lines[6]).name, "A");
}

// A timer still running is left out of toList; "done" sits two blanks deep because "open" was
// running around it. Ending "open" adds a timeline and a summary line, giving 5.
TEST(TimeCollector, TimerThatNeverEndedHasNoLine) {
  TimeCollector collector;
  auto open = std::make_unique<Time>("open", &collector);
  { Time done("done", &collector); }
  const std::vector<std::string> lines = collector.toList();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(timeline(lines[0]).indentAndName, "  done");
  EXPECT_EQ(summary(lines[2]).name, "done");
  open.reset();
  EXPECT_EQ(collector.toList().size(), 5u);
}

TEST(TimeCollector, VeryShortTimersCountAsOneMicrosecond) {
  TimeCollector collector;
  // Each Time is constructed and destroyed within one loop pass.
  for (int i = 0; i < 1000; ++i) Time quick("quick", &collector);
  const std::vector<std::string> lines = collector.toList();
  ASSERT_EQ(lines.size(), 3u);
  const SummaryLine quick = summary(lines[2]);
  EXPECT_EQ(quick.count, 1000);
  // A timer that measured nothing still counts one microsecond, so 1000 timers total at least
  // 1000.
  EXPECT_GE(quick.microseconds, 1000u);
}

TEST(TimeCollector, UnknownTimerIsAnInternalError) {
  TimeCollector elsewhere;
  TimeCollector collector;
  Time stranger("stranger", &elsewhere);
  // addEnd for a timer this collector never saw leaves only the error line as toList output.
  collector.addEnd(stranger);
  EXPECT_EQ(collector.toList(), std::vector<std::string>{"Internal error: no object found"});
}

TEST(TimeCollector, EmptyAndClearedCollectorsGiveNoLines) {
  TimeCollector collector;
  EXPECT_TRUE(collector.toList().empty());
  { Time a("A", &collector); }
  // clear drops every collected timer.
  collector.clear();
  EXPECT_TRUE(collector.toList().empty());
  // No new total timer after clearing, so the summary has no share of total time.
  { Time a("A", &collector); }
  const std::vector<std::string> lines = collector.toList();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_FALSE(summary(lines[2]).hasShare);
}

// A Time with a null collector reports to the global collector, where it sits two blanks deep
// under the global total timer and its summary has a share of total time.
TEST(TimeCollector, GlobalCollectorIndentsUnderItsTotalTimer) {
  TimeCollector& global = getGlobalColletor();
  // getGlobalColletor returns the same object on every call.
  EXPECT_EQ(&global, &getGlobalColletor());
  { Time g("G", nullptr); }
  std::vector<std::string> lines = global.toList();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(timeline(lines[0]).indentAndName, "  G");
  EXPECT_TRUE(summary(lines[2]).hasShare);

  // A local collector's total timer reports to the global collector.
  TimeCollector local;
  { Time l("L", &local); }
  local.clear();
  // After local.clear(), the global collector holds a second timeline line, the local collector's
  // total timer, so there are 5 lines.
  lines = global.toList();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(timeline(lines[1]).indentAndName, "  Total time");
}

TEST(TimeCollector, WriteToFileReplacesTheFile) {
  TempDir dir;
  const std::string path = (dir / "times.txt").string();
  writeBytes(path, "old content that is longer than the report will be ........................");
  TimeCollector collector;
  // Cleared once, so the report has no share of the running total time and stays the same.
  { Time a("A", &collector); }
  collector.clear();
  { Time a("A", &collector); }
  collector.writeToFile(path);
  const std::vector<std::string> lines = collector.toList();
  // The file holds exactly the toList lines, each ended by '\n', and the longer old content is
  // gone.
  EXPECT_EQ(readBytes(path), lines[0] + "\n\n" + lines[2] + "\n");

  TimeCollector empty;
  empty.writeToFile(path);
  // An empty collector leaves an empty file rather than the previous report.
  EXPECT_EQ(readBytes(path), "");
}

// Four threads run 250 timers each into one collector.
TEST(TimeCollector, TimersFromSeveralThreads) {
  TimeCollector collector;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 250; ++i) Time work("work", &collector);
    });
  }
  for (std::thread& thread : threads) thread.join();
  const std::vector<std::string> lines = collector.toList();
  ASSERT_FALSE(lines.empty());
  // The last line is the "work" summary, and its count of 1000 shows that no timer from any thread
  // was lost.
  EXPECT_EQ(summary(lines.back()).count, 1000);
}

}  // namespace
