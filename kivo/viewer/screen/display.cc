/*
 * Screen rows are drawn through an image, the_display, that records what each row last received,
 * so later draws know what to clear or skip. A redraw goes from display_update_display to
 * display_update_one_window, where process_node_text hands each laid-out line to
 * display_node_text; leftover rows are then blanked and the mode line drawn. A window whose
 * drawing is cut short keeps WF_REDRAW, so a later update takes it up again. Scrolling moves rows
 * on the terminal and swaps their records alike. display_initialize_display has to come first,
 * since without an image no row is drawn.
 */
#include "display.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "display-layout.h"
#include "terminal.h"
#include "window.h"
#include "xalloc.h"

DISPLAY_LINE **the_display = nullptr;
int display_inhibited = 0;
int display_was_interrupted_p = 0;
int (*display_input_waiting_hook)() = nullptr;

namespace {

// Rows of the image. Every row index is checked against it, so that no
// window, whatever its numbers on a screen too small for it, is drawn
// outside the image.
int display_rows = 0;

// Null for a row outside the image, and for every row while there is no image, because
// display_rows is then 0 and the_display is not read.
DISPLAY_LINE *image_row(int row)
{
  return row >= 0 && row < display_rows ? the_display[row] : nullptr;
}

bool input_waiting()
{
  return display_input_waiting_hook && display_input_waiting_hook();
}

// Blank in the image only.
void forget_row(DISPLAY_LINE *line)
{
  line->text.clear();  // keeps its memory
  line->textlen = 0;
  line->inverse = 0;
}

// Takes the rows from `from` up to but not including `to`, without a range check: callers pass
// only rows inside the image.
void forget_rows(int from, int to)
{
  for (int row = from; row < to; row++)
    forget_row(the_display[row]);
}

void blank_row(DISPLAY_LINE *line, int row)
{
  terminal_goto_xy(0, row);
  terminal_clear_to_eol();
  forget_row(line);
}


}  // namespace

// The image and its rows.
struct display_line_records {
  // DISPLAY_LINE keeps its operator new and delete private to this struct, so rows can be made and
  // deleted only in here. Setting display_rows to 0 along with the null pointer makes image_row
  // refuse every row until a new image exists.
  static void free_display()
  {
    if (!the_display)
      return;
    for (int row = 0; row < display_rows; row++)
      delete the_display[row];
    free(the_display);
    the_display = nullptr;
    display_rows = 0;
  }

  // Sets display_rows itself, so the old image must be freed first: free_display counts its rows
  // by that variable. A height of 24 gives 25 pointers, the last one null for
  // display_clear_display to stop at; a negative height gives just the null.
  static DISPLAY_LINE **make_display(int width, int height)
  {
    height = std::max(height, 0);
    auto **display =
        static_cast<DISPLAY_LINE **>(xmalloc((height + 1) * sizeof(DISPLAY_LINE *)));
    for (int row = 0; row < height; row++) {
      display[row] = new DISPLAY_LINE;
      display[row]->text.reserve(std::max(width, 0) + 1);
    }
    display[height] = nullptr;
    display_rows = height;
    return display;
  }
};

namespace {

// The window being drawn, for the layout's line callback.
struct display_closure {
  WINDOW *win;
  bool interrupted = false;
  window_index rows_drawn = 0;  // the last line of a text without a newline too
};

// Draws one line and records it in the image; a non-zero result ends the layout. In a window of
// height 3 the line with pl_num 2 is drawn and then stops it, as 2 + 1 >= 3.
int display_node_text(void *data, window_index pl_num, window_index, char *,
                      const char *printed_line, size_t pl_bytes, window_index pl_chars)
{
  auto *closure = static_cast<display_closure *>(data);
  WINDOW *win = closure->win;
  // A line past the window's last row stops the layout before it comes.
  int row = win->first_row + static_cast<int>(pl_num);
  DISPLAY_LINE *line = image_row(row);
  if (!line)
    return 1;
  closure->rows_drawn = pl_num + 1;

  // Blanking sets textlen to 0, so the new line is written on a cleared row and nothing of the
  // inverse video or colours stays behind it.
  if (line->inverse || (raw_escapes_p && line->text.find('\033') != std::string::npos))
    blank_row(line, row);
  int columns = static_cast<int>(pl_chars);
  // Nothing is sent when the row was blank and stays blank.
  if (columns != 0 || line->textlen != 0) {
    terminal_goto_xy(0, row);
    if (columns > 0)
      terminal_put_text(printed_line);
    // Clears what a longer old line leaves: 10 new columns over 30 old ones clear from column 10
    // on. A line that fills the window leaves nothing to clear.
    if (columns < win->width && columns < line->textlen)
      terminal_clear_to_eol();
    terminal_flush_output();
    line->text.assign(printed_line, pl_bytes);
    line->textlen = columns;
    line->inverse = 0;
  }

  // Asked only after the row and its record agree, so stopping here leaves an image that still
  // matches the terminal.
  if (input_waiting()) {
    display_was_interrupted_p = 1;
    closure->interrupted = true;
    return 1;
  }
  return pl_num + 1 >= win->height;
}

// The mode line takes the row just below the window's text rows. It is skipped when the image
// already shows the same text in inverse, so the image must be cleared whenever the terminal is.
void draw_modeline(WINDOW *win)
{
  window_make_modeline(win);
  int row = win->first_row + win->height;
  DISPLAY_LINE *line = image_row(row);
  if (!line || (line->inverse && line->text == win->modeline))
    return;
  terminal_goto_xy(0, row);
  terminal_begin_inverse();
  terminal_put_text(win->modeline);
  terminal_end_inverse();
  line->text = win->modeline;
  line->textlen = win->width;
  line->inverse = 1;
}

}  // namespace

void display_reset_display()
{
  display_line_records::free_display();
  display_inhibited = 0;
  display_was_interrupted_p = 0;
  display_input_waiting_hook = nullptr;
}

void display_initialize_display(int width, int height)
{
  display_line_records::free_display();
  the_display = display_line_records::make_display(width, height);
}

void display_clear_display(DISPLAY_LINE **display)
{
  for (; display && *display; display++)
    forget_row(*display);
}

// After an interruption the remaining windows are left untouched and still marked, but the echo
// area is drawn in any case. A window needs both WF_VISIBLE and WF_REDRAW to be drawn.
void display_update_display(WINDOW *first)
{
  display_was_interrupted_p = 0;
  for (WINDOW *win = first; win; win = win->next) {
    if ((win->flags & (WF_VISIBLE | WF_REDRAW)) != (WF_VISIBLE | WF_REDRAW) || win->height <= 0)
      continue;
    display_update_one_window(win);
    if (display_was_interrupted_p)
      break;
  }
  display_update_one_window(the_echo_area);
}

// An early return, for inhibited display or waiting input, leaves WF_REDRAW set; only a complete
// pass clears it. An interrupted window is later drawn from its top line again, not from the row
// where it stopped.
void display_update_one_window(WINDOW *win)
{
  if (display_inhibited)
    display_was_interrupted_p = 1;
  if (win->height <= 0 || win->width <= 0 || display_inhibited || win->first_row > screenheight)
    return;

  window_index drawn = 0;
  if (win->node && win->pagetop >= 0 && win->pagetop < win->line_count) {
    display_closure closure{win};
    drawn = process_node_text(win, win->line_starts[win->pagetop], 1, display_node_text, &closure);
    if (closure.interrupted)
      return;
    // The layout does not count a last line that no newline ends, but it is
    // text like any other and stays on the screen.
    drawn = std::max(drawn, closure.rows_drawn);
  }
  // Blanks the rows below the text. For "a\nb" in a window of 5 rows the layout counts 1 line but
  // rows_drawn is 2, so rows 2 to 4 are blanked, and of these only the ones the image does not
  // already hold as blank.
  for (window_index index = drawn; index < win->height; index++) {
    int row = win->first_row + static_cast<int>(index);
    DISPLAY_LINE *line = image_row(row);
    if (line && line->textlen != 0)
      blank_row(line, row);
  }
  if (!(win->flags & WF_NO_MODELINE))
    draw_modeline(win);
  terminal_flush_output();
  win->flags &= ~WF_REDRAW;
}

// The image has to be forgotten together with the terminal's contents; otherwise a mode line with
// unchanged text would count as still shown and stay missing.
void display_redraw_screen()
{
  terminal_clear_screen();
  display_clear_display(the_display);
  window_mark_chain(windows, WF_REDRAW);
  display_update_display(windows);
}

// The block and its destination must both lie inside the image. Rows are swapped, not copied, so
// each record stays in the image exactly once and the displaced ones can be reused for the vacated
// rows.
void display_scroll_display(int start, int end, int amount)
{
  if (!terminal_can_scroll || display_rows == 0 || input_waiting())
    return;
  // A block reaching outside the image is left to the redraw.
  if (start < 0 || end > display_rows || start >= end || start + amount < 0 ||
      end + amount > display_rows)
    return;
  terminal_scroll_terminal(start, end, amount);
  if (amount > 0) {
    // Goes from the bottom up so that no row is moved twice. With start 2, end 5 and amount 2, row
    // 4 goes to 6, 3 to 5 and 2 to 4, and rows 2 and 3 become blank.
    for (int row = end - 1; row >= start; row--)
      std::swap(the_display[row], the_display[row + amount]);
    forget_rows(start, start + amount);
  } else if (amount < 0) {
    // The mirror case goes from the top down: with start 4, end 7 and amount -2, rows 4 to 6 go to
    // 2 to 4, and rows 5 and 6 become blank.
    for (int row = start; row < end; row++)
      std::swap(the_display[row], the_display[row + amount]);
    forget_rows(end + amount, end);
  }
}

// Lines are matched by the address where they start, so both arrays must point into the same text.
void display_scroll_line_starts(WINDOW *win, window_index old_pagetop, char **old_starts,
                                window_index old_count)
{
  window_index last_new = std::min(win->pagetop + win->height - 1, win->line_count - 1);
  window_index last_old = std::min(old_pagetop + win->height - 1, old_count - 1);
  char **new_starts = win->line_starts;

  window_index unchanged = 0;
  while (old_pagetop + unchanged < last_old && win->pagetop + unchanged < last_new &&
         old_starts[old_pagetop + unchanged] == new_starts[win->pagetop + unchanged])
    unchanged++;

  // Rows below a moved block have moved with it, so later old lines are looked for at their old
  // place plus this sum.
  window_index already_moved = 0;
  for (window_index old_index = old_pagetop + unchanged; old_index < last_old; old_index++) {
    for (window_index new_index = win->pagetop; new_index < last_new; new_index++) {
      if (old_starts[old_index] != new_starts[new_index])
        continue;
      // The run of lines that start where they started before.
      window_index run = 0;
      while (old_index + run < last_old && new_index + run < win->line_count &&
             old_starts[old_index + run] == new_starts[new_index + run])
        run++;
      // Say line A now wraps, turning starts A B C into A A2 B C, in a window of 10 rows at row 0.
      // B, old index 1, is found at new index 2: start is 1, amount 1 and end 9, so rows 1 to 8
      // move down by one. The search then goes on with the old line after the run.
      window_index start = win->first_row + (old_index + already_moved - old_pagetop);
      window_index amount = new_index - (old_index + already_moved);
      window_index end = win->first_row + win->height;
      if (amount > 0)
        end -= amount;
      if (end - start > 0) {
        display_scroll_display(static_cast<int>(start), static_cast<int>(end),
                               static_cast<int>(amount));
        old_index += run;
        already_moved += amount;
      }
    }
  }
}

namespace {

// The column of point's character where the terminal should show the
// cursor: its last, as for a TAB or ^A, but the first of a wide character,
// which the terminal draws from there.
window_index cursor_column(WINDOW *win)
{
  // The line map holds a text offset per column, so equal neighbours belong to one character. If
  // the column before holds another offset, this is already the character's first column.
  window_index column = window_get_cursor_column(win);
  const LINE_MAP &map = win->line_map;
  if (!win->node || column <= 0 || column >= map.used || map.map[column - 1] != map.map[column])
    return column;
  const window_index offset = map.map[column];
  const char *end = win->node->contents + win->node->nodelen;
  mbi_iterator_t iter;
  mbi_init(iter, win->node->contents + offset, static_cast<size_t>(win->node->nodelen - offset));
  if (!mbi_avail(iter))
    return column;
  size_t step;
  // Only `splittable` is used here, so 0 serves as the column. A wide character on columns 4 and 5
  // falls through to the loop below, which takes column 5 back to 4.
  if (classify_char(iter.cur, end, win->width, 0, current_text_locale(), &step).splittable)
    return column;
  while (column > 0 && map.map[column - 1] == offset)
    column--;
  return column;
}

}  // namespace

void display_cursor_at_point(WINDOW *win)
{
  window_index row = win->first_row + (window_line_of_point(win) - win->pagetop);
  int column = static_cast<int>(cursor_column(win));
  // std::clamp needs a lower bound no greater than the upper one, which an image without rows
  // would break.
  if (display_rows > 0)
    terminal_goto_xy(column, static_cast<int>(std::clamp<window_index>(row, 0, display_rows - 1)));
  terminal_flush_output();
}

void set_window_pagetop(WINDOW *window, window_index desired_top)
{
  // The lower bound is applied last, so that a window with no lines gets 0 and not -1.
  desired_top = std::max<window_index>(std::min(desired_top, window->line_count - 1), 0);
  if (desired_top == window->pagetop)
    return;
  window_index old_top = window->pagetop;
  window->pagetop = desired_top;
  window_index line = window_line_of_point(window);
  if (line < window->pagetop || line - window->pagetop > window->height - 1)
    window_point_to_top_line(window);
  window->flags |= WF_REDRAW;

  // The rows that stay in view move on the terminal, unless one line
  // moves, a window-full or more, or too little stays to be worth it.
  const window_index moved = std::abs(desired_top - old_top);
  // With a height of 24, moving by 21 leaves 3 rows and scrolls (30 is not below 24), while moving
  // by 22 leaves 2 and does not (20 is).
  const int height = window->height;
  if (moved == 1 || moved >= height || (height - moved) * 10 < height)
    return;
  const int amount = static_cast<int>(moved);  // fewer than the window's rows
  if (desired_top > old_top)
    display_scroll_display(window->first_row + amount, window->first_row + height, -amount);
  else
    display_scroll_display(window->first_row, window->first_row + height - amount, amount);
}

void window_toggle_wrap(WINDOW *win)
{
  win->flags ^= WF_TRUNCATE;
  if (win != the_echo_area) {
    // The old arrays are kept until the comparison with the new layout is done, and freed here. If
    // the top line changed, the comparison is skipped and the redraw does all the work.
    char **old_starts = win->line_starts;
    window_index *old_log_line_no = win->log_line_no;
    window_index old_count = win->line_count;
    window_index old_pagetop = win->pagetop;
    calculate_line_starts(win);
    window_adjust_pagetop(win);
    if (win->pagetop == old_pagetop)
      display_scroll_line_starts(win, old_pagetop, old_starts, old_count);
    free(old_starts);
    free(old_log_line_no);
  }
  win->flags |= WF_REDRAW;
}
