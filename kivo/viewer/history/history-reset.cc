#include "history-reset.h"

#include "gc.h"
#include "session-history.h"

void kivo_history_reset()
{
  // The records first: the texts they show may be among those collected.
  session_history_reset();
  gc_reset_pointers();
  gc_reset_settings();
}
