// Reading a multi-megabyte document whole, plain and through gzip.
// Input: KIVO_BENCH_DATA/read-doc.kivo and read-doc.kivo.gz
// (bench/make-read-docs.sh); bench/compare-read.sh times cat and gzip -dc of
// the same files.
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "filesys.h"

namespace {

// Both benchmarks come here with just a file name, and the text is read and freed anew in each
// iteration, so the release is timed too. The stat before the loop detects missing input and also
// fills the structure handed to the reader. The throughput is computed from the size that the last
// read reported.
void read_document(benchmark::State &state, const char *name)
{
  const char *dir = getenv("KIVO_BENCH_DATA");
  std::string path = std::string(dir ? dir : ".") + "/" + name;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    state.SkipWithError("no read-doc.kivo: run bench/make-read-docs.sh DATA-DIR "
                        "and set KIVO_BENCH_DATA");
    return;
  }
  size_t size = 0;
  for (auto _ : state) {
    int compressed;
    char *text = filesys_read_kivo_file(path.c_str(), &size, &st, &compressed);
    if (!text) {
      state.SkipWithError("the document could not be read");
      return;
    }
    benchmark::DoNotOptimize(text);
    free(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
}

void BM_ReadPlain(benchmark::State &state)
{
  read_document(state, "read-doc.kivo");
}
BENCHMARK(BM_ReadPlain)->Unit(benchmark::kMillisecond);

void BM_ReadGzip(benchmark::State &state)
{
  read_document(state, "read-doc.kivo.gz");
}
// Real time sets the rate here, because the benchmark's CPU time would leave out any work done in
// another process.
BENCHMARK(BM_ReadGzip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
