// The viewer and the document store under it as a run finds them: no
// windows, no screen image, no message, no options parsed, the terminal
// driver without a description or hooks. Like fresh_store, made at the start
// of a test and reset again at its end; the viewer goes first, since its
// windows show the store's nodes.
#pragma once

#include "display-layout.h"
#include "display.h"
#include "dribble.h"
#include "echo-area.h"
#include "fresh-store.h"
#include "indices.h"
#include "kivo-options.h"
#include "kivodoc.h"
#include "kivomap.h"
#include "session-dump.h"
#include "session-error.h"
#include "session-goto.h"
#include "session.h"
#include "terminal.h"
#include "window.h"

inline void reset_viewer()
{
  echo_area_reset_messages();
  kivomap_reset_keymaps();
  kivodoc_reset_buffers();
  window_reset_windows();
  display_reset_display();
  display_layout_reset_settings();
  indices_reset_index();
  kivo_options_reset_options();
  session_error_reset_flags();
  session_goto_reset_first_arg();
  session_reset_input();
  initialize_dumping();
  close_dribble_file();
  terminal_reset_driver();
  reset_store();
}

using fresh_viewer = fresh_state<reset_viewer>;
