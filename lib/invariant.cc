#include "invariant.h"

#include <cstdio>
#include <cstdlib>

#include "i18n.h"
#include "xalloc.h"

void invariant_failed(const char *expression, const char *file, int line)
{
  // As for exhausted memory: a program that took over the terminal gives it
  // back first, so that the message stays visible.
  if (xalloc_die_hook)
    xalloc_die_hook();
  fflush(stdout);
  fprintf(stderr, "%s: %s:%d: broken invariant: %s\n", program_name ? program_name : PACKAGE,
          file, line, expression);
  abort();
}
