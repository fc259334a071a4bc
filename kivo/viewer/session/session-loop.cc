// The command loop, which every read in the echo area runs again within
// itself.
#include "session-loop.h"

#include "display.h"
#include "doc.h"
#include "echo-area-read.h"
#include "echo-area.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-input.h"
#include "window.h"

namespace {

VFunction command_function(const char *name)
{
  return function_doc_array[kivo_command_code(name)].func;
}

// The request is answered once: by ending this level or every level.
bool take_quit_request()
{
  bool requested = kivo_quit_requested;
  kivo_quit_requested = 0;
  return requested;
}

}  // namespace

void kivo_read_and_dispatch()
{
  // After vertical motion the next one keeps aiming at the same column.
  const VFunction next_line = command_function("next-line");
  const VFunction prev_line = command_function("prev-line");
  const VFunction ea_newline = command_function("echo-area-newline");
  int done = 0;
  while (!done && !quit_kivo_immediately) {
    if (kivo_last_executed_command != next_line && kivo_last_executed_command != prev_line)
      active_window->goal_column = -1;
    int kills_before = 0;
    if (echo_area_is_active) {
      kills_before = echo_area_last_command_was_kill;
      echo_area_prep_read();
    }
    // Typed-ahead keys run without a redraw between them.
    if (!kivo_any_buffered_input_p())
      display_update_display(windows);
    display_cursor_at_point(active_window);
    kivo_initialize_numeric_arg();
    initialize_keyseq();
    unsigned char key = kivo_get_input_char();
    // A message stays until the next key.
    if (!echo_area_is_active)
      window_clear_echo_area();
    kivo_error_was_printed = 0;
    kivo_dispatch_on_key(key, active_window->keymap);

    if (echo_area_is_active) {
      // A run of kills ends with a command that did not kill.
      if (echo_area_last_command_was_kill == kills_before)
        echo_area_last_command_was_kill = 0;
      if (ea_last_executed_command == ea_newline || kivo_aborted_echo_area) {
        ea_last_executed_command = nullptr;
        done = 1;
      }
      if (take_quit_request())
        quit_kivo_immediately = 1;
    } else if (take_quit_request()) {
      done = 1;
    }
    // Input that ended ends every level, as quit in a prompt does.
    if (kivo_input_ended)
      quit_kivo_immediately = 1;
  }
}
