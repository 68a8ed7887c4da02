// WriteUnitFile of a generated 5,000-unit list against the floor of writing the same
// bytes in one call; UpdateUnitColumns of 5,000 rows. Prints the ratio and the time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "bench_support.h"
#include "catalogue/columns.h"
#include "catalogue/reader.h"
#include "catalogue/writer.h"
#include "platform/fs.h"
#include "synthetic.h"

namespace {

using NoDialogs = vh::bench::NullDialogs;

struct Roster {
  NoDialogs dialogs;
  vh::Workspace ws{dialogs};
  std::string dir;
  std::string bytes;  // what WriteUnitFile writes for this list
  Roster() {
    dir = (std::filesystem::temp_directory_path() / "vh-bench-write").string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    vh::synthetic::InstallPlan plan;
    plan.units = 5000;
    std::string p = dir + "/source.txt";
    std::ofstream(p, std::ios::binary) << vh::synthetic::unitProductionFile(vh::synthetic::unitNames(plan));
    vh::ReadUnitFile(ws, p);
    vh::WriteUnitFile(ws, dir + "/units.txt");
    vh::fs::readAll(dir + "/units.txt", bytes);
  }
};

Roster& roster() {
  static Roster r;
  return r;
}

void BM_Floor_WriteSameBytes(benchmark::State& state) {
  Roster& r = roster();
  // A new file each time, as the writer creates one after moving the old file away.
  for (auto _ : state) {
    vh::fs::removeFile(r.dir + "/floor.txt");
    vh::fs::writeAll(r.dir + "/floor.txt", r.bytes);
  }
}

void BM_WriteUnitFile(benchmark::State& state) {
  Roster& r = roster();
  for (auto _ : state) vh::WriteUnitFile(r.ws, r.dir + "/units.txt");
}

void BM_UpdateUnitColumns(benchmark::State& state) {
  Roster& r = roster();
  for (auto _ : state) vh::UpdateUnitColumns(r.ws);
}

BENCHMARK(BM_Floor_WriteSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteUnitFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateUnitColumns)->Unit(benchmark::kMillisecond);


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vh::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double floor = reporter.ms["BM_Floor_WriteSameBytes"];
  if (floor > 0)
    std::printf("WriteUnitFile / floor (write the same bytes in one call): %.2fx (target <= 1.50x)\n",
                reporter.ms["BM_WriteUnitFile"] / floor);
  std::printf("UpdateUnitColumns of 5,000 rows: %.2f ms (target < 50 ms)\n", reporter.ms["BM_UpdateUnitColumns"]);
  benchmark::Shutdown();
  return 0;
}
