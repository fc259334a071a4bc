// Literal and regular-expression search over a multi-megabyte text, forward
// and backward. Input: KIVO_BENCH_DATA/search-text.kivo (bench/make-search-text.sh).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "search.h"

namespace {

// Two copies, so that a regular-expression search can be made to collect
// its matches anew on every run by switching texts.
struct bench_text {
  std::string first;
  std::string second;
  bool loaded = false;
};

bench_text &text()
{
  static bench_text texts = [] {
    bench_text t;
    const char *dir = getenv("KIVO_BENCH_DATA");
    std::ifstream in(std::string(dir ? dir : ".") + "/search-text.kivo", std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    t.first = contents.str();
    t.second = t.first;
    t.loaded = !t.first.empty();
    return t;
  }();
  return texts;
}

bool have_text(benchmark::State &state)
{
  if (!text().loaded)
    state.SkipWithError("no search-text.kivo: run bench/make-search-text.sh DATA-DIR "
                        "and set KIVO_BENCH_DATA");
  return text().loaded;
}

void literal(benchmark::State &state, bool backward, int flags)
{
  if (!have_text(state))
    return;
  std::string &t = text().first;
  const long size = static_cast<long>(t.size());
  // Start past the needle near the starting end, so that the search runs over
  // nearly the whole text to the one near the other end.
  const long first = static_cast<long>(t.find("needle-word")) + 1;
  const long last = static_cast<long>(t.rfind("needle-word"));
  SEARCH_BINDING binding{t.data(), backward ? last : first, backward ? 0 : size, flags};
  long offset = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(search("needle-word", &binding, &offset));
    benchmark::DoNotOptimize(offset);
  }
  state.SetBytesProcessed(state.iterations() * size);
}

void BM_LiteralForward(benchmark::State &state) { literal(state, false, 0); }
void BM_LiteralForwardFoldCase(benchmark::State &state) { literal(state, false, SBF_FOLD_CASE); }
void BM_LiteralBackward(benchmark::State &state) { literal(state, true, 0); }
void BM_LiteralBackwardFoldCase(benchmark::State &state) { literal(state, true, SBF_FOLD_CASE); }

// One search that collects every match of the whole text.
void regexp_collect(benchmark::State &state, bool backward)
{
  if (!have_text(state))
    return;
  const long size = static_cast<long>(text().first.size());
  bool use_first = true;
  long offset = 0;
  for (auto _ : state) {
    std::string &t = use_first ? text().first : text().second;
    use_first = !use_first;
    SEARCH_BINDING binding{t.data(), backward ? size : 0, backward ? 0 : size, 0};
    benchmark::DoNotOptimize(regexp_search("ne+dle-[a-z]+", &binding, &offset, nullptr));
  }
  state.SetBytesProcessed(state.iterations() * size);
}

void BM_RegexpCollectForward(benchmark::State &state) { regexp_collect(state, false); }
void BM_RegexpCollectBackward(benchmark::State &state) { regexp_collect(state, true); }

// Repeated searches stepping through all matches of a frequent pattern, as
// the repeat-search commands do: the first collects, the rest use the cache.
void regexp_walk(benchmark::State &state, bool backward)
{
  if (!have_text(state))
    return;
  std::string &t = text().first;
  const long size = static_cast<long>(t.size());
  long found = 0;
  for (auto _ : state) {
    found = 0;
    long offset = backward ? size : 0;
    for (;;) {
      SEARCH_BINDING binding{t.data(), offset, backward ? 0 : size, 0};
      if (regexp_search("^\\*Note [^:]*::", &binding, &offset, nullptr) != search_success)
        break;
      found++;
      if (backward && --offset < 0)
        break;
      if (!backward)
        offset++;
    }
  }
  state.counters["matches"] = static_cast<double>(found);
  state.SetBytesProcessed(state.iterations() * size);
}

void BM_RegexpWalkForward(benchmark::State &state) { regexp_walk(state, false); }
void BM_RegexpWalkBackward(benchmark::State &state) { regexp_walk(state, true); }

}  // namespace

BENCHMARK(BM_LiteralForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralForwardFoldCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralBackward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteralBackwardFoldCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexpCollectForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexpCollectBackward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexpWalkForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexpWalkBackward)->Unit(benchmark::kMillisecond);
