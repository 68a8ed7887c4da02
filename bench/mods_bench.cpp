// Export of a generated install with 1,000 mod units (about 20 files each, in 10 search
// folders) against the floor of copying the same files with a plain read/write loop,
// in the same run. Prints the ratio, and the export with a progress dialog that only
// counts its calls.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/editor.h"
#include "bench_support.h"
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
    const auto tmp = std::filesystem::temp_directory_path();
    i.root = (tmp / "vh-bench-mods-2000x10x5700").string();
    i.out = (tmp / "vh-bench-mods-out").string();
    i.unitFile = i.root + "/crusaders_unit_prod11.txt";
    const std::string done = i.root + "/.complete";
    if (!std::filesystem::exists(done)) {
      std::filesystem::remove_all(i.root);
      vh::synthetic::InstallPlan plan;
      plan.units = kUnits;
      plan.searchFolders = kSearchFolders;
      plan.filesPerFolder = kFilesPerFolder;
      vh::synthetic::writeInstall(i.root, plan);
      std::ofstream(done) << "ok\n";
    }
    return i;
  }();
  return inst;
}

// The export's file dialog answered with the run's mod file; nothing else is expected.
class ExportDialogs : public vh::bench::NullDialogs {
 public:
  std::string modFile;
  std::optional<std::string> chooseFile(const vh::FileRequest&) override { return modFile; }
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

std::string freshOut(int run) {
  const std::string dir = install().out + "/" + std::to_string(run);
  std::filesystem::remove_all(install().out);
  std::filesystem::create_directories(dir);
  return dir;
}

// The floor: each file read whole and written to its place below a fresh folder, the
// folders made as needed, nothing else. With syncAtEnd the copies are made durable the
// cheapest way, one sync of the file system at the end: the export must sync its copies
// before it puts them in place, so that is what the disk alone costs on top of the floor.
void plainCopyLoop(benchmark::State& state, bool syncAtEnd) {
  Loaded& l = loaded();
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string out = freshOut(++run);
    state.ResumeTiming();
    std::string lastFolder;
    for (const auto& [from, rel] : l.copies) {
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
  state.counters["files"] = static_cast<double>(l.copies.size());
}

void BM_Floor_PlainCopyLoop(benchmark::State& state) { plainCopyLoop(state, false); }
void BM_Floor_PlainCopyLoopThenOneSync(benchmark::State& state) { plainCopyLoop(state, true); }

void BM_ExportMod(benchmark::State& state) {
  Loaded& l = loaded();
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    l.dialogs.modFile = freshOut(++run) + "/MODunits.txt";
    state.ResumeTiming();
    vh::ExportModUnits(l.ws);
  }
  state.counters["messages"] = l.dialogs.messages;
}

BENCHMARK(BM_Floor_PlainCopyLoop)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Floor_PlainCopyLoopThenOneSync)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ExportMod)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::printf("mod units' files to copy: %zu\n", loaded().copies.size());
  vh::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double floor = reporter.ms["BM_Floor_PlainCopyLoop/iterations:3"];
  double exp = reporter.ms["BM_ExportMod/iterations:3"];
  if (floor > 0 && exp > 0)
    std::printf("ExportMod / floor (plain read/write loop over the same files): %.2fx (target <= 1.50x)\n",
                exp / floor);
  double synced = reporter.ms["BM_Floor_PlainCopyLoopThenOneSync/iterations:3"];
  if (synced > 0 && exp > 0)
    std::printf("ExportMod / the same loop with one sync of the file system at the end: %.2fx\n", exp / synced);
  std::filesystem::remove_all(install().out);
  benchmark::Shutdown();
  return 0;
}
