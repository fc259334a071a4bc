// Adding one entry to a dir file of 2,000 entries, against copying that file
// with cp: both start one process that reads and writes the whole file.
// Input: KIVO_BENCH_DATA/install-kivo/ (bench/make-install-kivo-dir.sh).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

// Two benchmarks share one input directory and one process launcher, so their times differ by what
// the started program does. The install benchmark restores its working copy of the dir file
// outside the timing before each run, while the copy benchmark overwrites the same target again
// and again. A missing input or a failing child ends the benchmark with an error instead of a
// figure.
extern char **environ;

namespace {

std::string data_dir()
{
  const char *dir = getenv("KIVO_BENCH_DATA");
  return std::string(dir ? dir : ".") + "/install-kivo";
}

// The program sits beside this benchmark in the build tree.
std::string install_kivo_path()
{
  char self[PATH_MAX];
  // readlink adds no terminating null, so the string below is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0)
    return "install-kivo";
  std::string path(self, static_cast<size_t>(n));
  // Cuts the program's own name: /b/bench/x becomes /b/bench, and the result is
  // /b/bench/../install-kivo/install-kivo.
  path.resize(path.rfind('/'));
  return path + "/../install-kivo/install-kivo";
}

std::string read_file(const std::string &name)
{
  // A file that cannot be opened gives an empty string, which the install benchmark takes as
  // missing input.
  std::ifstream in(name, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

bool run(const char *const argv[])
{
  pid_t pid;
  // posix_spawn does not search PATH, hence the full path of cp below.
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char *const *>(argv), environ) != 0)
    return false;
  int status;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_InstallOneEntry(benchmark::State &state)
{
  std::string dir = data_dir(), program = install_kivo_path();
  std::string original = read_file(dir + "/dir");
  if (original.empty()) {
    state.SkipWithError("no input: run bench/make-install-kivo-dir.sh first");
    return;
  }
  std::string work = dir + "/work-dir", doc = dir + "/new.kivo";
  const char *const argv[] = {program.c_str(), "--quiet", doc.c_str(), work.c_str(), nullptr};
  for (auto _ : state) {
    state.PauseTiming();
    // The temporary stream is closed at the end of this statement, so the whole file is written
    // before the child opens it.
    std::ofstream(work, std::ios::binary) << original;
    state.ResumeTiming();
    if (!run(argv)) {
      state.SkipWithError("install-kivo failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * original.size()));
}
BENCHMARK(BM_InstallOneEntry)->Unit(benchmark::kMillisecond);

void BM_CopyDirFile(benchmark::State &state)
{
  std::string dir = data_dir();
  std::string from = dir + "/dir", to = dir + "/copy-dir";
  size_t size = read_file(from).size();
  const char *const argv[] = {"/bin/cp", from.c_str(), to.c_str(), nullptr};
  for (auto _ : state)
    if (!run(argv)) {
      state.SkipWithError("cp failed");
      break;
    }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}
BENCHMARK(BM_CopyDirFile)->Unit(benchmark::kMillisecond);

}  // namespace
