// Copies through the safe write path (one WriteBatch per copy) against the floor of a plain
// read/write loop over the same files: 200 files of 256 KB (a unit with many files) and
// 20,000 files of 2 KB (a large mod). Prints each ratio to its floor.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "platform/fs.h"

namespace {

namespace stdfs = std::filesystem;

// Builds a temporary folder holding count source files of size bytes each, written once at
// construction and deleted with the whole folder on destruction. Each file differs from the one
// before by one byte: file 0 gets 'a' at byte 0, and file 27 gets 'b' at byte 27.
struct Files {
  std::string dir;
  int count;
  Files(const char* name, int count, std::size_t size) : count(count) {
    dir = (stdfs::temp_directory_path() / name).string();
    // Clears anything left from an earlier run before the sources are written.
    stdfs::remove_all(dir);
    stdfs::create_directories(dir + "/src");
    std::string bytes(size, 'x');
    for (int i = 0; i < count; ++i) {
      bytes[i % size] = static_cast<char>('a' + i % 26);
      std::ofstream(source(i), std::ios::binary) << bytes;
    }
  }
  ~Files() { stdfs::remove_all(dir); }
  std::string source(int i) const { return dir + "/src/f" + std::to_string(i) + ".bin"; }
  std::string target(int i) const { return dir + "/dst/f" + std::to_string(i) + ".bin"; }
  // Each timed pass copies into an empty dst, so every copy creates its target instead of
  // overwriting one.
  void freshTarget() const {
    stdfs::remove_all(dir + "/dst");
    stdfs::create_directories(dir + "/dst");
  }
};

void plainCopy(const std::string& from, const std::string& to) {
  // A 256 KB buffer reads each 256 KB source in a single read, plus one more read that returns end
  // of file.
  static char buffer[1 << 18];
  int in = ::open(from.c_str(), O_RDONLY);
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  ssize_t n;
  while ((n = ::read(in, buffer, sizeof buffer)) > 0)
    if (::write(out, buffer, static_cast<std::size_t>(n)) != n) break;
  ::close(in);
  ::close(out);
}

void runFloor(benchmark::State& state, const Files& f) {
  for (auto _ : state) {
    // Recreating dst is kept out of the timed region, so only the copies are measured.
    state.PauseTiming();
    f.freshTarget();
    state.ResumeTiming();
    for (int i = 0; i < f.count; ++i) plainCopy(f.source(i), f.target(i));
  }
}

void runSafe(benchmark::State& state, const Files& f) {
  for (auto _ : state) {
    state.PauseTiming();
    f.freshTarget();
    state.ResumeTiming();
    // All copies of one pass go into one batch, and the pass counts as done only once commit
    // succeeds.
    vh::fs::WriteBatch batch;
    for (int i = 0; i < f.count; ++i)
      if (!vh::fs::copyFile(f.source(i), f.target(i), {}, nullptr, &batch)) state.SkipWithError("copy failed");
    if (!batch.commit()) state.SkipWithError("commit failed");
  }
}

// The files are generated on first use and shared by the floor and safe benchmarks of the same
// size.
const Files& unitFiles() {
  static Files f("vh-bench-copy-unit", 200, 256 * 1024);
  return f;
}
const Files& modFiles() {
  static Files f("vh-bench-copy-mod", 20000, 2048);
  return f;
}

void BM_Floor_Copy200x256K(benchmark::State& s) { runFloor(s, unitFiles()); }
void BM_Safe_Copy200x256K(benchmark::State& s) { runSafe(s, unitFiles()); }
void BM_Floor_Copy20000x2K(benchmark::State& s) { runFloor(s, modFiles()); }
void BM_Safe_Copy20000x2K(benchmark::State& s) { runSafe(s, modFiles()); }
BENCHMARK(BM_Floor_Copy200x256K)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_Safe_Copy200x256K)->Unit(benchmark::kMillisecond)->MinTime(2);
// The 20,000-file sets run a fixed three iterations rather than a minimum time.
BENCHMARK(BM_Floor_Copy20000x2K)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Safe_Copy20000x2K)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vh::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Prints only when both benchmarks reported, so a filtered run prints nothing for the missing
  // pair.
  auto ratio = [&](const char* safe, const char* floor) {
    if (reporter.ms.count(safe) && reporter.ms.count(floor))
      std::printf("%s: %.2fx the plain read/write loop\n", safe, reporter.ms[safe] / reporter.ms[floor]);
  };
  // The names carry the suffix the library appends for MinTime or Iterations.
  ratio("BM_Safe_Copy200x256K/min_time:2.000", "BM_Floor_Copy200x256K/min_time:2.000");
  ratio("BM_Safe_Copy20000x2K/iterations:3", "BM_Floor_Copy20000x2K/iterations:3");
  benchmark::Shutdown();
}
