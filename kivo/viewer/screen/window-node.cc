// What a window shows: its node, the line at its top, and the columns of
// point.
#include <algorithm>
#include <cstring>

#include "window.h"

namespace {

// The file name of every reader-made node.
char internal_file_name[] = "";

}  // namespace

void window_set_node_of_window(WINDOW *win, NODE *node)
{
  win->node = node;
  win->pagetop = 0;
  win->point = 0;
  // The old line starts point into the previous node's text, so they are rebuilt before
  // window_adjust_pagetop looks point up in them. This also empties the line map.
  recalculate_line_starts(win);
  win->flags |= WF_REDRAW;
  win->point = node ? static_cast<window_index>(node->display_pos) : 0;
  window_adjust_pagetop(win);
  window_make_modeline(win);
}

void window_adjust_pagetop(WINDOW *win)
{
  if (!win->node)
    return;
  // With no lines, -1 lies above any top line, so the code goes on and the clamp below sets the
  // top to 0.
  window_index line = win->line_count ? window_line_of_point(win) : -1;
  // A window of no rows shows every line from its top on.
  if (line >= win->pagetop && (win->height <= 0 || line - win->pagetop < win->height))
    return;

  // Wide, so that no value of "scroll-step" overflows: one that is not
  // positive always centres point's line.
  const long long step = window_scroll_step;
  const long long top = win->pagetop;
  const long long height = win->height;
  long long new_top = line - (height - 1) / 2;
  if (step < height) {
    if (line < top && top - step <= line)
      new_top = top - step;
    else if (line > top + height - 1 && line < top + step + height)
      new_top = top + step;
  }
  win->pagetop = static_cast<window_index>(std::max(new_top, 0LL));
  win->flags |= WF_REDRAW;
}

void window_point_to_top_line(WINDOW *win)
{
  // Entry line_count is the closing null, and a window without a node has no array, so point then
  // stays where it is.
  if (win->pagetop < win->line_count)
    win->point = win->line_starts[win->pagetop] - win->node->contents;
}

void window_goto_percentage(WINDOW *win, int percent)
{
  win->pagetop = percent ? static_cast<window_index>(win->line_count * (percent / 100.0)) : 0;
  window_point_to_top_line(win);
  win->flags |= WF_REDRAW;
  window_make_modeline(win);
}

window_index window_get_goal_column(WINDOW *win)
{
  if (!win->node)
    return -1;
  if (win->goal_column != -1)
    return win->goal_column;
  return window_get_cursor_column(win);
}

window_index window_get_cursor_column(WINDOW *win)
{
  return window_point_to_column(win, win->point, &win->point);
}

window_index window_chars_to_goal(WINDOW *win, window_index column)
{
  if (!win->node)
    return 0;
  window_compute_line_map(win);
  const LINE_MAP &map = win->line_map;
  // A line of no columns at all: its start.
  if (map.used == 0)
    return 0;
  // A column of 80 on a line with 12 slots becomes 11, the last slot.
  column = std::clamp<window_index>(column, 0, map.used - 1);
  window_index line_start = win->line_starts[map.nline] - win->node->contents;
  return map.map[column] - line_start;
}

void window_get_state(WINDOW *win, SEARCH_STATE *state)
{
  state->node = win->node;
  state->pagetop = win->pagetop;
  state->point = win->point;
}

void window_set_state(WINDOW *win, SEARCH_STATE *state)
{
  if (win->node != state->node)
    window_set_node_of_window(win, state->node);
  // Copied after the node is set, since that resets both from the node's display position.
  win->pagetop = state->pagetop;
  win->point = state->point;
}

WINDOW *get_internal_kivo_window(const char *name)
{
  for (WINDOW *win = windows; win; win = win->next)
    if (internal_kivo_node_p(win->node) && win->node->nodename &&
        strcmp(win->node->nodename, name) == 0)
      return win;
  return nullptr;
}

WINDOW *get_window_of_node(NODE *node)
{
  // A null node finds the first window that shows nothing.
  for (WINDOW *win = windows; win; win = win->next)
    if (win->node == node)
      return win;
  return nullptr;
}

void name_internal_node(NODE *node, char *name)
{
  if (!node)
    return;
  node->filename = internal_file_name;
  node->parent = nullptr;
  // The pointer is kept, not copied, so the name must outlive its use by the node.
  node->nodename = name;
  node->flags |= NF_INTERNAL;
}

bool internal_kivo_node_p(const NODE *node)
{
  return node && (node->flags & NF_INTERNAL);
}
