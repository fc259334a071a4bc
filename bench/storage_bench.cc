// Memory while the store keeps replacing what nodes borrow: 1,000 manual
// pages viewed one after another, and a document rewritten on disk and read
// again 1,000 times, each time with the previous node still held until the
// next one is at hand. Each runs in a child process; its peak resident size,
// less that of a child that does nothing, is reported against the size of
// one page or document (and, for the pages, of the manual-page buffer, which
// keeps every page it formatted).
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "kivo-fixture.h"
#include "man.h"
#include "nodes.h"

namespace {

constexpr int views = 1000;

// A scratch directory below KIVO_BENCH_DATA or /tmp.
struct scratch {
  std::string path;
  scratch()
  {
    const char *data = getenv("KIVO_BENCH_DATA");
    std::string pattern = std::string(data ? data : "/tmp") + "/kivo-storage-bench-XXXXXX";
    if (mkdtemp(pattern.data()))
      path = pattern;
  }
  ~scratch()
  {
    std::error_code ignored;
    if (!path.empty())
      std::filesystem::remove_all(path, ignored);
  }
};

struct child_result {
  long peak_kb = -1;
  long sizes[2] = {0, 0};  // what the child measured, in bytes
};

// Runs WORK in a child that reports two sizes through a pipe, and takes its
// peak resident size from the kernel.
child_result run_in_child(void (*work)(const std::string &, long *), const std::string &dir)
{
  child_result result;
  int ends[2];
  if (pipe(ends) != 0)
    return result;
  pid_t pid = fork();
  if (pid == 0) {
    close(ends[0]);
    long sizes[2] = {0, 0};
    if (work)
      work(dir, sizes);
    _exit(write(ends[1], sizes, sizeof sizes) == sizeof sizes ? 0 : 1);
  }
  close(ends[1]);
  if (pid < 0) {
    close(ends[0]);
    return result;
  }
  if (read(ends[0], result.sizes, sizeof result.sizes) != sizeof result.sizes)
    result.sizes[0] = 0;
  close(ends[0]);
  int status = 0;
  struct rusage usage = {};
  if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status))
    result.peak_kb = usage.ru_maxrss;
  return result;
}

void view_manual_pages(const std::string &dir, long *sizes)
{
  std::string formatter = dir + "/formatter";
  // About 5 KB of page for every name.
  fixture::write_file(formatter, "#!/bin/sh\ni=0\nwhile [ $i -lt 100 ]; do\n"
                                 "  echo \"$2: a line of the page made for this benchmark, $i\"\n"
                                 "  i=$((i + 1))\ndone\n");
  chmod(formatter.c_str(), 0755);
  setenv("KIVO_MAN_COMMAND", formatter.c_str(), 1);
  forget_man_formatter();
  NODE *shown = nullptr;
  for (int i = 0; i < views; i++) {
    NODE *next = make_manpage_node(("page" + std::to_string(i)).c_str());
    if (!next)
      return;
    if (i == 0)
      sizes[0] = next->nodelen;
    release_node(shown);
    shown = next;
  }
  sizes[1] = static_cast<long>(kivo_find_file("*manpages*")->filesize);
  release_node(shown);
}

// Two versions of a document of 500 nodes, made before the children start so
// that they count in neither's growth; the second is one byte longer, so that
// each rewrite is seen as a new file.
const std::string *document_versions()
{
  static const std::string first =
      fixture::document(fixture::lay_out("", fixture::numbered_nodes(500, 500)));
  static const std::string versions[2] = {first, first + "\n"};
  return versions;
}

void reread_rewritten_document(const std::string &dir, long *sizes)
{
  std::string file = dir + "/rewritten";
  const std::string *versions = document_versions();
  NODE *shown = nullptr;
  for (int i = 0; i < views; i++) {
    if (!fixture::write_file(file, versions[i % 2]))
      return;
    NODE *next = kivo_get_node(file.c_str(), "N1", PN_DEFAULT);
    if (!next)
      return;
    release_node(shown);
    shown = next;
  }
  sizes[0] = static_cast<long>(versions[0].size());
  release_node(shown);
}

// Runs WORK in a child once per iteration, next to a child that does nothing,
// and reports the growth of its peak against the first size it measured,
// named ONE_NAME. The busy child's result is returned, its peak replaced by
// the growth.
child_result measure(benchmark::State &state, void (*work)(const std::string &, long *),
                     const char *one_name)
{
  scratch dir;
  child_result idle, busy;
  for (auto _ : state) {
    idle = run_in_child(nullptr, dir.path);
    busy = run_in_child(work, dir.path);
  }
  const long one = busy.sizes[0];
  if (busy.peak_kb < 0 || idle.peak_kb < 0 || one <= 0) {
    state.SkipWithError("the child failed");
    return {};
  }
  busy.peak_kb -= idle.peak_kb;
  state.counters["peak_growth_KB"] = static_cast<double>(busy.peak_kb);
  state.counters[one_name] = static_cast<double>(one) / 1024;
  state.counters["peak_per_one"] = static_cast<double>(busy.peak_kb) * 1024 / one;
  return busy;
}

void BM_ViewManualPagesOneAfterAnother(benchmark::State &state)
{
  child_result busy = measure(state, view_manual_pages, "page_KB");
  if (busy.sizes[1] <= 0)
    return;
  state.counters["buffer_KB"] = static_cast<double>(busy.sizes[1]) / 1024;
  state.counters["peak_per_buffer"] = static_cast<double>(busy.peak_kb) * 1024 / busy.sizes[1];
}
BENCHMARK(BM_ViewManualPagesOneAfterAnother)->Iterations(1)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_RereadRewrittenDocument(benchmark::State &state)
{
  document_versions();
  measure(state, reread_rewritten_document, "document_KB");
}
BENCHMARK(BM_RereadRewrittenDocument)->Iterations(1)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
