// STAND-IN until session-motion lands (see motion-stand-ins.h): the cursor
// goes to the start of the line, not to the goal column.
#include "motion-stand-ins.h"

#include "window.h"

void internal_next_line(WINDOW *window, int count, unsigned char)
{
  if (count < 0 || count >= window->line_count)
    return;
  long line = window_line_of_point(window) + count;
  if (line >= window->line_count)
    return;
  window->point = window->line_starts[line] - window->node->contents;
  window_adjust_pagetop(window);
}
