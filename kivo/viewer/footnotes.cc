#include "footnotes.h"

int auto_footnotes_p = 0;

void footnotes_reset_settings()
{
  auto_footnotes_p = 0;
}

// Stand-in until footnotes can be found: every node has none.
int kivo_get_or_remove_footnotes(WINDOW *)
{
  return 1;
}
