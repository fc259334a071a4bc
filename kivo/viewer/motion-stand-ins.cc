// STAND-IN until session-motion lands (see motion-stand-ins.h): the cursor
// goes to the start of a line, not to the goal column.
#include "motion-stand-ins.h"

#include "kivo-messages.h"
#include "session-error.h"
#include "window.h"

int cursor_movement_scrolls_p = 1;
int kivo_scroll_behaviour = SCROLL_CONTINUOUS;

void session_motion_reset()
{
  cursor_movement_scrolls_p = 1;
  kivo_scroll_behaviour = SCROLL_CONTINUOUS;
}

void move_to_new_line(int old, int new_line, WINDOW *window)
{
  if (old == -1) {
    kivo_error("%s", msg_cant_find_point);
    return;
  }
  if (new_line < 0 || new_line >= window->line_count)
    return;
  window->point = window->line_starts[new_line] - window->node->contents;
  window_adjust_pagetop(window);
}

void internal_next_line(WINDOW *window, int count, unsigned char)
{
  if (count < 0 || count >= window->line_count)
    return;
  move_to_new_line(window_line_of_point(window), window_line_of_point(window) + count, window);
}
