/*
 * Times named code sections and turns the timings into a text report. A Time registers its start
 * with a collector when it is built (the global one when none is given) and its duration in
 * microseconds when it is destroyed, so a collector keeps an ordered list of start and end events
 * keyed by the timer's GUID. The first start a collector sees also creates a "Total time" timer,
 * the base for the percentages. toList replays the events to find each timer's nesting depth,
 * merges consecutive timings of one name into one line, and appends per-name totals; writeToFile
 * replaces a file with that report.
 */
#include "types/log/time_collector.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <set>

#include "types/core/convert.h"
#include "types/files/path.h"

namespace TypesDll::Log {
namespace {

// The steady clock is used for durations because it never jumps with wall-clock changes; the wall
// time is kept apart for display only.
unsigned long long monotonicNanoseconds() {
  return static_cast<unsigned long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                             std::chrono::steady_clock::now().time_since_epoch())
                                             .count());
}

}  // namespace

Time::Time(const std::string& name, TimeCollector* collector)
    : id(ORBGUID::generate()),
      name(name),
      wallStart(static_cast<long long>(std::time(nullptr))),
      start(monotonicNanoseconds()),
      collector(collector != nullptr ? collector : &getGlobalColletor()) {
  this->collector->addStart(*this);
}

Time::~Time() { collector->addEnd(*this); }

unsigned long long Time::elapsed_time_nanoseconds() const { return monotonicNanoseconds() - start; }

unsigned long long Time::elapsed_time_microseconds() const {
  return elapsed_time_nanoseconds() / 1000;
}

unsigned long long Time::elapsed_time_milliseconds() const {
  return elapsed_time_nanoseconds() / 1000000;
}

TimeCollector::TimeCollector() = default;

TimeCollector::~TimeCollector() { clear(); }

void TimeCollector::addStart(const Time& t) {
  std::lock_guard guard(lock);
  // totalStarted stays set after clear, so a collector never creates a second "Total time" timer.
  if (!total && !totalStarted) {
    totalStarted = true;
    // For the global collector this re-enters addStart, which records the total timer's start
    // first; the flag is already set then.
    total = std::make_unique<Time>("Total time", &getGlobalColletor());
  }
  names[t.getID()] = t.getName();
  events.push_back(Event{0, t.getWallStart(), t.getID()});
}

void TimeCollector::addEnd(const Time& t) {
  // The duration is at least 1 because toList ignores an event that has neither a wall start nor a
  // duration; it is measured before the lock, so waiting for the lock is not counted.
  const unsigned long long duration = std::max<unsigned long long>(t.elapsed_time_microseconds(), 1);
  std::lock_guard guard(lock);
  events.push_back(Event{duration, 0, t.getID()});
}

std::vector<std::string> TimeCollector::toList() const {
  std::lock_guard guard(lock);
  std::vector<std::string> lines;

  struct Statistics {
    unsigned long long total = 0;
    unsigned long long count = 0;
  };
  std::set<ORBGUID> open;
  std::map<std::string, Statistics> statistics;
  std::map<ORBGUID, long long> startTimes;

  // Consecutive timings of one name are collected into one group and printed as one line.
  std::optional<std::string> groupName;
  std::string pendingLine;
  unsigned long long groupTotal = 0;
  const auto closeGroup = [&] {
    // A group that saw starts but no end has a total of 0 and prints nothing.
    if (groupTotal != 0) {
      lines.push_back(pendingLine + " takes " + std::to_string(groupTotal) + " us");
    }
    groupName.reset();
    pendingLine.clear();
    groupTotal = 0;
  };

  for (const Event& event : events) {
    std::size_t depth;
    // An id that is already open marks an end: its depth counts itself plus the timers still open,
    // e.g. when inner ends inside outer, depth is 2. A new id is a start, and its depth is the
    // open count after it is inserted.
    if (open.erase(event.id) != 0) {
      depth = open.size() + 1;
    } else {
      open.insert(event.id);
      depth = open.size();
    }
    const auto named = names.find(event.id);
    if (named == names.end()) {
      lines.emplace_back("Internal error: no object found");
      continue;
    }
    const std::string& name = named->second;
    // Nesting adds one space per level before the single space every line gets.
    std::string line = std::string(depth - 1, ' ') + " " + name;

    // A timing with another name ends the current group.
    if (groupName && *groupName != name) closeGroup();

    if (event.wallStart != 0) {
      line = Convert::TimeToString(event.wallStart) + line;
      // A start opens a group only when none is open; the group's line then carries that start's
      // wall time.
      if (!groupName) {
        groupName = name;
        pendingLine = line;
        groupTotal = 0;
      }
      startTimes[event.id] = event.wallStart;
    } else if (event.duration > 0) {
      Statistics& stats = statistics[name];
      stats.total += event.duration;
      ++stats.count;
      // Consecutive timings of the same name add up, e.g. three "load" timings of 5, 7 and 3 us
      // print as one line ending "load takes 15 us".
      if (groupName && *groupName == name) {
        groupTotal += event.duration;
      } else {
        const auto started = startTimes.find(event.id);
        groupName = name;
        // Otherwise the end starts a new group, dated with its own timer's start when that start
        // was recorded.
        pendingLine =
            started != startTimes.end() ? Convert::TimeToString(started->second) + line : line;
        groupTotal = event.duration;
      }
    }
  }
  if (groupName) closeGroup();

  if (!statistics.empty()) {
    lines.emplace_back();
    std::vector<std::pair<std::string, Statistics>> ordered(statistics.begin(), statistics.end());
    // Ascending by total; the stable sort keeps names with equal totals in map order, which is
    // alphabetical.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
      return a.second.total < b.second.total;
    });
    // Without a total timer, or with a total of 0 us, the lines get no percentage.
    const unsigned long long totalTime = total ? total->elapsed_time_microseconds() : 0;
    for (const auto& [name, stats] : ordered) {
      std::string line = name + " duration " + std::to_string(stats.total) +
                         " us, num of objects: " + std::to_string(stats.count);
      if (totalTime != 0) {
        char share[64];
        // E.g. 250 us of a 1000 us total prints "25.000000 % of total time".
        std::snprintf(share, sizeof share, "%f",
                      static_cast<double>(stats.total) / static_cast<double>(totalTime) * 100.0);
        line += std::string(", ") + share + " % of total time";
      }
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

void TimeCollector::clear() {
  std::lock_guard guard(lock);
  // Destroying the total timer reports its end to the collector it reports to.
  total.reset();
  events.clear();
  names.clear();
}

void TimeCollector::writeToFile(const std::string& path) {
  std::string text;
  for (const std::string& line : toList()) {
    text += line;
    text += '\n';
  }
  // The old file is deleted first, so the file holds only this report.
  File::delete_file(path);
  File::save_to_file(path, text, true);
}

TimeCollector& getGlobalColletor() {
  static std::mutex creation;
  // Kept for the whole process and never destroyed: collectors and timers that outlive static
  // destruction still report their end to it.
  static std::shared_ptr<TimeCollector>* global = nullptr;
  std::lock_guard guard(creation);
  if (global == nullptr) global = new std::shared_ptr<TimeCollector>(std::make_shared<TimeCollector>());
  return **global;
}

}  // namespace TypesDll::Log
