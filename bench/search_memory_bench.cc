// The memory that regular-expression searches take beside the text they
// search, for texts of growing size with a match at nearly every byte:
// "reader_MB" is how far the peak resident size of the searching process
// grew over what it held with the text alone, "child_MB" how far the largest
// child's went beyond the text's size (a child counts the pages of the text
// it reads, which it shares with its parent). Searches that kept every match
// of the text would grow with its size; these stay flat. Each size is
// measured in a process of its own, so that one size's peak is not the next
// one's.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "process.h"
#include "search.h"

namespace {

struct peaks {
  long base_kb = 0;      // the text alone
  long reader_kb = 0;    // after the searches
  long children_kb = 0;  // the largest child's
};

long peak_kb(int who)
{
  struct rusage usage;
  getrusage(who, &usage);
  return usage.ru_maxrss;
}

// Searches a text of SIZE bytes made of "oo o" lines.
peaks measure(long size)
{
  std::string text;
  text.reserve(static_cast<size_t>(size) + 8);
  while (static_cast<long>(text.size()) < size)
    text += "oo o\n";
  const long length = static_cast<long>(text.size());
  peaks measured;
  measured.base_kb = peak_kb(RUSAGE_SELF);
  const struct {
    const char *pattern;
    bool backward;
  } searches[] = {
      {".", false},       // the first byte
      {"o", true},        // the last line
      {"o\\>x", false},   // nothing: the whole text is read, mostly in a child
      {"o|x\\n", true},   // may cross lines: every match of the text is walked, in a child
      {"(o) \\1", true},  // a back reference, in a child
  };
  for (const auto &s : searches) {
    SEARCH_BINDING binding{text.data(), s.backward ? length : 0, s.backward ? 0 : length, 0};
    long offset;
    benchmark::DoNotOptimize(regexp_search(s.pattern, &binding, &offset, nullptr));
  }
  measured.reader_kb = peak_kb(RUSAGE_SELF);
  measured.children_kb = peak_kb(RUSAGE_CHILDREN);
  search_reset_regexp_cache();
  return measured;
}

void BM_RegexpSearchMemory(benchmark::State &state)
{
  const long size = state.range(0) << 20;
  peaks measured;
  for (auto _ : state) {
    unique_fd answer;
    child_process child;
    const bool started = start_worker(
        [&](int fd) {
          const peaks in_child = measure(size);
          write_all(fd, {reinterpret_cast<const char *>(&in_child), sizeof in_child});
        },
        answer, child);
    if (!started ||
        read_full(answer.get(), &measured, sizeof measured) != static_cast<ssize_t>(sizeof measured)) {
      state.SkipWithError("the measuring process did not answer");
      return;
    }
  }
  state.counters["text_MB"] = static_cast<double>(state.range(0));
  state.counters["reader_MB"] = static_cast<double>(measured.reader_kb - measured.base_kb) / 1024;
  state.counters["child_MB"] = static_cast<double>(measured.children_kb) / 1024 - state.range(0);
}

}  // namespace

BENCHMARK(BM_RegexpSearchMemory)->Arg(4)->Arg(16)->Arg(64)->Iterations(1)->Unit(benchmark::kMillisecond);
