// Stand-ins for the two routines of point motion that completion uses,
// until point motion is built: the top line moves and the window is drawn
// again, never by scrolling the terminal, and paging stays within the node.
#include "session-motion.h"

#include <algorithm>

#include "session-dispatch.h"
#include "window.h"

void set_window_pagetop(WINDOW *window, int desired_top)
{
  if (!window->node || window->line_count == 0)
    return;
  desired_top = std::clamp(desired_top, 0, static_cast<int>(window->line_count) - 1);
  if (desired_top == window->pagetop)
    return;
  window->pagetop = desired_top;
  int line = window_line_of_point(window);
  if (line < desired_top || line > desired_top + window->height - 1)
    window->point = window->line_starts[desired_top] - window->node->contents;
  window->flags |= WF_REDRAW;
}

void kivo_scroll_forward(WINDOW *window, int count, unsigned char)
{
  int lines = kivo_explicit_arg || (count != 1 && count != -1) ? count : window->height - 2;
  if (count < 0 && lines > 0)
    lines = -lines;
  int desired = window->pagetop + lines;
  if (desired >= window->line_count)
    desired = static_cast<int>(window->line_count) - 2;
  if (lines > 0 && desired < window->pagetop)
    return;
  set_window_pagetop(window, desired);
}
