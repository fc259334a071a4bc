// STAND-IN until session-motion lands (see motion-stand-in.h).
#include "motion-stand-in.h"

#include <algorithm>

#include "session-dispatch.h"
#include "window.h"

void kivo_scroll_forward(WINDOW *window, int count, unsigned char)
{
  if (!window->node || window->line_count == 0)
    return;
  int direction = count < 0 ? -1 : 1;
  int amount = count < 0 ? -count : count;
  // A plain count of 1 or -1 pages: a height of 20 gives 18 lines, and a tiny window still moves
  // one. A typed 1 sets kivo_explicit_arg and moves one line.
  int lines = amount == 1 && !kivo_explicit_arg ? std::max(window->height - 2, 1) : amount;
  // The early return on line_count 0 keeps the upper bound from falling below 0.
  int top = std::clamp(window->pagetop + direction * lines, 0,
                       static_cast<int>(window->line_count) - 1);
  if (top == window->pagetop)
    return;
  window->pagetop = top;
  window->point = window->line_starts[top] - window->node->contents;
  window->flags |= WF_REDRAW;
}

void kivo_show_point(WINDOW *window)
{
  window_adjust_pagetop(window);
}
