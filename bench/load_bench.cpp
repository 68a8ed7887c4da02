// Loading a generated install of 2,000 units, 10 search folders with 5,000 entries
// each and the three companion files (LoadUnitsFrom: the unit file, every unit's file
// set, the companion files and the refreshes) against the floor of reading the four
// files' bytes and listing every search folder once. Prints the ratio, and the time the
// plain way would take: one listing per unit and search folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "bench_support.h"
#include "generated_install.h"
#include "app/editor.h"
#include "companions/companions.h"
#include "filesets/unitfiles.h"
#include "platform/fs.h"
#include "synthetic.h"

namespace {

constexpr int kUnits = 2000;
constexpr int kSearchFolders = 10;
constexpr int kFilesPerFolder = 5000;
constexpr int kNaiveUnits = 20;  // the plain way is timed on this many units and scaled

// Message boxes are counted, not shown (the generated dead-page file may warn).
using CountingDialogs = vh::bench::NullDialogs;

struct Install {
  std::string root;
  std::string unitFile;
  vh::SettingsLists settings;
};

const Install& install() {
  static const Install inst = [] {
    Install i;
    vh::synthetic::InstallPlan plan;
    plan.units = kUnits;
    plan.searchFolders = kSearchFolders;
    plan.filesPerFolder = kFilesPerFolder;
    i.root = vh::bench::generatedInstall("vh-bench-load-2000x10x5000", plan);
    i.unitFile = i.root + "/crusaders_unit_prod11.txt";
    CountingDialogs dialogs;
    vh::MainWindow ws(dialogs);
    vh::FormCreate(ws, i.root + "/RUDad.INI");
    i.settings = ws.settings;
    return i;
  }();
  return inst;
}

void BM_Floor_ReadFilesAndListFolders(benchmark::State& state) {
  const Install& inst = install();
  const std::string game = vh::fs::folderOf(inst.unitFile);
  for (auto _ : state) {
    std::size_t total = 0;
    for (const std::string& file :
         {inst.unitFile, game + vh::kDescriptionsFile, game + vh::kNamesFile, game + vh::kDeadPagesFile}) {
      std::string bytes;
      vh::fs::readAll(file, bytes);
      total += bytes.size();
    }
    for (const std::string& dir : inst.settings.searchDirs) {
      std::vector<vh::fs::Entry> entries;
      vh::fs::list(game + dir, entries);
      total += entries.size();
    }
    benchmark::DoNotOptimize(total);
  }
}

void BM_LoadUnits(benchmark::State& state) {
  const Install& inst = install();
  CountingDialogs dialogs;
  std::size_t files = 0;
  for (auto _ : state) {
    vh::MainWindow ws(dialogs);
    ws.settings = inst.settings;
    vh::LoadUnitsFrom(ws, inst.unitFile);
    files = 0;
    for (const vh::UnitRow& row : ws.units.rows()) files += row.unit->Files.size() + row.unit->Folders.size();
    benchmark::DoNotOptimize(files);
  }
  state.counters["unit_files"] = static_cast<double>(files);
}

// The plain way, for comparison: every unit lists every search folder again.
void BM_Naive_ListPerUnit(benchmark::State& state) {
  const Install& inst = install();
  const std::string game = vh::fs::folderOf(inst.unitFile);
  const std::vector<std::string> names = [] {
    vh::synthetic::InstallPlan plan;
    plan.units = kUnits;
    return vh::synthetic::unitNames(plan);
  }();
  for (auto _ : state) {
    for (int u = 0; u < kNaiveUnits; ++u) {
      std::vector<std::string> files, folders;
      vh::FindUnitFiles(game, inst.settings.searchDirs, names[static_cast<std::size_t>(u)], &files, &folders);
      benchmark::DoNotOptimize(files.data());
    }
  }
}

BENCHMARK(BM_Floor_ReadFilesAndListFolders)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUnits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Naive_ListPerUnit)->Unit(benchmark::kMillisecond)->Iterations(1);


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  install();  // generate before anything is timed
  vh::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double floor = reporter.ms["BM_Floor_ReadFilesAndListFolders"];
  double load = reporter.ms["BM_LoadUnits"];
  auto naive = reporter.ms.find("BM_Naive_ListPerUnit/iterations:1");
  if (floor > 0 && load > 0)
    std::printf("LoadUnits / floor (read the four files + list each search folder once): %.2fx (target <= 2.00x)\n",
                load / floor);
  if (naive != reporter.ms.end() && load > 0) {
    double scaled = naive->second * kUnits / kNaiveUnits;
    std::printf("one listing per unit and search folder: %.0f ms for %d units, about %.0f ms for all %d "
                "(%.0fx the load)\n",
                naive->second, kNaiveUnits, scaled, kUnits, scaled / load);
  }
  benchmark::Shutdown();
  return 0;
}
