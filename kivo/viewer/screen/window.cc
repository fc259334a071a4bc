#include "window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "display-layout.h"
#include "terminal.h"
#include "xalloc.h"

namespace {

// The line-start arrays being filled, and their slots.
struct calc_closure {
  WINDOW *win;
  size_t slots = 0;
};

// Both line-start arrays grow together: 100 slots at first (the arrays are
// null then), then half again. The slots added are filled one after the
// other from now on, so their pages are asked for at once.
void grow_line_starts(calc_closure *closure)
{
  WINDOW *win = closure->win;
  const size_t filled = closure->slots;
  size_t slots = filled ? filled : 100;
  size_t log_slots = slots;
  win->line_starts = static_cast<char **>(x2nrealloc(win->line_starts, &slots, sizeof(char *)));
  win->log_line_no = static_cast<window_index *>(
      x2nrealloc(win->log_line_no, &log_slots, sizeof(window_index)));
  closure->slots = slots;
  populate_pages(win->line_starts + filled, (slots - filled) * sizeof(char *));
  populate_pages(win->log_line_no + filled, (slots - filled) * sizeof(window_index));
}

// Room for one more line and the closing entry.
inline void calc_closure_expand(calc_closure *closure)
{
  if (static_cast<size_t>(closure->win->line_count) + 1 >= closure->slots) [[unlikely]]
    grow_line_starts(closure);
}

int _calc_line_starts(void *data, window_index, window_index ll_num, char *start, const char *,
                      size_t, window_index)
{
  calc_closure *closure = static_cast<calc_closure *>(data);
  calc_closure_expand(closure);
  WINDOW *win = closure->win;
  win->line_starts[win->line_count] = start;
  win->log_line_no[win->line_count] = ll_num;
  win->line_count++;
  return 0;
}

// Slots a map keeps from one line to the next: more than any screen is
// wide. Past them, the slots that a long line took are given back when the
// map turns to another line, and a map for a long line grows anew.
constexpr window_index line_map_kept_slots = 1024;

void line_map_init(LINE_MAP *map, NODE *node, window_index line)
{
  if (map->size > line_map_kept_slots) {
    free(map->map);
    map->map = nullptr;
    map->size = 0;
  }
  map->node = node;
  map->nline = line;
  map->used = 0;
}

void line_map_add(LINE_MAP *map, window_index offset)
{
  if (map->used == map->size) {
    map->size = map->size ? map->size + (map->size + 1) / 2 : 80;
    map->map = static_cast<window_index *>(
        xrealloc(map->map, static_cast<size_t>(map->size) * sizeof(window_index)));
  }
  map->map[map->used++] = offset;
}

void add_line_map(void *closure, window_index offset, window_index columns)
{
  LINE_MAP *map = static_cast<LINE_MAP *>(closure);
  for (window_index i = 0; i < columns; i++)
    line_map_add(map, offset);
}

layout_frame window_layout_frame(const WINDOW *win)
{
  return {win->node->contents + win->node->nodelen, win->width, (win->flags & WF_TRUNCATE) != 0,
          screenheight - win->first_row};
}

}  // namespace

window_index process_node_text(WINDOW *win, char *start, int do_tags, layout_line_callback fun,
                               void *closure)
{
  return process_node_text(window_layout_frame(win), start, do_tags, fun, closure);
}

window_index process_node_text_starts(WINDOW *win, char *start, layout_line_callback fun,
                                      void *closure)
{
  return process_node_text_starts(window_layout_frame(win), start, fun, closure);
}

window_index process_node_text_by_character(WINDOW *win, char *start, int do_tags,
                                            layout_line_callback fun, void *closure)
{
  return process_node_text_by_character(window_layout_frame(win), start, do_tags, fun, closure);
}

void calculate_line_starts(WINDOW *win)
{
  win->line_starts = nullptr;
  win->log_line_no = nullptr;
  win->line_count = 0;
  if (!win->node)
    return;
  calc_closure closure{win};
  process_node_text_starts(win, win->node->contents, _calc_line_starts, &closure);
  calc_closure_expand(&closure);
  win->line_starts[win->line_count] = nullptr;
  win->log_line_no[win->line_count] = 0;
  window_line_map_init(win);
}

void recalculate_line_starts(WINDOW *win)
{
  free(win->line_starts);
  free(win->log_line_no);
  calculate_line_starts(win);
}

window_index window_log_to_phys_line(WINDOW *win, window_index ln)
{
  if (ln > win->line_count)
    return 0;
  for (window_index i = ln; i < win->line_count; i++)
    if (win->log_line_no[i] >= ln)
      return i;
  return win->line_count;
}

window_index window_physical_lines(NODE *node)
{
  if (!node)
    return 0;
  window_index lines = 1;
  const char *end = node->contents + node->nodelen;
  for (const char *at = node->contents; (at = static_cast<const char *>(memchr(at, '\n', end - at)));
       at++)
    lines++;
  return lines;
}

window_index window_line_of_point(WINDOW *win)
{
  if (!win->node || win->line_count == 0)
    return 0;
  const char *point = win->node->contents + win->point;
  window_index line = 0;
  if (win->pagetop >= 0 && win->pagetop < win->line_count && win->line_starts[win->pagetop] <= point)
    line = win->pagetop;
  while (line < win->line_count && win->line_starts[line] <= point)
    line++;
  return std::max<window_index>(line - 1, 0);
}

void window_line_map_init(WINDOW *win)
{
  win->line_map.used = 0;
}

void window_compute_line_map(WINDOW *win)
{
  window_index line = window_line_of_point(win);
  LINE_MAP &map = win->line_map;
  if (map.node == win->node && map.nline == line && map.used != 0)
    return;
  line_map_init(&map, win->node, line);
  if (win->node)
    window_scan_line(win, line, 0, add_line_map, &map);
}

window_index window_scan_line(WINDOW *win, window_index line, int phys,
                              window_column_callback fun, void *closure)
{
  char *contents = win->node->contents;
  const char *text_end = contents + win->node->nodelen;
  // A node without lines has nothing to walk.
  if (line < 0 || line >= win->line_count)
    return 0;
  const char *start = win->line_starts[line];
  const char *end = (!phys && line + 1 < win->line_count) ? win->line_starts[line + 1] : text_end;
  tag_finder tags(text_end);
  const text_locale locale = current_text_locale();
  window_index offset = start - contents;
  window_index column = 0;

  // The columns are the layout's, so that each column maps to the character
  // the screen shows there; only a line end takes one column here, for the
  // cursor to stand on.
  mbi_iterator_t iter;
  mbi_init(iter, start, text_end - start);
  while (iter.cur.ptr < end && mbi_avail(iter)) {
    const mbchar_t &ch = iter.cur;
    size_t step = ch.bytes;
    window_index columns;
    bool last = false;
    if (size_t tag = *ch.ptr == '\0' ? skip_in_text_tag(tags, ch.ptr, 0) : 0) {
      columns = 0;
      step = tag;
    } else if (is_newline_char(ch)) {
      columns = 1;
      last = true;
    } else {
      columns = classify_char(ch, text_end, win->width, column, locale, &step).columns;
    }
    if (fun)
      fun(closure, offset, columns);
    column += columns;
    offset += step;
    if (last)
      break;
    iter.cur.bytes = step;
    mbi_advance(iter);
  }
  return offset;
}

window_index window_end_of_line(WINDOW *win)
{
  if (!win->node)
    return 0;
  // An empty text has no last character: its end is its start.
  return std::max<window_index>(
      window_scan_line(win, window_line_of_point(win), 1, nullptr, nullptr) - 1, 0);
}

window_index window_point_to_column(WINDOW *win, window_index offset, window_index *np)
{
  window_compute_line_map(win);
  const LINE_MAP &map = win->line_map;
  if (!map.map || map.used == 0 || offset < map.map[0])
    return 0;
  const window_index *after = std::upper_bound(map.map, map.map + map.used, offset);
  window_index column = after - map.map - 1;
  if (np)
    *np = map.map[column];
  return column;
}
