#include "session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "config.h"
#include "display.h"
#include "doc-functions.h"
#include "dribble.h"
#include "echo-area-read.h"
#include "echo-area.h"
#include "footnotes.h"
#include "i18n.h"
#include "kivo-messages.h"
#include "kivo-options.h"
#include "kivodoc.h"
#include "kivomap.h"
#include "nodes-hooks.h"
#include "session-dispatch.h"
#include "session-error.h"
#include "session-history.h"
#include "session-input.h"
#include "session-input-wait.h"
#include "session-window.h"
#include "signals.h"
#include "string-printf.h"
#include "terminal.h"
#include "variables.h"
#include "window.h"

namespace {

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

void kivo_install_viewer_hooks()
{
  install_command_functions();
  inform_in_echo_area_hook = inform_in_echo_area;
  history_node_shown_hook = footnotes_follow_node;
  history_node_released_hook = echo_area_inform_of_released_node;
  history_window_forgotten_hook = echo_area_inform_of_deleted_window;
  kivo_read_and_dispatch_hook = kivo_read_and_dispatch;
}

void initialize_kivo_session(NODE *node, int clear_screen)
{
  kivo_install_viewer_hooks();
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
  initialize_kivo_keymaps(vi_keys_p ? VI_LIKE_KEYS : OLVEX_LIKE_KEYS);
  kivo_hold_reports(0);
  set_variables_from_key_file();
  window_initialize_windows(screenwidth, screenheight);
  // Once there are windows to redraw and before the screen image they are
  // redrawn into.
  initialize_kivo_signal_handler();
  display_initialize_display(screenwidth, screenheight);
  display_input_waiting_hook = kivo_any_buffered_input_p;
  kivo_set_node_of_window(0, active_window, node);
  window_deletion_notifier = kivo_forget_deleted_window;
  // Keys come from the --restore file first, when it opens, then from the
  // terminal.
  if (user_restore_filename)
    kivo_set_input_from_file(user_restore_filename);
  if (!kivo_input_stream) {
    setvbuf(stdin, nullptr, _IONBF, 0);
    kivo_input_stream = stdin;
  }
  echo_area_install_store_hooks();
  history_install_store_hooks();
  input_wait_install_store_hooks();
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
