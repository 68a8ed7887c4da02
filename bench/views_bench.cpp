// The views on a 5,000-unit list: each filter re-marks every row, and the statistics
// text is built, against the floor of one pass over the rows that only looks up the
// parameter string's key (the least either filter must do per row). Prints the times
// against their limits (16 ms per filter, 50 ms for the statistics) and the ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

#include "bench_support.h"
#include "catalogue/params.h"
#include "catalogue/workspace.h"
#include "platform/cp1251.h"
#include "synthetic.h"
#include "app/window.h"
#include "views/filters.h"
#include "views/statistics.h"

namespace {

using NoDialogs = vh::bench::NullDialogs;

// Passed by reference to the window, which is never deleted; as a namespace-scope object it lives
// as long as that window.
NoDialogs gDialogs;

// 5,000 synthetic units with an install's settings: every other unit a stock unit.
vh::MainWindow& workspace() {
  // Built on first use and never deleted, so every benchmark works on the same 5,000 rows, and
  // marks or shields left by one filter benchmark are still there when the next one starts.
  static vh::MainWindow* ws = [] {
    auto* w = new vh::MainWindow(gDialogs);
    vh::synthetic::InstallPlan plan;
    plan.units = 5000;
    std::vector<std::string> names = vh::synthetic::unitNames(plan);
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto unit = std::make_unique<vh::TVRHUnit>();
      // Field numbers are counted from 1, so the unit at index 0 gets 1 and the one at index 4,999
      // gets 5,000.
      unit->Fields = vh::synthetic::unitFields(names[i], static_cast<int>(i) + 1);
      unit->LongDescription = "A long description of " + names[i];
      unit->ScreenName = names[i];
      unit->GroupName = names[i] + "s";
      w->units.add(names[i], std::move(unit));
      if (vh::synthetic::isStockIndex(static_cast<int>(i))) w->settings.stockUnits.push_back(names[i]);
    }
    // The two fixed entries come ahead of the synthetic labels, so items[3], used by
    // BM_FactionFilter, is the second synthetic faction label.
    w->settings.factions = {"NO_FACTION", "ALL_FACTIONS"};
    for (const std::string& f : vh::synthetic::factionLabels()) w->settings.factions.push_back(f);
    w->factionSelector.items = w->settings.factions;
    // Entry 0 is the no-filter entry, converted to the file's code page. Entry 1 is a marking
    // filter in the order LABEL,CHARGE,MELEE,DEFENCE,ARMOUR,PROJECTILE,TYPE: label "Heavy foot",
    // ranges such as 3/999, projectile NONE, type INFANTRY.
    w->filterSelector.items = {vh::utf8ToCp1251("Нет фильтра"), "Heavy foot,0/999,3/999,3/999,2/999,NONE,INFANTRY"};
    return w;
  }();
  return *ws;
}

void BM_Floor_ParamPass(benchmark::State& state) {
  vh::MainWindow& ws = workspace();
  for (auto _ : state) {
    std::size_t n = 0;
    // Field 21 holds the parameter string. The looked-up sizes are summed into n so the lookups
    // cannot be dropped as unused.
    for (const vh::UnitRow& row : ws.units.rows()) n += vh::GetParamValue("ARMOUR_LEVEL", row.unit->field(21)).size();
    benchmark::DoNotOptimize(n);
  }
}

void BM_FactionFilter(benchmark::State& state) {
  vh::MainWindow& ws = workspace();
  for (auto _ : state) {
    vh::TypeFaction(ws, ws.factionSelector.items[3]);
    // Reading row 0's shield after the filter ties the result to the loop, so the filter pass is
    // not dropped.
    benchmark::DoNotOptimize(ws.units.row(0).shield);
  }
}

void BM_MarkingFilter_Expression(benchmark::State& state) {
  vh::MainWindow& ws = workspace();
  for (auto _ : state) {
    vh::TypeFilter(ws, ws.filterSelector.items[1]);
    benchmark::DoNotOptimize(ws.units.row(0).mark);
  }
}

void BM_MarkingFilter_NoFilter(benchmark::State& state) {
  vh::MainWindow& ws = workspace();
  for (auto _ : state) {
    vh::TypeFilter(ws, ws.filterSelector.items[0]);
    benchmark::DoNotOptimize(ws.units.row(0).mark);
  }
}

void BM_StatisticsText(benchmark::State& state) {
  vh::MainWindow& ws = workspace();
  for (auto _ : state) {
    auto lines = vh::StatisticsLines(ws);
    benchmark::DoNotOptimize(lines.data());
  }
}

BENCHMARK(BM_Floor_ParamPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FactionFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkingFilter_Expression)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MarkingFilter_NoFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsText)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vh::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double floor = reporter.ms["BM_Floor_ParamPass"];
  // Each limit pairs a benchmark's name with its printed label and its limit in milliseconds.
  struct Limit {
    const char* name;
    const char* label;
    double ms;
  } limits[] = {
      {"BM_FactionFilter", "faction filter, 5,000 rows", 16},
      {"BM_MarkingFilter_Expression", "marking filter (expression), 5,000 rows", 16},
      {"BM_MarkingFilter_NoFilter", "marking filter (no filter), 5,000 rows", 16},
      {"BM_StatisticsText", "statistics text, 5,000 units", 50},
  };
  // A time counts as ok only when strictly below its limit. With a floor of 3 ms a 12 ms filter
  // prints 4.00x; when the floor time is 0, the ratio prints as 0.00 rather than dividing by zero.
  for (const Limit& l : limits) {
    double t = reporter.ms[l.name];
    std::printf("%s: %.3f ms (limit %.0f ms) %s; %.2fx the floor (one key looked up per row)\n", l.label, t, l.ms,
                t < l.ms ? "ok" : "OVER", floor > 0 ? t / floor : 0.0);
  }
  benchmark::Shutdown();
  return 0;
}
