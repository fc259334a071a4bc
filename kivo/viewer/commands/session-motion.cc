#include "session-motion.h"

#include <algorithm>
#include <cwctype>

#include "display.h"
#include "echo-area-read.h"
#include "kivo-messages.h"
#include "mbchar.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-traversal.h"
#include "window.h"

int default_window_size = -1;
int default_scroll_size = -1;
int cursor_movement_scrolls_p = 1;
int kivo_scroll_behaviour = SCROLL_CONTINUOUS;

namespace {

window_index line_start(WINDOW *win, window_index line)
{
  return win->line_starts[line] - win->node->contents;
}

// The start of a logical line: the node's first line, or one after a
// newline rather than one a long line was wrapped onto.
bool begins_logical_line(WINDOW *win, window_index line)
{
  return line == 0 || win->log_line_no[line] != win->log_line_no[line - 1];
}

bool plain_count(int count)
{
  return !kivo_explicit_arg && count == 1;
}

// What word motion tells apart. An invalid byte is neither: it stops the
// skipping of non-word characters and ends a word.
enum char_kind { WORD_CHAR, NON_WORD_CHAR, INVALID_BYTE };

char_kind kind_at(WINDOW *win, window_index offset)
{
  NODE *node = win->node;
  if (offset < 0 || offset >= node->nodelen)
    return NON_WORD_CHAR;
  mbi_iterator_t iter;
  mbi_init(iter, node->contents + offset, static_cast<size_t>(node->nodelen - offset));
  if (!mbi_avail(iter))
    return NON_WORD_CHAR;
  if (!iter.cur.wc_valid)
    return INVALID_BYTE;
  return iswalnum(static_cast<wint_t>(iter.cur.wc)) ? WORD_CHAR : NON_WORD_CHAR;
}

// A walk over the columns of the window's screen lines. Point goes along
// from line to line, so that the line map is always that of the walk's
// line.
struct column_walk {
  WINDOW *win;
  window_index column;

  const LINE_MAP &map() const { return win->line_map; }
  window_index line() const { return map().nline; }
  bool on_char() const { return column >= 0 && column < map().used; }
  window_index offset() const { return map().map[column]; }
  char_kind kind() const { return kind_at(win, offset()); }

  // Column 0 of the next screen line; false at the last one, with point at
  // that line's start.
  bool next_line()
  {
    if (win->line_count == 0)
      return false;
    window_index here = line();
    bool last = here + 1 >= win->line_count;
    win->point = line_start(win, last ? here : here + 1);
    window_compute_line_map(win);
    column = 0;
    return !last;
  }
  // The last column of the previous screen line; false at the first one.
  bool previous_line()
  {
    window_index here = line();
    if (here == 0)
      return false;
    win->point = line_start(win, here - 1);
    window_compute_line_map(win);
    column = map().used - 1;
    return true;
  }
  // Left past every column that shows the character at the walk's column.
  bool back_one_char()
  {
    if (on_char()) {
      window_index here = offset();
      while (column >= 0 && map().map[column] == here)
        column--;
    } else {
      column = std::min(column, map().used) - 1;
    }
    return column >= 0 || previous_line();
  }
  // Right past every column that shows the character at the walk's column.
  void past_one_char()
  {
    window_index here = offset();
    while (on_char() && offset() == here)
      column++;
  }
};

// The walk at the cursor's column: the last one of the character at point.
column_walk walk_from_point(WINDOW *win)
{
  return column_walk{win, window_get_cursor_column(win)};
}

// Right, and on to the following lines, while the characters are of KIND;
// false at the end of the node.
bool skip_forward(column_walk &walk, char_kind kind)
{
  for (;;) {
    for (; walk.on_char(); walk.column++)
      if (walk.kind() != kind)
        return true;
    if (!walk.next_line())
      return false;
  }
}

// Left, and on to the lines before, while the characters are of KIND;
// false at the start of the node.
bool skip_backward(column_walk &walk, char_kind kind)
{
  for (;;) {
    for (; walk.column >= 0; walk.column--)
      if (walk.kind() != kind)
        return true;
    if (!walk.previous_line())
      return false;
  }
}

bool forward_char_step(WINDOW *win)
{
  column_walk walk = walk_from_point(win);
  if (walk.on_char()) {
    walk.past_one_char();
    if (walk.on_char()) {
      win->point = walk.offset();
      return true;
    }
  }
  if (walk.line() + 1 >= win->line_count)
    return false;
  win->point = line_start(win, walk.line() + 1);
  return true;
}

bool backward_char_step(WINDOW *win)
{
  column_walk walk = walk_from_point(win);
  if (!walk.back_one_char())
    return false;
  if (walk.on_char())
    win->point = walk.offset();
  return true;
}

// To the start of the next word. On an invalid byte, which is no word
// character and stops the skipping, it is that byte that is stepped over,
// so that the cursor never stays where it was.
bool forward_word_step(WINDOW *win)
{
  column_walk walk = walk_from_point(win);
  if (!skip_forward(walk, NON_WORD_CHAR))
    return false;
  if (walk.kind() == INVALID_BYTE)
    walk.past_one_char();
  else if (!skip_forward(walk, WORD_CHAR))
    return false;
  if (!skip_forward(walk, NON_WORD_CHAR))
    return false;
  win->point = walk.offset();
  return true;
}

// To the start of this word, or of the one before. An invalid byte found
// in the way is a word of its own.
bool backward_word_step(WINDOW *win)
{
  column_walk walk = walk_from_point(win);
  if (!walk.back_one_char() || !skip_backward(walk, NON_WORD_CHAR))
    return false;
  if (walk.kind() == INVALID_BYTE) {
    win->point = walk.offset();
    return true;
  }
  for (;;) {
    while (walk.column >= 0 && walk.kind() == WORD_CHAR)
      walk.column--;
    if (walk.column >= 0) {
      // The word starts right after: on this line, or at the start of the
      // next one when the line ended with the character met.
      walk.column++;
      win->point = walk.on_char() ? walk.offset() : line_start(win, walk.line() + 1);
      return true;
    }
    // The word reaches the line's start: it begins there, unless the line
    // is the rest of a wrapped one.
    if (begins_logical_line(win, walk.line())) {
      win->point = line_start(win, walk.line());
      return true;
    }
    walk.previous_line();
  }
}

// The last page of the node that the structure move reached, when it has
// more lines than the window.
void show_last_page(WINDOW *win)
{
  if (win->line_count > win->height)
    set_window_pagetop(win, win->line_count - win->height);
}

// Where character and word motion leaves point in a node.
enum point_place { WHERE_IT_IS, FIRST_BYTE, LAST_BYTE, PAST_LAST_BYTE };

void place_point(WINDOW *win, point_place place)
{
  long nodelen = win->node->nodelen;
  if (place == FIRST_BYTE)
    win->point = 0;
  else if (place == LAST_BYTE)
    win->point = std::max(nodelen - 1, 0L);
  else if (place == PAST_LAST_BYTE)
    win->point = nodelen;
}

// COUNT steps of STEP. One that fails at the node's end goes on in the next
// node (the previous one, backward), which point enters at ENTER, when
// motion may leave the node; otherwise point goes to STOP and the steps end.
// Steps that come round to a node they entered before end there.
void step_across_nodes(WINDOW *win, int count, bool (*step)(WINDOW *), bool forward,
                       point_place stop, point_place enter)
{
  if (!win->node)
    return;
  visited_nodes entered;
  entered.visit(win->node);
  for (; count > 0; count--) {
    if (step(win))
      continue;
    if (!cursor_movement_scrolls_p ||
        (forward ? forward_move_node_structure : backward_move_node_structure)(
            win, kivo_scroll_behaviour)) {
      place_point(win, stop);
      break;
    }
    if (!forward)
      show_last_page(win);
    place_point(win, enter);
    if (!entered.visit(win->node))
      break;
  }
  kivo_show_point(win);
}

// The lines a page moves: the set page size, an explicit or counted number,
// or a window-full less two lines of context, but at least one line, so
// that a small window still pages.
int page_lines(WINDOW *win, int count)
{
  if (default_window_size > 0)
    return default_window_size;
  if (!plain_count(count))
    return count;
  return std::max(win->height - 2, 1);
}

void scroll_backward(WINDOW *win, int count, int behaviour);

void scroll_forward(WINDOW *win, int count, int behaviour)
{
  if (count < 0) {
    scroll_backward(win, -count, behaviour);
    return;
  }
  if (!win->node)
    return;
  bool plain_page = default_window_size <= 0 && plain_count(count);
  int lines = page_lines(win, count);
  if (plain_page && win->pagetop + lines > win->line_count) {
    // At the end of the way the cursor goes to the last character; a
    // pointer to a node that is not there only says so.
    if (forward_move_node_structure(win, behaviour) == NOWHERE_TO_GO)
      kivo_end_of_node(win, 1, 0);
    return;
  }
  kivo_down_line(win, lines, 0);
}

void scroll_backward(WINDOW *win, int count, int behaviour)
{
  if (count < 0) {
    scroll_forward(win, -count, behaviour);
    return;
  }
  if (!win->node)
    return;
  bool plain_page = default_window_size <= 0 && plain_count(count);
  window_index desired = win->pagetop - page_lines(win, count);
  if (plain_page && desired < 0 && win->pagetop == 0) {
    // A page back into the node before is its last page.
    if (!backward_move_node_structure(win, behaviour) && cursor_movement_scrolls_p)
      show_last_page(win);
    window_point_to_top_line(win);
    return;
  }
  set_window_pagetop(win, std::max<window_index>(desired, 0));
  window_point_to_top_line(win);
}

void scroll_set_window(WINDOW *win, int count, int behaviour, bool forward)
{
  if (kivo_explicit_arg)
    default_window_size = count;
  if (forward)
    scroll_forward(win, count, behaviour);
  else
    scroll_backward(win, count, behaviour);
}

// The lines the half-screen commands move: the size set, else half the
// screen.
int half_screen_lines(int count)
{
  if (kivo_explicit_arg)
    default_scroll_size = count;
  return default_scroll_size > 0 ? default_scroll_size : (the_screen->height + 1) / 2;
}

}  // namespace

void session_motion_reset()
{
  default_window_size = -1;
  default_scroll_size = -1;
  cursor_movement_scrolls_p = 1;
  kivo_scroll_behaviour = SCROLL_CONTINUOUS;
}

void kivo_show_point(WINDOW *window)
{
  window_index old_top = window->pagetop;
  window_adjust_pagetop(window);
  if (window->pagetop != old_top) {
    window_index new_top = window->pagetop;
    window->pagetop = old_top;
    set_window_pagetop(window, new_top);
  }
  if (window->flags & WF_REDRAW)
    display_update_one_window(window);
  display_cursor_at_point(window);
}

void move_to_new_line(window_index old, window_index new_line, WINDOW *window)
{
  if (old == -1) {
    kivo_error("%s", msg_cant_find_point);
    return;
  }
  if (new_line < 0 || new_line >= window->line_count)
    return;
  window_index goal = window_get_goal_column(window);
  window->goal_column = goal;
  window->point = line_start(window, new_line);
  window->point += window_chars_to_goal(window, goal);
  kivo_show_point(window);
}

void kivo_next_line(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    kivo_prev_line(window, -count, key);
    return;
  }
  if (!window->node)
    return;
  // Lines that come round to a node they entered before end there.
  visited_nodes entered;
  entered.visit(window->node);
  for (window_index left = count; left > 0;) {
    window_index old_line = window_line_of_point(window);
    // Crossing into the next node takes one line of the count, also from
    // a node without lines.
    window_index diff = std::max<window_index>(std::min(left, window->line_count - old_line), 1);
    left -= diff;
    window_index new_line = old_line + diff;
    if (new_line < window->line_count) {
      move_to_new_line(old_line, new_line, window);
      break;
    }
    if (!cursor_movement_scrolls_p || forward_move_node_structure(window, kivo_scroll_behaviour))
      break;
    move_to_new_line(window_line_of_point(window), 0, window);
    if (!entered.visit(window->node))
      break;
  }
}

void kivo_prev_line(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    kivo_next_line(window, -count, key);
    return;
  }
  if (!window->node)
    return;
  visited_nodes entered;
  entered.visit(window->node);
  for (window_index left = count; left > 0;) {
    window_index old_line = window_line_of_point(window);
    window_index diff = std::min(left, old_line + 1);
    left -= diff;
    window_index new_line = old_line - diff;
    if (new_line >= 0 || !cursor_movement_scrolls_p) {
      move_to_new_line(old_line, new_line, window);
      break;
    }
    if (backward_move_node_structure(window, kivo_scroll_behaviour))
      break;
    show_last_page(window);
    move_to_new_line(window_line_of_point(window), window->line_count - 1, window);
    if (!entered.visit(window->node))
      break;
  }
}

void internal_next_line(WINDOW *window, int count, unsigned char key)
{
  if (count >= 0 && count < window->line_count)
    kivo_next_line(window, count, key);
}

void kivo_end_of_line(WINDOW *window, int, unsigned char)
{
  if (!window->node)
    return;
  window_index end = window_end_of_line(window);
  if (end != window->point) {
    window->point = end;
    kivo_show_point(window);
  }
}

void kivo_beginning_of_line(WINDOW *window, int, unsigned char)
{
  if (!window->node || window->line_count == 0)
    return;
  window_index line = window_line_of_point(window);
  while (!begins_logical_line(window, line))
    line--;
  if (line_start(window, line) != window->point) {
    window->point = line_start(window, line);
    kivo_show_point(window);
  }
}

void kivo_forward_char(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    kivo_backward_char(window, -count, key);
    return;
  }
  step_across_nodes(window, count, forward_char_step, true, LAST_BYTE, FIRST_BYTE);
}

void kivo_backward_char(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    kivo_forward_char(window, -count, key);
    return;
  }
  step_across_nodes(window, count, backward_char_step, false, FIRST_BYTE, LAST_BYTE);
}

void kivo_forward_word(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    kivo_backward_word(window, -count, key);
    return;
  }
  step_across_nodes(window, count, forward_word_step, true, WHERE_IT_IS, FIRST_BYTE);
}

void kivo_backward_word(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    kivo_forward_word(window, -count, key);
    return;
  }
  step_across_nodes(window, count, backward_word_step, false, WHERE_IT_IS, PAST_LAST_BYTE);
}

void kivo_scroll_forward(WINDOW *window, int count, unsigned char)
{
  scroll_forward(window, count, kivo_scroll_behaviour);
}

void kivo_scroll_forward_set_window(WINDOW *window, int count, unsigned char)
{
  scroll_set_window(window, count, kivo_scroll_behaviour, true);
}

void kivo_scroll_forward_page_only(WINDOW *window, int count, unsigned char)
{
  scroll_forward(window, count, SCROLL_PAGE_ONLY);
}

void kivo_scroll_forward_page_only_set_window(WINDOW *window, int count, unsigned char)
{
  scroll_set_window(window, count, SCROLL_PAGE_ONLY, true);
}

void kivo_scroll_backward(WINDOW *window, int count, unsigned char)
{
  scroll_backward(window, count, kivo_scroll_behaviour);
}

void kivo_scroll_backward_set_window(WINDOW *window, int count, unsigned char)
{
  scroll_set_window(window, count, kivo_scroll_behaviour, false);
}

void kivo_scroll_backward_page_only(WINDOW *window, int count, unsigned char)
{
  scroll_backward(window, count, SCROLL_PAGE_ONLY);
}

void kivo_scroll_backward_page_only_set_window(WINDOW *window, int count, unsigned char)
{
  scroll_set_window(window, count, SCROLL_PAGE_ONLY, false);
}

void kivo_beginning_of_node(WINDOW *window, int, unsigned char)
{
  window->point = 0;
  set_window_pagetop(window, 0);
  window->flags |= WF_REDRAW;
}

void kivo_end_of_node(WINDOW *window, int, unsigned char)
{
  if (!window->node)
    return;
  window->point = std::max(window->node->nodelen - 1, 0L);
  kivo_show_point(window);
}

void kivo_down_line(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    kivo_up_line(window, -count, key);
    return;
  }
  window_index desired = window->pagetop + count;
  if (desired >= window->line_count)
    desired = window->line_count - 2;
  // Never back, as the clamp could in a short node.
  if (desired >= window->pagetop)
    set_window_pagetop(window, desired);
}

void kivo_up_line(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    kivo_down_line(window, -count, key);
    return;
  }
  set_window_pagetop(window, std::max<window_index>(window->pagetop - count, 0));
}

void kivo_scroll_half_screen_down(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    kivo_scroll_half_screen_up(window, -count, key);
    return;
  }
  kivo_down_line(window, half_screen_lines(count), key);
}

void kivo_scroll_half_screen_up(WINDOW *window, int count, unsigned char key)
{
  if (count < 0) {
    kivo_scroll_half_screen_down(window, -count, key);
    return;
  }
  kivo_up_line(window, half_screen_lines(count), key);
}

void kivo_move_to_window_line(WINDOW *window, int count, unsigned char)
{
  if (window->line_count == 0)
    return;
  window_index top = window->pagetop;
  window_index target;
  if (plain_count(count))
    target = top + window->height / 2;
  else if (count < 0)
    target = top + window->height + count;
  else
    target = top + count;
  target = std::max(target, top);
  target = std::min(target, top + window->height - 1);
  target = std::max<window_index>(std::min(target, window->line_count - 1), 0);
  window->point = line_start(window, target);
}

void kivo_redraw_display(WINDOW *window, int count, unsigned char)
{
  if (plain_count(count) || echo_area_is_active) {
    display_redraw_screen();
    return;
  }
  int desired_row = count < 0 ? window->height + count : count;
  desired_row = std::clamp(desired_row, 0, std::max(window->height - 1, 0));
  window_index cursor_row = window_line_of_point(window) - window->pagetop;
  if (cursor_row != desired_row)
    set_window_pagetop(window, window->pagetop + cursor_row - desired_row);
}
