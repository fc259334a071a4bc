// Line starts of a 5 MB node: the work done each time a window shows a
// large node or changes its width or wrap mode.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "nodes.h"
#include "terminal.h"
#include "window.h"

namespace {

// Lines of varied length, some wider than the window, with tabs, control
// characters and colour escapes among plain words.
std::string make_text(size_t size)
{
  std::string text;
  text.reserve(size + 200);
  unsigned seed = 1;
  while (text.size() < size) {
    seed = seed * 1103515245 + 12345;
    int words = 2 + (seed >> 16) % 30;
    for (int i = 0; i < words; i++) {
      seed = seed * 1103515245 + 12345;
      switch ((seed >> 16) % 40) {
      case 0: text += '\t'; break;
      case 1: text += "\033[1mbold\033[0m "; break;
      case 2: text += "\001 "; break;
      default: text.append(1 + (seed >> 20) % 9, 'a' + (seed >> 8) % 26), text += ' ';
      }
    }
    text += '\n';
  }
  return text;
}

void line_starts(benchmark::State &state)
{
  setlocale(LC_ALL, state.range(1) ? "C.UTF-8" : "C");
  std::string text = make_text(5 << 20);
  NODE node;
  node.contents = text.data();
  node.nodelen = static_cast<long>(text.size());
  WINDOW win;
  win.node = &node;
  win.width = 80;
  win.flags = state.range(0) ? WF_TRUNCATE : 0;
  screenheight = 24;
  for (auto _ : state) {
    calculate_line_starts(&win);
    benchmark::DoNotOptimize(win.line_count);
    free(win.line_starts);
    free(win.log_line_no);
  }
  free(win.line_map.map);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
  setlocale(LC_ALL, "C");
}

}  // namespace

BENCHMARK(line_starts)->ArgNames({"truncate", "utf8"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
