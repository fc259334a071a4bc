/*
 * Returns the input layer to its starting state by calling each stateful module's own reset in
 * turn, closing the keystroke record last.
 */
#include "input-reset.h"

#include "dribble.h"
#include "kivo-options.h"
#include "kivodoc.h"
#include "kivomap.h"
#include "session-dispatch.h"
#include "session-input.h"
#include "signals.h"

void kivo_input_reset()
{
  // With the key file read.
  kivomap_reset_keymaps();
  kivodoc_reset_buffers();
  kivo_options_reset_options();
  kivo_signals_reset();
  session_input_reset();
  session_dispatch_reset();
  close_dribble_file();
}
