// How the windows share the screen's rows: making, splitting, deleting,
// resizing and tiling them.
#include <algorithm>
#include <cstdlib>

#include "window.h"
#include "xalloc.h"

// Keeps the windows in a doubly linked chain from top to bottom, where a window takes its height
// in text rows plus one row for its mode line; the echo area sits below the chain and is not part
// of it. window_initialize_windows has to run first, and it sizes everything through
// window_new_screen_size, which deletes windows that no longer fit, spreads the difference in rows
// and then mends the chain. Splitting, deleting, resizing and tiling only move rows between
// windows, so the total they cover stays the same. Changed windows are marked WF_REDRAW, not drawn
// here.
WINDOW *windows = nullptr;
WINDOW *active_window = nullptr;
WINDOW *the_screen = nullptr;
WINDOW *the_echo_area = nullptr;
void (*window_deletion_notifier)(WINDOW *) = nullptr;
int window_scroll_step = 1;
Keymap kivo_keymap = nullptr;
Keymap echo_area_keymap = nullptr;

// The deletion notifier is not called for the windows freed here, and the two key maps stay as
// they were set.
void window_reset_windows()
{
  while (windows) {
    WINDOW *next = windows->next;
    free_window(windows);
    windows = next;
  }
  free_window(the_echo_area);
  free_window(the_screen);
  active_window = the_echo_area = the_screen = nullptr;
  window_deletion_notifier = nullptr;
  window_scroll_step = 1;
}

namespace {

int window_count()
{
  int n = 0;
  for (WINDOW *win = windows; win; win = win->next)
    n++;
  return n;
}

void new_modeline_buffer(WINDOW *win)
{
  free(win->modeline);
  win->modeline = static_cast<char *>(xmalloc(win->width + 1));
  win->modeline[0] = '\0';
}

// The extra row is the predecessor's mode line: 10 rows from row 0 put the next window at row 11.
// The first window keeps the row it has.
void place_below_predecessor(WINDOW *win)
{
  if (win->prev)
    win->first_row = win->prev->first_row + win->prev->height + 1;
}

// The window to delete when the screen is too small for all of them.
WINDOW *resize_victim()
{
  for (WINDOW *win = windows; win; win = win->next)
    if (win->flags & WF_TEMPORARY)
      return win;
  return windows;
}

// Deletes windows while each would get 3 rows or fewer; the last one left
// gets no rows at all. Returns the windows left.
int delete_windows_for(int height, int n)
{
  // Leaves out the echo area and one mode line. With 10 rows and 3 windows, spare is 8: 8 / 3 is
  // 2, so one window goes, and 8 / 2 is 4, so two stay.
  int spare = height - the_echo_area->height - 1;
  while (spare / n <= 3) {
    if (n == 1) {
      windows->height = 0;
      // The window itself lives on, so the freed tables must be nulled, or free_window would free
      // them again.
      free(windows->line_starts);
      free(windows->log_line_no);
      windows->line_starts = nullptr;
      windows->log_line_no = nullptr;
      windows->line_count = 0;
      window_line_map_init(windows);
      break;
    }
    WINDOW *victim = resize_victim();
    // Told before the deletion, while the victim is still linked and its memory valid;
    // window_delete_window does not call the notifier itself.
    if (window_deletion_notifier)
      window_deletion_notifier(victim);
    window_delete_window(victim);
    n--;
  }
  return n;
}

// Shares the given rows out equally when shrinking left a window too small
// or too big.
void share_rows_out(int n)
{
  // Text rows only: n mode lines and the echo area are taken off. On 24 rows two windows share 21,
  // as 10 and 11.
  int avail = the_screen->height - (n + the_echo_area->height);
  bool uneven = false;
  for (WINDOW *win = windows; win; win = win->next)
    if (win->height < 2 || win->height > avail)
      uneven = true;
  if (!uneven)
    return;
  for (WINDOW *win = windows; win; win = win->next) {
    win->height = avail / n;
    if (!win->next)
      win->height += avail % n;
    place_below_predecessor(win);
  }
}

// No row left negative, every window right below its predecessor, and the
// last one reaching down to the echo area: a window that had no rows on a
// too-small screen would otherwise leave rows that no window covers.
void close_the_chain()
{
  for (WINDOW *win = windows; win; win = win->next) {
    win->width = std::max(win->width, 0);
    win->height = std::max(win->height, 0);
    place_below_predecessor(win);
  }
  if (the_screen->height == 0)
    return;
  WINDOW *last = window_last_in_chain();
  last->height = std::max(the_echo_area->first_row - 1 - last->first_row, 0);
}

}  // namespace

WINDOW *window_last_in_chain()
{
  WINDOW *win = windows;
  while (win && win->next)
    win = win->next;
  return win;
}

// Compares addresses only. The echo area and the_screen are not in the chain, so
// window_change_window_height leaves them alone.
bool window_in_chain(const WINDOW *win)
{
  for (WINDOW *at = windows; at; at = at->next)
    if (at == win)
      return true;
  return false;
}

WINDOW *tallest_window()
{
  WINDOW *tallest = nullptr;
  for (WINDOW *win = windows; win; win = win->next)
    if (win->height > 0 && (!tallest || win->height > tallest->height))
      tallest = win;
  return tallest;
}

WINDOW *new_window()
{
  return new WINDOW;
}

void free_window(WINDOW *win)
{
  if (!win)
    return;
  free(win->line_starts);
  free(win->log_line_no);
  free(win->modeline);
  free(win->line_map.map);
  delete win;
}

void window_initialize_windows(int width, int height)
{
  the_screen = new_window();
  the_echo_area = new_window();
  windows = active_window = new_window();
  windows->flags = WF_VISIBLE;
  the_echo_area->flags = WF_PERMANENT | WF_VISIBLE | WF_NO_MODELINE;
  the_screen->flags = WF_PERMANENT;
  the_echo_area->height = 1;
  // The resize from a screen of 0 rows leaves it the height less 2.
  windows->height = the_screen->height - the_echo_area->height - 1;
  window_new_screen_size(width, height);
  // The key maps are copied into the windows here, so both must be set before this call.
  the_echo_area->keymap = echo_area_keymap;
  windows->keymap = kivo_keymap;
}

void window_new_screen_size(int width, int height)
{
  if (width == the_screen->width && height == the_screen->height)
    return;
  // The echo area stays on the last row even of a screen too small for any
  // window.
  int echo_row = std::max(height - the_echo_area->height, 0);
  // With a one-row echo area, fewer than 4 rows count as none. The echo row was worked out above
  // from the real height, so 3 rows still put it on row 2.
  if (height < the_echo_area->height + 3)
    height = 0;
  width = std::max(width, 0);

  int n = window_count();
  // Deleting comes before the_screen takes the new height: the heirs gain rows of the old layout,
  // and delta is measured from the old height.
  if (height != 0)
    n = delete_windows_for(height, n);

  int delta = height - the_screen->height;
  the_screen->width = width;
  the_screen->height = height;
  the_echo_area->first_row = echo_row;
  the_echo_area->width = width;

  if (n == 1 && windows->height == 0 && delta < 0)
    return;

  // Division truncates toward zero, so the remainder keeps delta's sign: -5 over 2 windows is -2
  // each and -1 more for the last.
  int each = delta / n;
  int leftover = delta - each * n;
  for (WINDOW *win = windows; win; win = win->next) {
    if (win->width != width && !(win->flags & WF_NO_MODELINE)) {
      win->width = width;
      new_modeline_buffer(win);
    }
    win->height += each;
    // Equal only when the window had no rows before, so nothing was yet set aside for its mode
    // line and the echo area: one window going from 0 to 24 rows gets 22.
    if (win->height == each)
      win->height -= the_echo_area->height + 1;
    place_below_predecessor(win);
    if (!win->next)
      win->height += leftover;
    if (win->node)
      recalculate_line_starts(win);
    win->flags |= WF_REDRAW;
  }
  if (each < 0 && windows->height != 0 && n >= 2)
    share_rows_out(n);
  close_the_chain();
}

WINDOW *window_make_window(NODE *node)
{
  WINDOW *active = active_window;
  if (!node)
    node = active->node;
  // Splitting needs at least 6 text rows; with fewer, null is returned and nothing has changed.
  if (active->height / 2 < 3)
    return nullptr;

  WINDOW *win = new_window();
  win->width = the_screen->width;
  // One row of the active window becomes a mode line. From 22 rows at row 0, the new window gets
  // 10 starting at row 12, and the active one keeps 11 with its mode line on row 11.
  win->height = active->height / 2 - 1;
  win->first_row = active->first_row + active->height - win->height;
  win->keymap = active->keymap;
  new_modeline_buffer(win);
  win->flags = WF_REDRAW | WF_VISIBLE;
  window_set_node_of_window(win, node);

  active->height -= win->height + 1;
  active->flags |= WF_REDRAW;
  window_adjust_pagetop(active);
  window_make_modeline(active);

  win->prev = active;
  win->next = active->next;
  if (active->next)
    active->next->prev = win;
  active->next = win;
  return win;
}

WINDOW *window_split_off(WINDOW *window, NODE *node)
{
  WINDOW *active = active_window;
  // window_make_window splits whatever window is active, so the given one stands in for the call,
  // and the old one comes back even when the split fails.
  active_window = window;
  WINDOW *split = window_make_window(node);
  active_window = active;
  return split;
}

void window_delete_window(WINDOW *win)
{
  if ((win == windows && !win->next) || (win->flags & WF_PERMANENT))
    return;
  WINDOW *next = win->next, *prev = win->prev;
  if (prev)
    prev->next = next;
  else
    windows = next;
  if (next)
    next->prev = prev;
  if (win == active_window)
    active_window = next ? next : prev;

  // The rows go to a neighbour that is active, the lower one first, else to the lower neighbour,
  // else the upper. One exists, since a sole window was refused above.
  WINDOW *heir;
  if (next && next == active_window)
    heir = next;
  else if (prev && prev == active_window)
    heir = prev;
  else
    heir = next ? next : prev;

  // The heir below moves up; its text stays on the rows it was on.
  if (heir == next) {
    int moved = heir->first_row - win->first_row;
    heir->first_row = win->first_row;
    heir->pagetop = std::max<window_index>(heir->pagetop - moved, 0);
  }
  heir->height += win->height + 1;
  heir->flags |= WF_REDRAW;
  free_window(win);
}

void window_change_window_height(WINDOW *win, int amount)
{
  if (!windows->next || amount == 0 || !window_in_chain(win))
    return;
  WINDOW *prev = win->prev, *next = win->next;

  if (amount < 0) {
    int n = -amount;
    if (win->height - n < 2)
      return;
    win->height -= n;
    // The upper neighbour gets the rows when it is the shorter of two or the only one; the window
    // then starts lower.
    if ((prev && next && prev->height < next->height) || !next) {
      prev->height += n;
      win->first_row += n;
      window_adjust_pagetop(prev);
    } else {
      next->height += n;
      next->first_row -= n;
      window_adjust_pagetop(next);
    }
  } else {
    // A neighbour must keep 3 rows when giving some up; a request beyond what both can spare
    // changes nothing.
    int next_avail = next ? next->height - 3 : 0;
    int prev_avail = prev ? prev->height - 3 : 0;
    if (amount > next_avail + prev_avail)
      return;
    // The lower neighbour gives all the rows if it is the only one, or if it would still have as
    // much to spare as the upper.
    if ((next && !prev) || next_avail - amount >= prev_avail) {
      win->height += amount;
      next->height -= amount;
      next->first_row += amount;
      window_adjust_pagetop(next);
    } else if ((prev && !next) || prev_avail - amount >= next_avail) {
      win->height += amount;
      prev->height -= amount;
      win->first_row -= amount;
      window_adjust_pagetop(prev);
    } else {
      // Even the two neighbours out, then take a row from each in turn.
      int evened = std::abs(prev_avail - next_avail);
      // Both neighbours exist here, and evened is less than amount, or a branch above would have
      // been taken. With 7 spare above, 5 below and amount 4, the upper gives 2, then each gives
      // 1, leaving 4 and 4.
      win->height += evened;
      if (prev_avail > next_avail) {
        prev->height -= evened;
        win->first_row -= evened;
      } else {
        next->height -= evened;
        next->first_row += evened;
      }
      amount -= evened;
      while (amount > 0) {
        win->height++;
        amount--;
        if (amount % 2) {
          prev->height--;
          win->first_row--;
        } else {
          next->height--;
          next->first_row++;
        }
      }
      window_adjust_pagetop(prev);
      window_adjust_pagetop(next);
    }
  }
  if (prev)
    prev->flags |= WF_REDRAW;
  if (next)
    next->flags |= WF_REDRAW;
  win->flags |= WF_REDRAW;
  window_adjust_pagetop(win);
}

void window_tile_windows(int style)
{
  auto takes_part = [style](const WINDOW *win) {
    return style == TILE_ALL || !internal_kivo_node_p(win->node);
  };
  int avail = 0, n = 0;
  for (WINDOW *win = windows; win; win = win->next)
    if (takes_part(win)) {
      avail += win->height;
      n++;
    }
  if (n < 2 || the_screen->height == 0)
    return;

  WINDOW *last_taking_part = nullptr;
  for (WINDOW *win = windows; win; win = win->next)
    if (takes_part(win)) {
      win->height = avail / n;
      last_taking_part = win;
    }
  // The last window taking part gets the remainder: 22 rows over three windows make 7, 7 and 8.
  last_taking_part->height += avail % n;
  // Windows that took no part keep their height but may still have to move, so the whole chain is
  // placed again from the top.
  for (WINDOW *win = windows; win; win = win->next) {
    place_below_predecessor(win);
    window_adjust_pagetop(win);
    win->flags |= WF_REDRAW;
  }
}

void window_mark_chain(WINDOW *first, int bits)
{
  for (WINDOW *win = first; win; win = win->next)
    win->flags |= bits;
}

void window_unmark_chain(WINDOW *first, int bits)
{
  for (WINDOW *win = first; win; win = win->next)
    win->flags &= ~bits;
}
