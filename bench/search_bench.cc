// Literal and regular-expression search over a multi-megabyte text, forward
// and backward. Input: KIVO_BENCH_DATA/search-text.kivo (bench/make-search-text.sh).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "search.h"

namespace {

std::string &text()
{
  static std::string contents = [] {
    const char *dir = getenv("KIVO_BENCH_DATA");
    std::ifstream in(std::string(dir ? dir : ".") + "/search-text.kivo", std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    return read.str();
  }();
  return contents;
}

bool have_text(benchmark::State &state)
{
  if (text().empty())
    state.SkipWithError("no search-text.kivo: run bench/make-search-text.sh DATA-DIR "
                        "and set KIVO_BENCH_DATA");
  return !text().empty();
}

// A search from past the needle near the starting end, over nearly the
// whole text, to the one near the other end.
SEARCH_BINDING across_the_text(std::string &t, bool backward, int flags)
{
  const long size = static_cast<long>(t.size());
  const long first = static_cast<long>(t.find("needle-word")) + 1;
  const long last = static_cast<long>(t.rfind("needle-word"));
  return SEARCH_BINDING{t.data(), backward ? last : first, backward ? 0 : size, flags};
}

void literal(benchmark::State &state, bool backward, int flags)
{
  if (!have_text(state))
    return;
  std::string &t = text();
  const SEARCH_BINDING binding = across_the_text(t, backward, flags);
  long offset = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(search("needle-word", &binding, &offset));
    benchmark::DoNotOptimize(offset);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(t.size()));
}

void BM_LiteralForward(benchmark::State &state) { literal(state, false, 0); }
void BM_LiteralForwardFoldCase(benchmark::State &state) { literal(state, false, SBF_FOLD_CASE); }
void BM_LiteralBackward(benchmark::State &state) { literal(state, true, 0); }
void BM_LiteralBackwardFoldCase(benchmark::State &state) { literal(state, true, SBF_FOLD_CASE); }

// The same with a regular expression: the first part of the text is read
// in this process, the rest in a child process.
void regexp_across(benchmark::State &state, bool backward)
{
  if (!have_text(state))
    return;
  std::string &t = text();
  const SEARCH_BINDING binding = across_the_text(t, backward, 0);
  long offset = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(regexp_search("ne+dle-[a-z]+", &binding, &offset, nullptr));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(t.size()));
}

void BM_RegexpForward(benchmark::State &state) { regexp_across(state, false); }
void BM_RegexpBackward(benchmark::State &state) { regexp_across(state, true); }

// Repeated searches stepping through all matches of a frequent pattern, as
// the repeat-search commands do: each reads the text from where the last
// stopped to its match.
void regexp_walk(benchmark::State &state, bool backward)
{
  if (!have_text(state))
    return;
  std::string &t = text();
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
BENCHMARK(BM_RegexpForward)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RegexpBackward)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RegexpWalkForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegexpWalkBackward)->Unit(benchmark::kMillisecond);
