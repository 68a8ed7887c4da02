// Reading a generated 5,000-unit file with ReadUnitFile against the floor of reading the
// same file's bytes and splitting them into lines. Prints the ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench_support.h"
#include "catalogue/reader.h"
#include "platform/fs.h"
#include "platform/lines.h"
#include "synthetic.h"

namespace {

using NoDialogs = vh::bench::NullDialogs;

// The path is built once, on the first call, by a static initialised from a lambda: the directory
// is created and the 5,000-unit file written then, so every later call and every timed iteration
// of both benchmarks reads that same file.
const std::string& unitFile() {
  static const std::string path = [] {
    std::string dir = (std::filesystem::temp_directory_path() / "vh-bench-read").string();
    std::filesystem::create_directories(dir);
    vh::synthetic::InstallPlan plan;
    plan.units = 5000;
    std::string p = dir + "/crusaders_unit_prod11.txt";
    std::ofstream(p, std::ios::binary) << vh::synthetic::unitProductionFile(vh::synthetic::unitNames(plan));
    return p;
  }();
  return path;
}

// Each iteration reads the whole file into a fresh string and splits it. DoNotOptimize on the
// lines' data keeps the split from being dropped as unused, so the time is the least any reader of
// this file must spend.
void BM_Floor_ReadAndSplit(benchmark::State& state) {
  for (auto _ : state) {
    std::string bytes;
    vh::fs::readAll(unitFile(), bytes);
    auto lines = vh::splitLines(bytes);
    benchmark::DoNotOptimize(lines.data());
  }
}

// A new Workspace is made in each iteration so units read by the previous one do not pile up, and
// the two stock names are set before every read so each iteration reads with the same settings.
void BM_ReadUnitFile(benchmark::State& state) {
  NoDialogs dialogs;
  for (auto _ : state) {
    vh::Workspace ws(dialogs);
    ws.settings.stockUnits = {"Unit0001", "Unit0002"};
    vh::ReadUnitFile(ws, unitFile());
    benchmark::DoNotOptimize(ws.units.size());
  }
}

BENCHMARK(BM_Floor_ReadAndSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadUnitFile)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vh::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The times are looked up under the bare benchmark names, which carry no suffix because neither
  // benchmark sets a minimum time. With a floor of 4 ms and a read of 7 ms the line prints 1.75x,
  // within the 2.00x target; with no floor time no ratio is printed.
  double floor = reporter.ms["BM_Floor_ReadAndSplit"];
  double read = reporter.ms["BM_ReadUnitFile"];
  if (floor > 0) std::printf("ReadUnitFile / floor (read bytes + split lines): %.2fx (target <= 2.00x)\n", read / floor);
  benchmark::Shutdown();
  return 0;
}
