// Looking up every node of a 5,000-node split document, on first visits
// (each tag-table position verified) and again once verified. The benchmark
// writes the document itself, below KIVO_BENCH_DATA or /tmp.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "kivo-fixture.h"
#include "kivo-utils.h"
#include "nodes.h"

namespace {

// Both benchmarks look up the same names in one generated document, which is built on first use
// and deleted at normal program exit. They differ in what precedes the timed pass: one rebuilds
// the tags before every pass, the other makes a single untimed pass beforehand. An empty main path
// means that the document could not be written, and both then stop with an error.
constexpr int node_count = 5000;
// Should divide node_count evenly: 5000 gives ten groups starting at 1, 501 and so on to 4501, but
// 5100 would give eleven full groups, 5500 nodes, while the item rate still counted 5100.
constexpr int nodes_per_subfile = 500;

struct SplitOnDisk {
  std::string main;
  std::vector<std::string> names;
  std::string directory;
  SplitOnDisk()
  {
    const char *data = getenv("KIVO_BENCH_DATA");
    std::string pattern = std::string(data ? data : "/tmp") + "/kivo-lookup-bench-XXXXXX";
    // mkdtemp fills in the X's in place. On failure both paths stay empty, so the destructor
    // removes nothing.
    if (!mkdtemp(pattern.data()))
      return;
    directory = pattern;
    std::vector<std::vector<fixture::Node>> groups;
    for (int first = 1; first <= node_count; first += nodes_per_subfile)
      groups.push_back(fixture::numbered_nodes(nodes_per_subfile, 400, first));
    fixture::Split split = fixture::split_document("manual", "Generated for the lookup benchmark.\n", groups);
    main = directory + "/manual";
    bool ok = fixture::write_file(main, split.main);
    for (size_t k = 0; k < split.subfiles.size(); k++)
      ok = ok && fixture::write_file(directory + "/" + split.subfile_names[k], split.subfiles[k]);
    // Only main is cleared; directory stays set so that files already written are still removed.
    if (!ok)
      main.clear();
    for (const fixture::Entry &entry : split.entries)
      names.push_back(entry.name);
  }
  ~SplitOnDisk()
  {
    // With an error code, remove_all reports a failed removal there instead of throwing from the
    // destructor.
    std::error_code ignored;
    if (!directory.empty())
      std::filesystem::remove_all(directory, ignored);
  }
};

SplitOnDisk &document()
{
  static SplitOnDisk split;
  return split;
}

void look_up_all(benchmark::State &state, const SplitOnDisk &doc)
{
  for (const std::string &name : doc.names) {
    NODE *node = kivo_get_node(doc.main.c_str(), name.c_str(), PN_DEFAULT);
    if (!node) {
      state.SkipWithError("node not found");
      return;
    }
    benchmark::DoNotOptimize(node->contents);
    // Every node is released before the next lookup, so the release is part of the measured time.
    release_node(node);
  }
}

void BM_LookupEveryNodeFirstVisit(benchmark::State &state)
{
  SplitOnDisk &doc = document();
  if (doc.main.empty()) {
    state.SkipWithError("cannot write the document");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    build_tags_and_nodes(kivo_find_file(doc.main.c_str()));
    state.ResumeTiming();
    look_up_all(state, doc);
  }
  state.SetItemsProcessed(state.iterations() * node_count);
}

void BM_LookupEveryNodeVerified(benchmark::State &state)
{
  SplitOnDisk &doc = document();
  if (doc.main.empty()) {
    state.SkipWithError("cannot write the document");
    return;
  }
  // Makes the result independent of whether the other benchmark ran first.
  look_up_all(state, doc);
  for (auto _ : state)
    look_up_all(state, doc);
  state.SetItemsProcessed(state.iterations() * node_count);
}

}  // namespace

BENCHMARK(BM_LookupEveryNodeFirstVisit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupEveryNodeVerified)->Unit(benchmark::kMillisecond);
