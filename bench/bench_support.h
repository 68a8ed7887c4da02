#pragma once
// Shared pieces of the benchmarks: dialogs that must never be needed, and a reporter
// that keeps each benchmark's mean time so ratios to a floor can be printed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace vh::bench {

class NullDialogs : public Dialogs {
 public:
  int messages = 0;
  Answer message(MessageKind, const std::string& text, Buttons) override {
    if (++messages <= 3) std::fprintf(stderr, "unexpected message: %s\n", text.c_str());
    return Answer::Yes;
  }
  std::optional<std::string> chooseFile(const FileRequest&) override { return std::nullopt; }
  std::optional<std::string> editLine(const std::string&) override { return std::nullopt; }
  void editTextFile(const std::string&) override {}
  void showText(const TextViewRequest&) override {}
};

class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) ms[run.benchmark_name()] = run.GetAdjustedRealTime();
  }
  std::map<std::string, double> ms;  // mean time of each benchmark in its own unit
};

// The thread's processor time in milliseconds (user and system): the machine may run
// other work at the same time, and a wall clock would count the time this thread waited
// for a processor.
inline double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The median of rounds.
inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace vh::bench
