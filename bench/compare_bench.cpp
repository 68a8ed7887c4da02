// Comparing two generated 5,000-unit rosters that differ in 500 units (costs, a
// parameter, descriptions, dead-page lines and names), as "compare" and the comparison
// window run it: this roster loaded as "Загрузить" loads it, the other one read into a
// workspace of its own, then compared. Against the floor of loading both the same way
// without comparing, in the same run. Prints the median ratio of rounds that take turns
// (target: at most 1.5x), and the comparison alone against the floor.
//
// Times are the thread's processor time (user and system): the machine is shared, and a
// wall clock would count the time this thread waited for a processor.
#include <cstdio>
#include <vector>

#include "app/comparecommands.h"
#include "app/editor.h"
#include "bench_support.h"
#include "generated_install.h"
#include "synthetic.h"

namespace {

constexpr int kUnits = 5000;
constexpr int kVaried = 500;
constexpr int kRounds = 9;

using vh::bench::cpuMs;
using vh::bench::median;

struct Installs {
  std::string mine, theirs, settings;
};

Installs installs() {
  vh::synthetic::InstallPlan plan;
  plan.units = kUnits;
  plan.searchFolders = 5;
  plan.filesPerFolder = 2000;
  Installs i;
  const std::string mine = vh::bench::generatedInstall("vh-bench-compare-mine", plan);
  plan.variedUnits = kVaried;
  const std::string theirs = vh::bench::generatedInstall("vh-bench-compare-theirs", plan);
  i.mine = mine + "/crusaders_unit_prod11.txt";
  i.theirs = theirs + "/crusaders_unit_prod11.txt";
  i.settings = mine + "/RUDad.INI";
  return i;
}

struct Loaded {
  vh::bench::NullDialogs dialogs;
  vh::MainWindow ws{dialogs};
  std::unique_ptr<vh::OtherRoster> other;
};

// Both rosters loaded: this one as the window loads it, the other for comparing.
void loadBoth(const Installs& in, Loaded& l) {
  vh::FormCreate(l.ws, in.settings);
  vh::LoadUnitsFrom(l.ws, in.mine);
  l.other = vh::LoadOtherRoster(l.dialogs, in.theirs, in.settings);
}

}  // namespace

int main() {
  const Installs in = installs();
  {  // once before timing: the file system's caches warm, and the result checked
    Loaded l;
    loadBoth(in, l);
    const vh::Comparison c = vh::CompareWithOther(l.ws, *l.other);
    std::printf("units %zu and %zu, differing units %zu (only here %zu, only there %zu), lines %zu\n",
                l.ws.units.size(), l.other->ws.units.size(), c.differingUnits, c.onlyHere, c.onlyThere, c.lines.size());
    if (c.differingUnits != static_cast<std::size_t>(kVaried + kVaried / 5)) {
      std::printf("unexpected number of differing units\n");
      return 1;
    }
  }
  std::vector<double> floor, whole, compareOnly, ratios;
  for (int round = 0; round < kRounds; ++round) {
    double f = 0, w = 0, c = 0;
    auto runFloor = [&] {
      Loaded l;
      const double start = cpuMs();
      loadBoth(in, l);
      f = cpuMs() - start;
    };
    auto runWhole = [&] {
      Loaded l;
      const double start = cpuMs();
      loadBoth(in, l);
      const double loaded = cpuMs();
      const vh::Comparison cmp = vh::CompareWithOther(l.ws, *l.other);
      const double end = cpuMs();
      if (cmp.lines.empty()) std::printf("no differences?\n");
      w = end - start;
      c = end - loaded;
    };
    if (round % 2) {
      runFloor();
      runWhole();
    } else {
      runWhole();
      runFloor();
    }
    floor.push_back(f);
    whole.push_back(w);
    compareOnly.push_back(c);
    ratios.push_back(w / f);
  }
  std::printf("load both (floor): median %.1f ms; load both and compare: median %.1f ms; comparing alone: median %.2f ms\n",
              median(floor), median(whole), median(compareOnly));
  std::printf("compare / load both: %.2fx (target <= 1.50x); comparing alone / load both: %.3fx\n", median(ratios),
              median(compareOnly) / median(floor));
  return 0;
}
