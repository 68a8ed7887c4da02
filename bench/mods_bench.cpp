// Export of a generated install with 1,000 mod units (about 20 files each, in 10 search
// folders) against the floor of copying the same files with a plain read/write loop,
// in the same run (the progress dialog of the export is the benchmark's, which only counts
// its calls). Prints the median ratio over rounds that take turns with the floor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "app/editor.h"
#include "bench_support.h"
#include "generated_install.h"
#include "mods/mods.h"
#include "platform/fs.h"
#include "synthetic.h"

namespace {

constexpr int kUnits = 2000;  // every other one is a stock unit
constexpr int kSearchFolders = 10;
constexpr int kFilesPerFolder = 5700;

struct Install {
  std::string root;
  std::string unitFile;
  std::string out;  // where each run's mod goes
};

const Install& install() {
  static const Install inst = [] {
    Install i;
    vh::synthetic::InstallPlan plan;
    plan.units = kUnits;
    plan.searchFolders = kSearchFolders;
    plan.filesPerFolder = kFilesPerFolder;  // units of 52 fields: the export has nothing to warn about
    i.root = vh::bench::generatedInstall("vh-bench-mods-2000x10x5700x52", plan);
    // A folder of this run's own: two runs at once must not delete each other's mods.
    std::string out = (std::filesystem::temp_directory_path() / "vh-bench-mods-out-XXXXXX").string();
    if (!::mkdtemp(out.data())) throw std::runtime_error("no folder for the exported mods");
    i.out = out;
    i.unitFile = i.root + "/crusaders_unit_prod11.txt";
    return i;
  }();
  return inst;
}

// The export's file dialog answered with the run's mod file; nothing but its closing
// message is expected.
class ExportDialogs : public vh::bench::NullDialogs {
 public:
  std::string modFile;
  int finished = 0;
  std::optional<std::string> chooseFile(const vh::FileRequest&) override { return modFile; }
  vh::Answer message(vh::MessageKind kind, const std::string& text, vh::Buttons buttons) override {
    if (text.starts_with("Ваши изменения экспортированы")) {
      ++finished;
      return vh::Answer::Yes;
    }
    return NullDialogs::message(kind, text, buttons);
  }
};

struct Loaded {
  ExportDialogs dialogs;
  vh::MainWindow ws{dialogs};
  // The (source, target) pairs the export copies, for the floor.
  std::vector<std::pair<std::string, std::string>> copies;
  Loaded() {
    const Install& inst = install();
    vh::FormCreate(ws, inst.root + "/RUDad.INI");
    vh::LoadUnitsFrom(ws, inst.unitFile);
    const std::string game = ws.gameFolder();
    vh::StockNames stock(ws.settings.stockUnits);
    std::vector<std::string> inside;
    auto add = [&](const std::string& from) {
      copies.emplace_back(from, "MOD/" + *vh::RelativeBelow(game, from));
    };
    for (const vh::UnitRow& row : ws.units.rows()) {
      if (!vh::IsModUnit(stock, row)) continue;
      for (const std::string& f : row.unit->Files) add(f);
      for (const std::string& d : row.unit->Folders) {
        vh::ListFolderFiles(d, inside);
        for (const std::string& f : inside) add(f);
      }
    }
  }
};

Loaded& loaded() {
  static Loaded l;
  return l;
}

// A new folder for each run of each benchmark, all removed only at the end: deleting one
// run's 17,000 files right before the next would make the file system skip their freshly
// freed inodes while the next run creates files, a cost that falls on whichever benchmark
// runs after the most deletions.
// Every run also starts with nothing left for the disk to write: the files of the run before
// would otherwise be written back by the system while this one runs.
std::string freshOut(const char* benchmark, int run) {
  const std::string dir = install().out + "/" + benchmark + std::to_string(run);
  std::filesystem::create_directories(dir);
  ::sync();
  return dir;
}

// The floor: each file read whole and written to its place below out, the folders made as
// needed, nothing else. With syncAtEnd the copies are made durable the cheapest way, one sync
// of the file system at the end: the export must sync its copies before it puts them in
// place, so that is what the disk alone costs on top of the floor.
void plainCopy(const std::string& out, bool syncAtEnd) {
  std::string lastFolder;
  for (const auto& [from, rel] : loaded().copies) {
    const std::string to = out + "/" + rel;
    const std::string folder = vh::fs::folderOf(to);
    if (folder != lastFolder) {
      std::filesystem::create_directories(folder);
      lastFolder = folder;
    }
    std::FILE* in = std::fopen(from.c_str(), "rb");
    std::FILE* o = std::fopen(to.c_str(), "wb");
    char buf[1 << 16];
    std::size_t n;
    while (in && o && (n = std::fread(buf, 1, sizeof buf, in)) > 0) std::fwrite(buf, 1, n, o);
    if (in) std::fclose(in);
    if (o) std::fclose(o);
  }
  if (syncAtEnd) {
    int d = ::open(out.c_str(), O_RDONLY | O_DIRECTORY);
    ::syncfs(d);
    ::close(d);
  }
}

void plainCopyLoop(benchmark::State& state, bool syncAtEnd) {
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string out = freshOut(syncAtEnd ? "synced" : "plain", ++run);
    state.ResumeTiming();
    plainCopy(out, syncAtEnd);
  }
  state.counters["files"] = static_cast<double>(loaded().copies.size());
}

void BM_Floor_PlainCopyLoop(benchmark::State& state) { plainCopyLoop(state, false); }
void BM_Floor_PlainCopyLoopThenOneSync(benchmark::State& state) { plainCopyLoop(state, true); }

void exportTo(const std::string& out) {
  loaded().dialogs.modFile = out + "/MODunits.txt";
  vh::ExportModUnits(loaded().ws);
}

void BM_ExportMod(benchmark::State& state) {
  Loaded& l = loaded();
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string out = freshOut("export", ++run);
    state.ResumeTiming();
    exportTo(out);
  }
  state.counters["finished"] = l.dialogs.finished;
  state.counters["other messages"] = l.dialogs.messages;
}

BENCHMARK(BM_Floor_PlainCopyLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Floor_PlainCopyLoopThenOneSync)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportMod)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floors and the export in turns, each on a fresh folder, the order turned round every
// round: slower and faster moments of the machine fall on all of them alike. The median of
// the rounds' ratios, export over plain floor and over synced floor.
std::pair<double, double> interleavedRatios(int rounds) {
  std::vector<double> plain, synced;
  auto timed = [](auto&& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  };
  for (int r = 1; r <= rounds; ++r) {
    double floorMs = 0, syncedMs = 0, exportMs = 0;
    auto floorRun = [&] {
      const std::string out = freshOut("round-plain", r);
      floorMs = timed([&] { plainCopy(out, false); });
      const std::string outSynced = freshOut("round-synced", r);
      syncedMs = timed([&] { plainCopy(outSynced, true); });
    };
    auto exportRun = [&] {
      const std::string out = freshOut("round-export", r);
      exportMs = timed([&] { exportTo(out); });
    };
    if (r % 2) {
      floorRun();
      exportRun();
    } else {
      exportRun();
      floorRun();
    }
    std::printf("round %d: plain floor %.0f ms, synced floor %.0f ms, export %.0f ms\n", r, floorMs, syncedMs, exportMs);
    plain.push_back(exportMs / floorMs);
    synced.push_back(exportMs / syncedMs);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  return {median(plain), median(synced)};
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::printf("mod units' files to copy: %zu\n", loaded().copies.size());
  vh::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  constexpr int kRounds = 7;
  const auto [plainRatio, syncedRatio] = interleavedRatios(kRounds);
  std::printf("ExportMod / floor (plain read/write loop over the same files), median of %d interleaved rounds: "
              "%.2fx (target <= 1.50x)\n",
              kRounds, plainRatio);
  std::printf("ExportMod / the same loop with one sync of the file system at the end, likewise: %.2fx\n",
              syncedRatio);
  std::filesystem::remove_all(install().out);
  benchmark::Shutdown();
  return 0;
}
