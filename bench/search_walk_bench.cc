// A regular-expression search from the first node of a 5 MB split document
// to its one match, in the last node, against grep -E over the document's
// files. Input: KIVO_BENCH_DATA/search-doc (bench/make-search-doc.sh);
// bench/compare-search.sh prints the figures side by side.
//
// Each iteration shows the first node in a window of the in-memory screen,
// as the reader would after opening the document, and runs the search
// command's body with the expression already read; then grep is started on
// the same files, its output thrown away. The time is the search's;
// "grep_ms" is grep's from its start to its exit, and "ratio" the one over
// the other. Both run in the locale named by the benchmark's argument.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "fresh-viewer.h"
#include "nodes-hooks.h"
#include "process.h"
#include "session-error.h"
#include "session-history.h"
#include "session-input.h"
#include "session-search.h"
#include "windows-fixture.h"

namespace {

const char *const locales[] = {"C", "C.UTF-8"};

std::string document_dir()
{
  const char *dir = getenv("KIVO_BENCH_DATA");
  return std::string(dir ? dir : ".") + "/search-doc/dump-5000";
}

// The main file, then the subfiles in the document's order.
std::vector<std::string> document_files(const std::string &main)
{
  std::vector<std::string> files;
  struct stat st;
  for (int k = 0; stat(k ? (main + "-" + std::to_string(k)).c_str() : main.c_str(), &st) == 0; k++)
    files.push_back(k ? main + "-" + std::to_string(k) : main);
  return files;
}

// grep -E of EXPRESSION over FILES, with -i when FOLD and the OPTIONS given,
// its output to OUT_FD: true when it found a match.
bool run_grep(const std::string &expression, bool fold, std::vector<const char *> options,
              const std::vector<std::string> &files, int in_fd, int out_fd)
{
  std::vector<const char *> argv = {"grep", "-E"};
  if (fold)
    argv.push_back("-i");
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back("-e");
  argv.push_back(expression.c_str());
  for (const std::string &file : files)
    argv.push_back(file.c_str());
  argv.push_back(nullptr);
  child_process child;
  return start_program(argv.data(), in_fd, out_fd, child) && child.wait();
}

// How many lines of FILES the expression matches, or -1.
long grep_line_count(const std::string &expression, bool fold,
                     const std::vector<std::string> &files, int in_fd)
{
  unique_fd read_end, write_end;
  if (!make_pipe(read_end, write_end))
    return -1;
  // A count for each file, a few bytes each: the pipe holds them all.
  if (!run_grep(expression, fold, {"-h", "-c"}, files, in_fd, write_end.get()))
    return -1;
  write_end.reset();
  std::string counts;
  if (!read_all(read_end.get(), counts))
    return -1;
  std::istringstream in(counts);
  long lines = 0;
  for (long count; in >> count;)
    lines += count;
  return lines;
}

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start)
{
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

void set_search_string(const std::string &expression)
{
  if (!search_string) {
    search_string_size = 100;
    search_string = static_cast<char *>(calloc(static_cast<size_t>(search_string_size), 1));
  }
  snprintf(search_string, static_cast<size_t>(search_string_size), "%s", expression.c_str());
}

void search_to_the_last_node(benchmark::State &state, const std::string &expression, bool fold)
{
  const char *locale = locales[state.range(0)];
  if (!setlocale(LC_ALL, locale)) {
    state.SkipWithError("the locale is not installed");
    return;
  }
  setenv("LC_ALL", locale, 1);
  const std::string main = document_dir() + "/dump-doc.kivo";
  const std::vector<std::string> files = document_files(main);
  unique_fd nothing(open("/dev/null", O_RDWR | O_CLOEXEC));
  if (files.size() < 2 || !nothing) {
    state.SkipWithError("no search-doc: run bench/make-search-doc.sh DATA-DIR "
                        "and set KIVO_BENCH_DATA");
    return;
  }
  if (grep_line_count(expression, fold, files, nothing.get()) != 1) {
    state.SkipWithError("grep does not find the expression on one line only");
    return;
  }

  fresh_viewer viewer;
  screen_session session{80, 24};
  kivo_windows_initialized_p = 1;
  kivo_install_store_hooks();
  // The terminal the reader reads keys from, with none typed ahead.
  unique_fd keys_read, keys_write;
  if (!make_pipe(keys_read, keys_write)) {
    state.SkipWithError("no pipe");
    return;
  }
  kivo_input_stream = fdopen(keys_read.get(), "r");
  if (!kivo_input_stream) {
    state.SkipWithError("no stream over the pipe");
    return;
  }
  keys_read.release();
  NODE *first = kivo_get_node(main.c_str(), "Top", PN_VERBATIM);
  if (!first) {
    state.SkipWithError("the document's first node is not found");
    return;
  }
  kivo_set_node_of_window(0, windows, first);
  kivo_gc_file_buffers();
  set_search_string(expression);

  double reader_total = 0, grep_total = 0;
  for (auto _ : state) {
    auto start = clock_type::now();
    kivo_search_1(windows, 1, 's', 0, 0);
    const double reader = seconds_since(start);
    if (strcmp(windows->node->nodename, "Section 100.50") != 0 ||
        strncasecmp(windows->node->contents + windows->point, "last words", 10) != 0) {
      state.SkipWithError("the search did not end at the match in the last node");
      break;
    }
    // Back to the first node, with the files the search read let go again.
    return_to_history_entry(windows, 0);
    kivo_gc_file_buffers();

    start = clock_type::now();
    const bool found = run_grep(expression, fold, {}, files, nothing.get(), nothing.get());
    const double yardstick = seconds_since(start);
    if (!found) {
      state.SkipWithError("grep failed");
      break;
    }
    state.SetIterationTime(reader);
    reader_total += reader;
    grep_total += yardstick;
  }
  if (grep_total > 0) {
    state.counters["grep_ms"] =
        benchmark::Counter(grep_total * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = reader_total / grep_total;
  }
  state.SetLabel(locale);
}

// In lower case the search folds case, as grep -i does.
void BM_SearchFoldingCase(benchmark::State &state)
{
  search_to_the_last_node(state, "last w[a-z]+ of the", true);
}

// An upper-case letter makes the search exact, as grep is without -i.
void BM_SearchExactly(benchmark::State &state)
{
  search_to_the_last_node(state, "Last W[a-z]+ of the", false);
}

}  // namespace

BENCHMARK(BM_SearchFoldingCase)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchExactly)->DenseRange(0, 1)->UseManualTime()->Unit(benchmark::kMillisecond);
