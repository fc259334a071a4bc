#include "screen-reset.h"

#include "display-layout.h"
#include "display.h"
#include "echo-area.h"
#include "session-error.h"
#include "terminal.h"
#include "window.h"

void kivo_screen_reset()
{
  // The echo area's messages are nodes its window may show.
  echo_area_reset_messages();
  window_reset_windows();
  display_reset_display();
  display_layout_reset_settings();
  session_error_reset_flags();
  terminal_reset_driver();
}
