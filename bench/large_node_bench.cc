// From start to the first full screen of one very large node, in a UTF-8
// locale: a 50 MB node of ASCII text against `wc -l` of the same file, and a
// 20 MB node of Cyrillic, CJK and accented Latin against `wc -m`. Both are
// laid out whole before the first screen shows, so the reader's time is
// mostly its layout; the yardsticks read every byte once. Each iteration
// times all four; "ascii_ratio" and "utf8_ratio" are the reader's total
// times over the yardsticks'.
#include <benchmark/benchmark.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "kivo-pty.h"
#include "process.h"

namespace {

constexpr size_t ascii_bytes = 50 << 20;
constexpr size_t utf8_bytes = 20 << 20;
constexpr int columns = 80, rows = 24;
const char utf8_locale[] = "C.UTF-8";

using clock_type = std::chrono::steady_clock;

double seconds_since(clock_type::time_point start)
{
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

std::string ascii_line(int n)
{
  return "Line " + std::to_string(n) + " of a long node, with a few words on it.";
}

// Three scripts in turn, each line narrower than the screen.
std::string utf8_line(int n)
{
  switch (n % 3) {
  case 0: return std::to_string(n) + " Съешь же ещё этих мягких французских булок.";
  case 1: return std::to_string(n) + " 日本語の文章と中文的句子在一起。";
  default: return std::to_string(n) + " Ça fera déjà l'été à Zürich, où Ærø s'éveille.";
  }
}

template <typename Line>
std::string node_body(size_t bytes, Line line)
{
  std::string body = "\n";
  body.reserve(bytes + 200);
  for (int n = 0; body.size() < bytes; n++)
    body += line(n) + "\n";
  return body;
}

struct large_node {
  std::string document;  // its name in the tree
  std::string text;      // the file the yardstick reads
  std::string row_21;    // what the first screen's last text row shows
};

large_node write_node(kivo_pty &tree, const std::string &name, const std::string &body,
                      const std::string &row_21)
{
  fixture::Node node;
  node.name = "Top";
  node.body = body;
  tree.write_document(name, {node});
  return {name, tree.path(name), row_21};
}

double reader_first_screen(kivo_pty &tree, const large_node &node)
{
  kivo_pty run(columns, rows);
  auto start = clock_type::now();
  run.start({"--file", tree.path(node.document)}, {std::string("LC_ALL=") + utf8_locale});
  // The mode line is drawn after the rows above it.
  bool shown = run.wait_until([&] { return run.row(21) == node.row_21 && run.inverse(0, 22); });
  double elapsed = seconds_since(start);
  run.send("q");
  run.wait_for_exit();
  return shown ? elapsed : -1;
}

double yardstick(const char *option, const std::string &file)
{
  unique_fd devnull(open("/dev/null", O_RDWR | O_CLOEXEC));
  const char *argv[] = {"wc", option, file.c_str(), nullptr};
  child_process wc;
  auto start = clock_type::now();
  if (!start_program(argv, devnull.get(), devnull.get(), wc))
    return -1;
  bool ran = wc.wait();
  return ran ? seconds_since(start) : -1;
}

void first_screen_of_large_nodes(benchmark::State &state)
{
  setenv("LC_ALL", utf8_locale, 1);
  kivo_pty tree;
  // Row 21 is the node's line 19: below the header line and the empty line
  // that begins the node's text.
  const large_node ascii =
      write_node(tree, "ascii", node_body(ascii_bytes, ascii_line), ascii_line(19));
  const large_node utf8 = write_node(tree, "utf8", node_body(utf8_bytes, utf8_line), utf8_line(19));

  double reader_ascii = 0, reader_utf8 = 0, wc_l = 0, wc_m = 0;
  for (auto _ : state) {
    double a = reader_first_screen(tree, ascii);
    double u = reader_first_screen(tree, utf8);
    double l = yardstick("-l", ascii.text);
    double m = yardstick("-m", utf8.text);
    if (a < 0 || u < 0 || l < 0 || m < 0) {
      state.SkipWithError("a first screen did not come, or wc failed");
      break;
    }
    state.SetIterationTime(a + u);
    reader_ascii += a;
    reader_utf8 += u;
    wc_l += l;
    wc_m += m;
  }
  if (wc_l > 0 && wc_m > 0) {
    auto per_run = [](double total) {
      return benchmark::Counter(total * 1000, benchmark::Counter::kAvgIterations);
    };
    state.counters["ascii_ms"] = per_run(reader_ascii);
    state.counters["wc_l_ms"] = per_run(wc_l);
    state.counters["ascii_ratio"] = reader_ascii / wc_l;
    state.counters["utf8_ms"] = per_run(reader_utf8);
    state.counters["wc_m_ms"] = per_run(wc_m);
    state.counters["utf8_ratio"] = reader_utf8 / wc_m;
  }
}

}  // namespace

BENCHMARK(first_screen_of_large_nodes)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
