// The list of possible completions: its layout, its node, and the window
// that shows it.
#include <algorithm>

#include "display-layout.h"
#include "display.h"
#include "echo-area-complete.h"
#include "echo-area-read.h"
#include "echo-area.h"
#include "gc.h"
#include "i18n.h"
#include "session-history.h"
#include "terminal.h"
#include "window.h"

namespace {

// Blanks between the longest label and the next column.
constexpr int COLUMN_GAP = 4;

// The window whose width the list takes, and which it is split from or put
// into: the calling window, but never the echo area (a read started by a
// command run there), for which the first window stands in.
WINDOW *list_host()
{
  return calling_window && calling_window != the_echo_area ? calling_window : windows;
}

completion_layout layout_for(const WINDOW *host)
{
  int longest = 0;
  for (const REFERENCE *match : completions_found)
    longest = std::max(longest, string_width(match->label, 0, screenwidth));
  return completions_layout(host->width, longest, completions_found.index());
}

NODE *make_completions_node(const completion_layout &layout)
{
  initialize_message_buffer();
  printf_to_message_buffer(ngettext("%d completion:\n", "%d completions:\n",
                                    static_cast<unsigned long>(completions_found.index())),
                           completions_found.index());
  for (int row = 0; row < layout.rows; row++) {
    for (int i = row; i < completions_found.index(); i += layout.rows) {
      const char *label = completions_found[i]->label;
      printf_to_message_buffer("%s", label);
      if (i + layout.rows < completions_found.index())
        for (int blank = string_width(label, 0, screenwidth); blank < layout.column_width; blank++)
          printf_to_message_buffer(" ");
    }
    printf_to_message_buffer("\n");
  }
  NODE *node = message_buffer_to_node();
  add_gcable_pointer(node->contents);
  name_internal_node(node, compwin_name);
  return node;
}

// Splits a window for the list off below HOST, sized to the list, and keeps
// HOST's text where it was as far as its point allows.
WINDOW *split_off_list_window(WINDOW *host, NODE *node, int rows)
{
  active_window = host;
  window_index pagetop = host->pagetop;
  WINDOW *list_window = window_make_window(node);
  active_window = the_echo_area;
  if (!list_window)
    return nullptr;
  window_change_window_height(list_window, rows + 2 - list_window->height);
  window_adjust_pagetop(host);
  if (host == calling_window)
    remember_calling_window(host);
  if (host->pagetop != pagetop) {
    // Moved through the one writer of top lines, which may scroll the
    // terminal instead of drawing the text again.
    window_index new_top = host->pagetop;
    host->pagetop = pagetop;
    set_window_pagetop(host, new_top);
  }
  echo_area_completions_window = list_window;
  remember_window_and_node(list_window, node);
  return list_window;
}

WINDOW *list_window_for(WINDOW *host, NODE *node, int rows)
{
  if (WINDOW *shown = get_internal_kivo_window(compwin_name))
    return shown;
  if (host->height > 2 * rows && host->height >= 6)
    if (WINDOW *split = split_off_list_window(host, node, rows))
      return split;
  return host;
}

}  // namespace

completion_layout completions_layout(int width, int longest, int count)
{
  completion_layout layout{};
  layout.column_width = longest + COLUMN_GAP;
  layout.columns = width / layout.column_width;
  if (layout.columns != 1 && layout.columns * layout.column_width == width)
    layout.columns--;
  layout.columns = std::max(layout.columns, 1);
  layout.rows = std::max((count + layout.columns - 1) / layout.columns, 1);
  return layout;
}

void echo_area_list_completions()
{
  WINDOW *host = list_host();
  completion_layout layout = layout_for(host);
  NODE *node = make_completions_node(layout);
  possible_completions_output_node = node;
  WINDOW *window = list_window_for(host, node, layout.rows);
  if (window->node != node) {
    window_set_node_of_window(window, node);
    remember_window_and_node(window, node);
  }
  display_update_display(windows);
}
