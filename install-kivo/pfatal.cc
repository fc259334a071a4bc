/*
 * Reports errno as it stands, so callers must preserve it until then.
 */
#include "pfatal.h"

#include <cerrno>
#include <cstring>

#include "diag.h"
#include "i18n.h"

void pfatal_with_name(const char *name)
{
  fatal(_("%s for %s"), strerror(errno), name);
}
