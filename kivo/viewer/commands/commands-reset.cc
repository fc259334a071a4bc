/*
 * Runs the command modules' own resets in turn, so that what counts as a default stays with the
 * module that owns the setting. Dumping is put back through initialize_dumping, and nothing is
 * reported back.
 */
#include "commands-reset.h"

#include "footnotes.h"
#include "indices.h"
#include "session-dump.h"
#include "session-goto.h"
#include "session-help.h"
#include "session-index.h"
#include "session-isearch.h"
#include "session-motion.h"
#include "session-node-search.h"
#include "session-search.h"
#include "session-traversal.h"
#include "session-window.h"

void kivo_commands_reset()
{
  footnotes_reset_settings();
  indices_reset_index();
  session_index_reset();
  session_index_virtual_reset();
  session_goto_reset_first_arg();
  session_help_reset();
  session_window_reset_settings();
  session_traversal_reset();
  session_motion_reset();
  session_search_reset();
  session_isearch_reset();
  session_node_search_reset();
  initialize_dumping();
}
