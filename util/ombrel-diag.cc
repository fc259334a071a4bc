#include "ombrel-diag.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "i18n.h"

namespace ombrel {

void perror_with_name(const char *name)
{
  fprintf(stderr, "%s: %s: %s\n", program_name, name, strerror(errno));
}

void pfatal_with_name(const char *name)
{
  perror_with_name(name);
  exit(1);
}

}  // namespace ombrel
