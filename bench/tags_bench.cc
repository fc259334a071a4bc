// Tags of a 5,000-node document, from its tag table and by scanning its
// nodes. The document is generated in memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "kivo-fixture.h"
#include "nodes.h"
#include "xalloc.h"

namespace {

constexpr int node_count = 5000;

// The function-local static is built on the first call, so both benchmarks work on the same
// generated document and its cost falls outside the timed loop.
const fixture::Layout &layout()
{
  static const fixture::Layout nodes =
      fixture::lay_out("Generated for the tags benchmark.\n", fixture::numbered_nodes(node_count, 400));
  return nodes;
}

void build_tags(benchmark::State &state, const std::string &text)
{
  FILE_BUFFER *fb = make_file_buffer();
  fb->fullpath = xstrdup("/bench/doc");
  fb->contents = static_cast<char *>(xmemdup(text.c_str(), text.size() + 1));
  fb->filesize = text.size();
  for (auto _ : state) {
    build_tags_and_nodes(fb);
    benchmark::DoNotOptimize(fb->tags.data());
  }
  int tags = 0;
  while (fb->tags.data() && fb->tags.data()[tags])
    tags++;
  if (tags != node_count)
    state.SkipWithError("wrong number of tags");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  free_file_buffer(fb);
}

void BM_TagsFromTable(benchmark::State &state)
{
  build_tags(state, fixture::document(layout()));
}

void BM_TagsByScanning(benchmark::State &state)
{
  build_tags(state, layout().text);
}

}  // namespace

BENCHMARK(BM_TagsFromTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagsByScanning)->Unit(benchmark::kMillisecond);
