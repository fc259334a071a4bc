#include "session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "config.h"
#include "display.h"
#include "dribble.h"
#include "echo-area-read.h"
#include "echo-area.h"
#include "i18n.h"
#include "kivo-messages.h"
#include "kivodoc.h"
#include "kivomap.h"
#include "nodes-hooks.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-history.h"
#include "session-input.h"
#include "session-window.h"
#include "signals.h"
#include "string-printf.h"
#include "terminal.h"
#include "window.h"

int kivo_quit_requested = 0;
int quit_kivo_immediately = 0;
VFunction kivo_last_executed_command = nullptr;
FILE *kivo_input_stream = nullptr;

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

// The session with the windows made so far, after a report of why no more
// could be made, which the welcome would cover.
void session_without_more_windows(const char *reason)
{
  display_update_display(windows);
  kivo_error("%s", reason);
  kivo_session();
}

// Whether standard input is open for reading, as a session needs it.
bool keys_can_be_read()
{
  int flags = fcntl(STDIN_FILENO, F_GETFL);
  return flags >= 0 && (flags & O_ACCMODE) != O_WRONLY;
}

}  // namespace

void session_reset_session()
{
  if (kivo_input_stream && kivo_input_stream != stdin)
    fclose(kivo_input_stream);
  kivo_input_stream = nullptr;
  kivo_quit_requested = 0;
  quit_kivo_immediately = 0;
  kivo_last_executed_command = nullptr;
}

void initialize_kivo_session(NODE *node, int clear_screen)
{
  if (!keys_can_be_read()) {
    kivo_error("%s", _("Cannot read keys: standard input is closed or not open for reading."));
    exit(1);
  }
  const char *terminal_name = getenv("TERM");
  terminal_initialize_terminal(terminal_name);
  if (terminal_is_dumb_p) {
    kivo_error(msg_term_too_dumb, terminal_name ? terminal_name : "dumb");
    exit(1);
  }
  if (clear_screen) {
    terminal_prep_terminal();
    terminal_clear_screen();
  }
  // The key file's reports wait for the screen.
  kivo_hold_reports(1);
  initialize_kivo_keymaps();
  kivo_hold_reports(0);
  window_initialize_windows(screenwidth, screenheight);
  // Once there are windows to redraw and before the screen image they are
  // redrawn into.
  initialize_kivo_signal_handler();
  display_initialize_display(screenwidth, screenheight);
  display_input_waiting_hook = kivo_any_buffered_input_p;
  kivo_set_node_of_window(0, active_window, node);
  window_deletion_notifier = kivo_forget_deleted_window;
  if (!kivo_input_stream) {
    setvbuf(stdin, nullptr, _IONBF, 0);
    kivo_input_stream = stdin;
  }
  echo_area_install_store_hooks();
  history_install_store_hooks();
  kivo_windows_initialized_p = 1;
}

void begin_kivo_session(NODE *initial_node)
{
  initialize_kivo_session(initial_node, 1);
  display_startup_message_and_start();
}

void begin_multiple_window_kivo_session(const char *filename, char **nodenames)
{
  for (int i = 0; nodenames[i]; i++) {
    NODE *node = kivo_get_node(filename, nodenames[i], 0);
    if (!node)
      break;
    if (i == 0) {
      initialize_kivo_session(node, 1);
      continue;
    }
    WINDOW *tallest = tallest_window();
    if (!tallest) {
      release_node(node);
      session_without_more_windows(msg_cant_find_window);
      return;
    }
    active_window = tallest;
    WINDOW *window = window_make_window(node);
    if (!window) {
      release_node(node);
      session_without_more_windows(msg_win_too_small);
      return;
    }
    window_tile_windows(TILE_ALL);
    remember_window_and_node(window, node);
  }
  display_startup_message_and_start();
}

void display_startup_message_and_start()
{
  // What went wrong while the session was set up comes first.
  if (!kivo_show_held_reports()) {
    // The version goes in before the keys: a key may be "%", and the text
    // with the keys in it is shown as it stands, never as a format.
    const char *format =
        _("Welcome to Kivo version %s. Type \\[get-help-window] for help, \\[menu-item] for menu item.");
    const std::string text = string_printf(format, VERSION);
    window_message_in_echo_area("%s", replace_in_documentation(text.c_str(), 0));
  }
  kivo_session();
}

void kivo_session()
{
  display_update_display(windows);
  kivo_last_executed_command = nullptr;
  kivo_read_and_dispatch();
  session_give_back_terminal();
  close_dribble_file();
}

void session_give_back_terminal()
{
  terminal_goto_xy(0, screenheight - 1);
  terminal_clear_to_eol();
  terminal_flush_output();
  terminal_unprep_terminal();
}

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
  }
}

void kivo_set_input_from_file(const char *filename)
{
  FILE *stream = fopen(filename, "r");
  if (!stream)
    return;
  if (kivo_input_stream && kivo_input_stream != stdin)
    fclose(kivo_input_stream);
  kivo_input_stream = stream;
  display_inhibited = 1;
}
