// Duplicating a unit whose file set holds 200 files of 256 KB (100 files beside the
// unit's folder, 100 inside it) against the floor of copying the same bytes with a
// plain read/write loop of 1 MB blocks per file, in the same run. Prints the ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench_support.h"
#include "filesets/unitfiles.h"
#include "unitops/unitops.h"
#include "platform/fs.h"

namespace {

namespace stdfs = std::filesystem;
constexpr int kFiles = 200;
constexpr std::size_t kFileSize = 256 * 1024;

struct Install {
  std::string root = (stdfs::temp_directory_path() / "vh-bench-unitops").string();
  std::string base = root + "/game/";
  std::vector<std::string> sources;
};

const Install& install() {
  static const Install inst = [] {
    Install i;
    stdfs::remove_all(i.root);
    stdfs::create_directories(i.base + "Men/Proto");
    std::string bytes(kFileSize, '\0');
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>(k * 131 + 7);
    for (int n = 0; n < kFiles; ++n) {
      char name[64];
      if (n < kFiles / 2)
        std::snprintf(name, sizeof name, "Men/ProtoX%03d.bif", n);
      else
        std::snprintf(name, sizeof name, "Men/Proto/frame%03d.bif", n);
      std::ofstream(i.base + name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      i.sources.push_back(i.base + name);
    }
    return i;
  }();
  return inst;
}

void removeCopies(const Install& inst) {
  for (const auto& e : stdfs::directory_iterator(inst.base + "Men"))
    if (e.path().filename().string().rfind("Copy", 0) == 0) stdfs::remove_all(e.path());
  stdfs::remove_all(inst.root + "/floor");
}

// The floor: the same bytes copied with a plain read/write loop of 1 MB blocks per file.
// With syncAtEnd the copy is made durable the cheapest way, one sync of the file system at
// the end: the duplicate must sync its copies before it puts them in place, so that is what
// the disk alone costs on top of the floor.
void plainCopyLoop(benchmark::State& state, bool syncAtEnd) {
  const Install& inst = install();
  std::unique_ptr<char[]> buffer(new char[1 << 20]);
  for (auto _ : state) {
    state.PauseTiming();
    removeCopies(inst);
    stdfs::create_directories(inst.root + "/floor");
    state.ResumeTiming();
    int n = 0;
    for (const std::string& from : inst.sources) {
      std::string to = inst.root + "/floor/" + std::to_string(n++);
      int in = ::open(from.c_str(), O_RDONLY);
      int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ssize_t got;
      while ((got = ::read(in, buffer.get(), 1 << 20)) > 0) benchmark::DoNotOptimize(::write(out, buffer.get(), got));
      ::close(in);
      if (syncAtEnd && n == kFiles) ::syncfs(out);
      ::close(out);
    }
  }
}

void BM_Floor_PlainCopyLoop(benchmark::State& state) { plainCopyLoop(state, false); }
void BM_Floor_PlainCopyLoopThenOneSync(benchmark::State& state) { plainCopyLoop(state, true); }

void BM_DuplicateUnitFileSet(benchmark::State& state) {
  const Install& inst = install();
  vh::bench::NullDialogs dialogs;
  std::size_t copied = 0;
  for (auto _ : state) {
    state.PauseTiming();
    removeCopies(inst);
    vh::Workspace ws(dialogs);
    ws.UnitFileName = inst.base + "crusaders_unit_prod11.txt";  // the game folder the copies stay in
    for (const char* name : {"Proto", "Copy"}) {
      auto unit = std::make_unique<vh::TVRHUnit>();
      unit->Fields = vh::FieldList{name};
      ws.units.add(name, std::move(unit));
    }
    vh::FindUnitFiles(inst.base, {"Men\\"}, "Proto", &ws.units.row(0).unit->Files, &ws.units.row(0).unit->Folders);
    state.ResumeTiming();
    vh::CopyUnitFileSet(ws, "Proto", "Copy");
    copied = ws.units.row(1).unit->Files.size() + ws.units.row(1).unit->Folders.size();
  }
  state.counters["files_and_folders"] = static_cast<double>(copied);
  if (dialogs.messages) state.SkipWithError("a copy failed");
}

BENCHMARK(BM_Floor_PlainCopyLoop)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Floor_PlainCopyLoopThenOneSync)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DuplicateUnitFileSet)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  install();  // written before anything is timed
  vh::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  double floor = reporter.ms["BM_Floor_PlainCopyLoop/min_time:2.000"];
  double dup = reporter.ms["BM_DuplicateUnitFileSet/min_time:2.000"];
  if (floor > 0 && dup > 0)
    std::printf("Duplicate (200 files of 256 KB) / floor (plain 1 MB read/write loop per file): %.2fx "
                "(target <= 1.30x)\n",
                dup / floor);
  double synced = reporter.ms["BM_Floor_PlainCopyLoopThenOneSync/min_time:2.000"];
  if (synced > 0 && dup > 0)
    std::printf("Duplicate / the same loop with one sync of the file system at the end: %.2fx\n", dup / synced);
  removeCopies(install());
  benchmark::Shutdown();
  return 0;
}
