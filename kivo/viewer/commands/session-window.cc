// The window commands, and deleting a window with all that refers to it.
#include "session-window.h"

#include <cstring>

#include "display.h"
#include "echo-area-complete.h"
#include "echo-area-read.h"
#include "echo-area.h"
#include "footnotes.h"
#include "i18n.h"
#include "kivo-messages.h"
#include "kivo-utils.h"
#include "session-error.h"
#include "session-history.h"
#include "session-motion.h"
#include "window.h"

int auto_tiling_p = 0;
int use_regex = 1;

void session_window_reset_settings()
{
  auto_tiling_p = 0;
  use_regex = 1;
}

namespace {

bool only_one_window()
{
  return !windows->next;
}

// One step down the chain; past its last window to the echo area while a
// line is read there, else round to the first.
WINDOW *window_after(const WINDOW *window)
{
  if (window == the_echo_area)
    return windows;
  if (window->next)
    return window->next;
  return echo_area_is_active ? the_echo_area : windows;
}

WINDOW *window_before(const WINDOW *window)
{
  if (window == the_echo_area)
    return window_last_in_chain();
  if (window->prev)
    return window->prev;
  return echo_area_is_active ? the_echo_area : window_last_in_chain();
}

void select_window(WINDOW *window)
{
  if (window == active_window)
    return;
  if (auto_footnotes_p)
    kivo_get_or_remove_footnotes(window);
  window->flags |= WF_REDRAW;
  active_window = window;
}

void step_windows(WINDOW *window, int count, WINDOW *(*step)(const WINDOW *))
{
  if (only_one_window() && !echo_area_is_active) {
    kivo_error("%s", msg_one_window);
    return;
  }
  // Whole rounds of the windows (and the echo area while it reads) come
  // back where they began, however large the count.
  int round = echo_area_is_active ? 1 : 0;
  for (WINDOW *win = windows; win; win = win->next)
    round++;
  count %= round;
  WINDOW *reached = window;
  while (count-- > 0)
    reached = step(reached);
  select_window(reached);
}

// A window split off a reader-made node shows a document instead: the first
// node of the histories that is still found where it was.
NODE *document_node_of_histories()
{
  for (int i = 0; i < kivo_windows.index(); i++) {
    const KIVO_WINDOW *info = kivo_windows[i];
    for (int entry = 0; entry < info->nodes.index(); entry++) {
      const NODE *node = info->nodes[entry];
      if (internal_kivo_node_p(node))
        continue;
      if (NODE *again = kivo_get_node(node_document(node), node->nodename, PN_VERBATIM))
        return again;
    }
  }
  return nullptr;
}

}  // namespace

std::string node_printed_rep(const NODE *node)
{
  const char *name = node->nodename ? node->nodename : "";
  if (!node->filename)
    return name;
  // Made in one piece: a dump names every node it writes.
  const char *file = filename_non_directory(node_document(node));
  std::string rep;
  rep.reserve(strlen(file) + strlen(name) + 2);
  rep += '(';
  rep += file;
  rep += ')';
  rep += name;
  return rep;
}

void kivo_next_window(WINDOW *window, int count, unsigned char key)
{
  if (count < 0)
    kivo_prev_window(window, -count, key);
  else
    step_windows(window, count, window_after);
}

void kivo_prev_window(WINDOW *window, int count, unsigned char key)
{
  if (count < 0)
    kivo_next_window(window, -count, key);
  else
    step_windows(window, count, window_before);
}

void kivo_split_window(WINDOW *window, int, unsigned char)
{
  WINDOW *split = window_split_off(window, window->node);
  if (!split) {
    kivo_error("%s", msg_win_too_small);
    return;
  }
  kivo_show_point(window);
  if (internal_kivo_node_p(split->node))
    if (NODE *node = document_node_of_histories())
      window_set_node_of_window(split, node);
  split->pagetop = window->pagetop;
  if (auto_tiling_p)
    window_tile_windows(TILE_SKIP_INTERNAL);
  else
    window_adjust_pagetop(split);
  remember_window_and_node(split, split->node);
}

void kivo_delete_window(WINDOW *window, int, unsigned char)
{
  if (only_one_window()) {
    kivo_error("%s", msg_cant_kill_last);
    return;
  }
  if (window->flags & WF_PERMANENT) {
    kivo_error("%s", _("Cannot delete a permanent window"));
    return;
  }
  kivo_delete_window_internal(window);
  if (auto_footnotes_p)
    kivo_get_or_remove_footnotes(active_window);
  if (auto_tiling_p)
    window_tile_windows(TILE_SKIP_INTERNAL);
}

void kivo_keep_one_window(WINDOW *window, int, unsigned char)
{
  const window_index old_pagetop = window->pagetop;
  const int old_first_row = window->first_row;
  const int old_height = window->height;
  bool deleted = false;
  for (WINDOW *win = windows; win && !only_one_window();) {
    WINDOW *next = win->next;
    if (win != window && !(win->flags & WF_PERMANENT)) {
      kivo_delete_window_internal(win);
      deleted = true;
    }
    win = next;
  }
  if (!deleted)
    return;
  // The text already on the screen moves with the window instead of being
  // drawn again.
  // Its top line moved back by no more than the rows it gained.
  const int lines_back = static_cast<int>(old_pagetop - window->pagetop);
  int amount = (window->first_row - old_first_row) + lines_back;
  display_scroll_display(old_first_row, old_first_row + old_height, amount);
  window->flags |= WF_REDRAW;
}

void kivo_scroll_other_window(WINDOW *window, int count, unsigned char key)
{
  if (only_one_window()) {
    kivo_error("%s", msg_one_window);
    return;
  }
  // The echo area lies below the last window, as though it came after it.
  WINDOW *other;
  if (window == the_echo_area)
    other = window_last_in_chain();
  else
    other = window->next ? window->next : window->prev;
  kivo_scroll_forward(other, count, key);
}

void kivo_scroll_other_window_backward(WINDOW *window, int count, unsigned char key)
{
  kivo_scroll_other_window(window, -count, key);
}

void ea_scroll_completions_window(WINDOW *, int count, unsigned char key)
{
  WINDOW *list_window = get_internal_kivo_window(compwin_name);
  kivo_scroll_forward(list_window ? list_window : calling_window, count, key);
}

void kivo_grow_window(WINDOW *window, int count, unsigned char)
{
  window_change_window_height(window, count);
}

void kivo_tile_windows(WINDOW *, int, unsigned char)
{
  window_tile_windows(TILE_ALL);
}

void kivo_toggle_wrap(WINDOW *window, int, unsigned char)
{
  window_toggle_wrap(window);
}

void kivo_toggle_regexp(WINDOW *, int, unsigned char)
{
  use_regex = !use_regex;
  window_message_in_echo_area("%s", use_regex ? _("Using regular expressions for searches.")
                                              : _("Using literal strings for searches."));
}
