// One edit over a 5,000-unit roster, as "bulk --scale-param MELEE_BONUS=1.1 --all" runs it
// (each unit's line worked out and the unit changed, one step through the one change of
// unit values), its undo and its redo,
// each against the floor of rewriting the same 5,000 field texts in place (FieldList::set
// of each unit's parameter string with a text made beforehand). Prints the median ratio
// of rounds that take turns with the floor (target: at most 2x each), and what a history
// of 1,000 single-field steps holds in memory (target: under 1 MB).
//
// The roster is the synthetic generator's, with every MELEE_BONUS set to 5..14 first:
// the generator's own values (-2..5) mostly round back to themselves under x1.1, and a
// unit whose value stays is not rewritten, which would leave the edit little to do.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/editcommands.h"
#include "bench_support.h"
#include "catalogue/params.h"
#include "editing/bulk.h"
#include "synthetic.h"

namespace {

constexpr int kUnits = 5000;

vh::bench::NullDialogs gDialogs;

vh::MainWindow& roster() {
  static vh::MainWindow* ws = [] {
    auto* w = new vh::MainWindow(gDialogs);
    vh::synthetic::InstallPlan plan;
    plan.units = kUnits;
    const std::vector<std::string> names = vh::synthetic::unitNames(plan);
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::vector<std::string> fields = vh::synthetic::unitFields(names[i], static_cast<int>(i) + 1);
      fields[21] = *vh::WithParamValue(fields[21], "MELEE_BONUS", std::to_string(5 + i % 10));
      auto unit = std::make_unique<vh::TVRHUnit>();
      unit->Fields = fields;
      w->units.add(names[i], std::move(unit));
    }
    return w;
  }();
  return *ws;
}

std::vector<std::size_t> allRows() {
  std::vector<std::size_t> rows(roster().units.size());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = i;
  return rows;
}

const vh::BulkOperation kScale{vh::EditTarget::ofParam("MELEE_BONUS"), vh::BulkOp::Scale, "1.1"};

// The bulk edit as the command line runs it on every row.
std::size_t bulkEdit() {
  vh::MainWindow& ws = roster();
  return vh::RunBulkEdit(ws, allRows(), kScale);
}

// The floor: the parameter strings the edit writes, and the ones it starts from, made
// beforehand; each run rewrites every unit's string with one of them, in place.
struct Floor {
  std::vector<std::string> before, after;
  bool scaled = false;
  void run() {
    vh::MainWindow& ws = roster();
    const auto& texts = scaled ? before : after;
    for (std::size_t i = 0; i < texts.size(); ++i) ws.units.row(i).unit->Fields.set(21, texts[i]);
    scaled = !scaled;
  }
};

Floor& floorTexts() {
  static Floor* f = [] {
    auto* fl = new Floor;
    vh::MainWindow& ws = roster();
    for (const vh::UnitRow& row : ws.units.rows()) fl->before.emplace_back(row.unit->field(21));
    const vh::BulkPlan plan = vh::PlanBulkEdit(ws, allRows(), kScale);
    for (const vh::BulkLine& line : plan.lines)
      fl->after.push_back(*vh::WithParamValue(fl->before[line.row], "MELEE_BONUS", line.newValue));
    return fl;
  }();
  return *f;
}

using vh::bench::cpuMs;

double timed(const auto& run) {
  const double start = cpuMs();
  run();
  return cpuMs() - start;
}

void BM_Floor_RewriteFieldTexts(benchmark::State& state) {
  Floor& f = floorTexts();
  for (auto _ : state) f.run();
  if (f.scaled) f.run();  // the roster as it was
}

void BM_BulkScaleParam(benchmark::State& state) {
  vh::MainWindow& ws = roster();
  for (auto _ : state) {
    benchmark::DoNotOptimize(bulkEdit());
    state.PauseTiming();
    vh::UndoEdit(ws);
    state.ResumeTiming();
  }
}

void BM_Undo(benchmark::State& state) {
  vh::MainWindow& ws = roster();
  bulkEdit();
  for (auto _ : state) {
    vh::UndoEdit(ws);
    state.PauseTiming();
    vh::RedoEdit(ws);
    state.ResumeTiming();
  }
  vh::UndoEdit(ws);
}

void BM_Redo(benchmark::State& state) {
  vh::MainWindow& ws = roster();
  bulkEdit();
  vh::UndoEdit(ws);
  for (auto _ : state) {
    vh::RedoEdit(ws);
    state.PauseTiming();
    vh::UndoEdit(ws);
    state.ResumeTiming();
  }
}

BENCHMARK(BM_Floor_RewriteFieldTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulkScaleParam)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redo)->Unit(benchmark::kMillisecond);

// The floor and the three operations in turns, the order turned round every round, so
// that slower and faster moments of the machine fall on all of them alike.
void interleavedRatios(int rounds) {
  vh::MainWindow& ws = roster();
  Floor& f = floorTexts();
  std::vector<double> bulk, undo, redo;
  for (int r = 0; r < rounds; ++r) {
    double floorMs = 0, bulkMs = 0, undoMs = 0, redoMs = 0;
    auto floorRun = [&] {
      floorMs = timed([&] { f.run(); });
      f.run();
    };
    auto editRun = [&] {
      std::size_t changed = 0;
      bulkMs = timed([&] { changed = bulkEdit(); });
      if (changed != static_cast<std::size_t>(kUnits)) std::printf("the edit changed %zu units\n", changed);
      undoMs = timed([&] { vh::UndoEdit(ws); });
      redoMs = timed([&] { vh::RedoEdit(ws); });
      vh::UndoEdit(ws);
    };
    if (r % 2) {
      floorRun();
      editRun();
    } else {
      editRun();
      floorRun();
    }
    std::printf("round %d: floor %.2f ms, bulk %.2f ms, undo %.2f ms, redo %.2f ms\n", r, floorMs, bulkMs, undoMs, redoMs);
    bulk.push_back(bulkMs / floorMs);
    undo.push_back(undoMs / floorMs);
    redo.push_back(redoMs / floorMs);
  }
  using vh::bench::median;
  for (auto [label, ratios] : {std::pair{"bulk --scale-param MELEE_BONUS=1.1 --all", &bulk},
                               std::pair{"its undo", &undo}, std::pair{"its redo", &redo}}) {
    const double m = median(*ratios);
    std::printf("%s, 5,000 units / floor (rewriting the same 5,000 field texts in place), processor time, median of %d rounds: "
                "%.2fx (target <= 2x) %s\n",
                label, rounds, m, m <= 2 ? "ok" : "OVER");
  }
}

std::size_t heapInUse() {
#if defined(__GLIBC__)
  return mallinfo2().uordblks;
#else
  return 0;
#endif
}

// 1,000 single-field steps, one per unit: what the history holds, by its own count and
// as the heap sees it (the heap in use with the steps, less after they are cleared).
void historyMemory() {
  vh::MainWindow& ws = roster();
  ws.history.clear("");
  for (int i = 0; i < 1000; ++i) {
    ws.units.select(i);
    vh::ChangeEditorFields(ws, 3, vh::ControlKind::Edit, std::to_string(100000 + i), false,
                           vh::EditMerge::Separate);
  }
  const std::size_t counted = ws.history.memoryBytes(), withSteps = heapInUse();
  const std::size_t steps = ws.history.undoCount();
  ws.history.clear("");
  const std::size_t without = heapInUse();
  const double measured = withSteps > without ? static_cast<double>(withSteps - without) : 0.0;
  std::printf("history of %zu single-field steps: %.1f KB counted by the history, %.1f KB measured on the heap "
              "(target < 1024 KB) %s\n",
              steps, counted / 1024.0, measured / 1024.0,
              std::max<double>(counted, measured) < 1024 * 1024 ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  interleavedRatios(9);
  historyMemory();
  benchmark::Shutdown();
  return 0;
}
