#include "viewer-reset.h"

#include "commands-reset.h"
#include "echo-area-reset.h"
#include "history-reset.h"
#include "input-reset.h"
#include "screen-reset.h"
#include "store-reset.h"

void kivo_viewer_reset()
{
  // The histories first: they own the node records that windows, reads and
  // commands point at. Then the layers from the top down, so that nothing
  // is left pointing into what a lower layer frees, and the store last, as
  // the windows show its nodes. The tables and the session start keep no
  // state of their own.
  kivo_history_reset();
  kivo_commands_reset();
  kivo_echo_area_reset();
  kivo_input_reset();
  kivo_screen_reset();
  kivo_store_reset();
}
