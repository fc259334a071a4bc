// The viewer and the document store under it as a run finds them: no
// windows, no screen image, no message, no options parsed, the terminal
// driver without a description or hooks. Like fresh_store, made at the start
// of a test and reset again at its end; the viewer goes first, since its
// windows show the store's nodes.
#pragma once

#include "display-layout.h"
#include "display.h"
#include "dribble.h"
#include "echo-area-complete.h"
#include "echo-area-edit.h"
#include "echo-area-read.h"
#include "echo-area.h"
#include "footnotes.h"
#include "fresh-store.h"
#include "gc.h"
#include "indices.h"
#include "kivo-options.h"
#include "kivodoc.h"
#include "kivomap.h"
#include "session-dispatch.h"
#include "session-dump.h"
#include "session-error.h"
#include "session-goto.h"
#include "session-help.h"
#include "session-history-kill.h"
#include "session-history.h"
#include "session-index.h"
#include "session-input.h"
#include "session-isearch.h"
#include "session-motion.h"
#include "session-node-search.h"
#include "session-search.h"
#include "session-traversal.h"
#include "session-window.h"
#include "signals.h"
#include "terminal.h"
#include "window.h"

inline void reset_viewer()
{
  // The histories first: they hold what windows show and texts collected.
  session_history_reset();
  gc_reset_pointers();
  gc_reset_settings();
  echo_area_reset_messages();
  echo_area_read_reset();
  echo_area_kill_ring_reset();
  echo_area_completion_reset();
  footnotes_reset_settings();
  kivomap_reset_keymaps();
  kivodoc_reset_buffers();
  window_reset_windows();
  display_reset_display();
  display_layout_reset_settings();
  indices_reset_index();
  session_index_reset();
  session_index_virtual_reset();
  kivo_options_reset_options();
  session_error_reset_flags();
  session_goto_reset_first_arg();
  session_help_reset();
  session_window_reset_settings();
  session_traversal_reset();
  kivo_signals_reset();
  session_input_reset();
  session_motion_reset();
  session_search_reset();
  session_isearch_reset();
  session_node_search_reset();
  session_dispatch_reset();
  initialize_dumping();
  close_dribble_file();
  terminal_reset_driver();
  reset_store();
}

using fresh_viewer = fresh_state<reset_viewer>;
