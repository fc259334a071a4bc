// Sorting a generated raw index of 200,000 entries: the whole run over one
// file, the in-memory sort by each comparison path, and `LC_ALL=C sort` of
// the same lines for scale.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "i18n.h"
#include "ombrel-keys.h"
#include "ombrel-read.h"
#include "ombrel-sort.h"

using namespace ombrel;

namespace {

constexpr int entry_count = 200000;

std::string make_index()
{
  static const char *const syllables[] = {"an", "bel", "cor", "dax", "el", "fin", "gor", "hal",
                                          "ix", "jun", "kel", "lo", "mar", "nov", "or", "pel",
                                          "qua", "ros", "sil", "tor", "ul", "ven", "wy", "zo"};
  std::mt19937 random(42);
  auto pick = [&](int n) { return static_cast<int>(random() % n); };
  std::string text;
  for (int i = 0; i < entry_count; i++) {
    std::string word;
    for (int s = 1 + pick(3); s >= 0; s--)
      word += syllables[pick(std::size(syllables))];
    if (pick(4) == 0)
      word[0] = static_cast<char>(word[0] - 'a' + 'A');
    std::string page = pick(20) == 0 ? "xii" : std::to_string(1 + pick(999));
    text += "\\entry {" + word + "}{" + page + "}{" + word + "}";
    // Some words always have secondaries, the way a document's index does.
    if (std::hash<std::string>()(word) % 5 == 0)
      text += "{" + std::string(syllables[pick(std::size(syllables))]) + "}";
    text += "\n";
  }
  return text;
}

std::string data_dir()
{
  const char *dir = getenv("KIVO_BENCH_DATA");
  return dir ? dir : "/tmp";
}

const std::string &index_text()
{
  static const std::string text = make_index();
  return text;
}

// The generated index as a file, written once.
const std::string &index_file()
{
  static const std::string name = [] {
    std::string path = data_dir() + "/ombrel-bench.cp";
    FILE *f = fopen(path.c_str(), "w");
    if (!f || fwrite(index_text().data(), 1, index_text().size(), f) != index_text().size() ||
        fclose(f) != 0) {
      perror(path.c_str());
      exit(1);
    }
    return path;
  }();
  return name;
}

void BM_SortInCore(benchmark::State &state)
{
  program_name = "ombrel";
  std::string out = index_file() + "s";
  for (auto _ : state) {
    need_initials = 0;
    first_initial = 0;
    sort_in_core(index_file().c_str(), static_cast<int>(index_text().size()), out.c_str());
  }
  state.SetItemsProcessed(state.iterations() * entry_count);
}
BENCHMARK(BM_SortInCore)->Unit(benchmark::kMillisecond);

// Splits a fresh copy of the index into lines, outside the timing.
std::vector<char *> fresh_lines(std::string &copy, benchmark::State &state)
{
  state.PauseTiming();
  copy = index_text();
  copy.push_back('\0');
  nlines = copy.size() / 50;
  linearray.assign(nlines, nullptr);
  char **end = parsefile(linearray.data(), copy.data(), copy.size() - 1);
  std::vector<char *> lines(linearray.data(), end);
  state.ResumeTiming();
  return lines;
}

// The in-memory sort alone, through the prepared records or with every key
// found afresh at each comparison.
void BM_SortLines(benchmark::State &state, bool prepared)
{
  init_char_order();
  std::string copy;
  for (auto _ : state) {
    std::vector<char *> lines = fresh_lines(copy, state);
    text_base = copy.data();
    if (prepared)
      sort_prepared(lines.data(), lines.size());
    else
      sort_full(lines.data(), lines.size());
  }
  state.SetItemsProcessed(state.iterations() * entry_count);
}
BENCHMARK_CAPTURE(BM_SortLines, prepared, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortLines, full, false)->Unit(benchmark::kMillisecond);

void BM_LcAllCSort(benchmark::State &state)
{
  std::string out = index_file() + ".sorted";
  char *argv[] = {const_cast<char *>("sort"), const_cast<char *>("-o"), out.data(),
                  const_cast<char *>(index_file().c_str()), nullptr};
  char *envp[] = {const_cast<char *>("LC_ALL=C"), nullptr};
  for (auto _ : state) {
    pid_t pid;
    int status;
    if (posix_spawnp(&pid, "sort", nullptr, nullptr, argv, envp) != 0 ||
        waitpid(pid, &status, 0) != pid || status != 0) {
      state.SkipWithError("sort failed");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * entry_count);
}
BENCHMARK(BM_LcAllCSort)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
