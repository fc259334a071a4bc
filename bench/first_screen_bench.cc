// From start to the first full screen of a large node: the reader on a
// generated 5 MB document, and less on the same text in the same
// pseudo-terminal as the yardstick. Each iteration starts both; the time is
// the reader's, and "ratio" is its total time over less's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "kivo-pty.h"
#include "man.h"

namespace {

constexpr size_t document_bytes = 5 << 20;
constexpr int columns = 80, rows = 24;

std::string line(int n)
{
  return "Line " + std::to_string(n) + " of a long node, with a few words on it.";
}

std::string node_body()
{
  std::string body = "\n";
  for (int n = 0; body.size() < document_bytes; n++)
    body += line(n) + "\n";
  return body;
}

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start)
{
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

// Row 21 shows the same line in both: below the header line and the empty
// line that begins the node's text.
const std::string last_text_row = line(19);

double reader_first_screen(kivo_pty &tree)
{
  kivo_pty run(columns, rows);
  auto start = clock_type::now();
  run.start({"--file", tree.path("big")});
  // The mode line is drawn after the rows above it.
  bool shown = run.wait_until([&] { return run.row(21) == last_text_row && run.inverse(0, 22); });
  double elapsed = seconds_since(start);
  run.send("q");
  run.wait_for_exit();
  return shown ? elapsed : -1;
}

double less_first_screen(const std::string &less, const std::string &text)
{
  pty_screen run(columns, rows);
  auto start = clock_type::now();
  run.start(less, {text}, {"TERM=xterm", "LESS", "LESSOPEN", "LESSCLOSE", "LESSHISTFILE=-",
                           "COLUMNS", "LINES"});
  bool shown = run.wait_until([&] { return run.row(21) == last_text_row && run.row(22) == line(20); });
  double elapsed = seconds_since(start);
  run.send("q");
  run.wait_for_exit();
  return shown ? elapsed : -1;
}

void first_screen_of_a_5mb_node(benchmark::State &state)
{
  kivo_pty tree;
  fixture::Node node;
  node.name = "Top";
  node.body = node_body();
  tree.write_document("big", {node});
  const std::string text = tree.write("text", fixture::header_line("big", "Top") + node.body);
  char *less = executable_file_in_path("less", getenv("PATH"));
  if (!less) {
    state.SkipWithError("less is not on the PATH");
    return;
  }

  double reader_total = 0, less_total = 0;
  for (auto _ : state) {
    double reader = reader_first_screen(tree);
    double yardstick = less_first_screen(less, text);
    if (reader < 0 || yardstick < 0) {
      state.SkipWithError("the first screen did not come");
      break;
    }
    state.SetIterationTime(reader);
    reader_total += reader;
    less_total += yardstick;
  }
  free(less);
  if (less_total > 0) {
    state.counters["less_ms"] =
        benchmark::Counter(less_total * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = reader_total / less_total;
  }
}

}  // namespace

BENCHMARK(first_screen_of_a_5mb_node)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
