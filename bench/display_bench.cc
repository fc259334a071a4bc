// Redrawing a full screen as the user pages through a long node: every row
// changes each time. Output goes to hooks that drop it, so only the display
// and layout work is measured.
#include <benchmark/benchmark.h>

#include <string>

#include "display.h"
#include "nodes.h"
#include "terminal.h"
#include "window.h"

namespace {

void drop_output()
{
  terminal_goto_xy_hook = [](int, int) {};
  terminal_put_text_hook = [](const char *) {};
  terminal_clear_to_eol_hook = [] {};
  terminal_begin_inverse_hook = [] {};
  terminal_end_inverse_hook = [] {};
}

void redraw_pages(benchmark::State &state)
{
  const int width = static_cast<int>(state.range(0)), height = 60;
  std::string text;
  for (int i = 0; text.size() < (1 << 20); i++)
    text += "Line " + std::to_string(i) + " of a long node, with a few words on it.\tAnd a tab.\n";
  NODE node;
  node.contents = text.data();
  node.nodelen = static_cast<long>(text.size());
  drop_output();
  screenwidth = width;
  screenheight = height;
  display_initialize_display(width, height);
  window_initialize_windows(width, height);
  window_set_node_of_window(windows, &node);
  for (auto _ : state) {
    windows->pagetop = (windows->pagetop + windows->height) % (windows->line_count - height);
    windows->flags |= WF_REDRAW;
    display_update_display(windows);
  }
  state.SetItemsProcessed(state.iterations() * height);
}

}  // namespace

BENCHMARK(redraw_pages)->Arg(80)->Arg(200);
