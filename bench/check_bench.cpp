// The roster check of a generated install of 5,000 units with their file sets (10 search
// folders of 5,000 entries each, the three companion files) against loading that install
// (LoadUnitsFrom: the unit file, every file set, the companion files, the refreshes). The
// check must take at most half the load's time.
//
// The machine is shared: the rounds interleave one load and the checks of what it loaded,
// and the ratio is taken of the medians, of the processor time as well as the wall time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/editor.h"
#include "bench_support.h"
#include "checks/checks.h"
#include "generated_install.h"
#include "synthetic.h"

namespace {

constexpr int kUnits = 5000;
constexpr int kRounds = 9;
constexpr int kChecksPerRound = 3;  // a check is short: several per round, their mean taken
constexpr double kTarget = 0.5;

struct Times {
  double wall = 0, cpu = 0;  // milliseconds
};

// The process's processor time: the load may hand work to other threads.
double cpuNow() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
double wallNow() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

template <class F>
Times timed(F&& f) {
  const double w = wallNow(), c = cpuNow();
  f();
  return {wallNow() - w, cpuNow() - c};
}

}  // namespace

using vh::bench::median;

int main() {
  vh::synthetic::InstallPlan plan;
  plan.units = kUnits;
  plan.searchFolders = 10;
  plan.filesPerFolder = 5000;
  const std::string root = vh::bench::generatedInstall("vh-bench-check-5000x10x5000", plan);
  const std::string unitFile = root + "/crusaders_unit_prod11.txt";

  vh::bench::NullDialogs dialogs;
  std::vector<double> loadWall, loadCpu, checkWall, checkCpu;
  std::size_t findings = 0, errors = 0, files = 0;
  for (int round = 0; round < kRounds; ++round) {
    vh::MainWindow ws(dialogs);
    vh::FormCreate(ws, root + "/RUDad.INI");
    const Times load = timed([&] { vh::LoadUnitsFrom(ws, unitFile); });
    Times check;
    for (int k = 0; k < kChecksPerRound; ++k) {
      const Times t = timed([&] {
        const std::vector<vh::Finding> list = vh::CheckRoster(ws);
        findings = list.size();
        errors = vh::CountErrors(list);
      });
      check.wall += t.wall / kChecksPerRound;
      check.cpu += t.cpu / kChecksPerRound;
    }
    files = 0;
    for (const vh::UnitRow& row : ws.units.rows()) files += row.unit->Files.size() + row.unit->Folders.size();
    loadWall.push_back(load.wall);
    loadCpu.push_back(load.cpu);
    checkWall.push_back(check.wall);
    checkCpu.push_back(check.cpu);
  }
  std::printf("%d units, %zu files and folders in their sets, %zu findings (%zu errors)\n", kUnits, files, findings,
              errors);
  std::printf("load:  median %.1f ms wall, %.1f ms processor (%d rounds)\n", median(loadWall), median(loadCpu), kRounds);
  std::printf("check: median %.1f ms wall, %.1f ms processor\n", median(checkWall), median(checkCpu));
  const double wallRatio = median(checkWall) / median(loadWall);
  const double cpuRatio = median(checkCpu) / median(loadCpu);
  std::printf("check / load: %.3fx wall, %.3fx processor (target <= %.2fx)\n", wallRatio, cpuRatio, kTarget);
  return 0;
}
