#ifndef TYPES_LOG_TIME_COLLECTOR_H
#define TYPES_LOG_TIME_COLLECTOR_H

// A small scoped profiler. A Time measures from its construction to its destruction and reports
// both moments to a TimeCollector, which turns them into a report: the timeline of nested timings
// with their start times, then the total per name with its share of the collector's total time.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "types/core/guid.h"
#include "types/export.h"

namespace TypesDll::Log {

class TimeCollector;

class TYPESDLL_API Time {
public:
  // A null collector means the global one. The collector must outlive the timer.
  explicit Time(const std::string& name, TimeCollector* collector = nullptr);
  ~Time();
  Time(const Time&) = delete;
  Time& operator=(const Time&) = delete;

  unsigned long long elapsed_time_nanoseconds() const;
  unsigned long long elapsed_time_microseconds() const;
  unsigned long long elapsed_time_milliseconds() const;

  const ORBGUID& getID() const { return id; }
  const std::string& getName() const { return name; }
  // Seconds since 1970 at construction.
  long long getWallStart() const { return wallStart; }

private:
  ORBGUID id;
  std::string name;
  long long wallStart;
  unsigned long long start;  // monotonic clock, nanoseconds
  TimeCollector* collector;
};

class TYPESDLL_API TimeCollector {
public:
  TimeCollector();
  ~TimeCollector();
  TimeCollector(const TimeCollector&) = delete;
  TimeCollector& operator=(const TimeCollector&) = delete;

  // The first start also starts the collector's total timer "Total time", which reports to the
  // global collector.
  void addStart(const Time& t);
  // Records the timer's elapsed time, at least one microsecond.
  void addEnd(const Time& t);

  // The report lines; empty when nothing was recorded.
  std::vector<std::string> toList() const;
  // Ends the total timer and forgets every event. The total timer is not started again, so later
  // summaries carry no share of total time.
  void clear();
  // Replaces the file with the report lines, each ended by a line feed.
  void writeToFile(const std::string& path);

private:
  struct Event {
    unsigned long long duration;  // microseconds; 0 in a start event
    long long wallStart;          // the timer's start in a start event, 0 in an end event
    ORBGUID id;
  };

  std::vector<Event> events;
  std::map<ORBGUID, std::string> names;
  bool totalStarted = false;
  std::unique_ptr<Time> total;
  mutable std::recursive_mutex lock;
};

// The process-wide collector, created on the first call.
TYPESDLL_API TimeCollector& getGlobalColletor();

}  // namespace TypesDll::Log

#endif
