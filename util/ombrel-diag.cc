/*
 * Both reports read errno, so call them before anything else can change it.
 */
#include "ombrel-diag.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "report.h"

namespace ombrel {

void perror_with_name(const char *name)
{
  report_on_stderr(nullptr, "%s: %s", name, strerror(errno));
}

void pfatal_with_name(const char *name)
{
  perror_with_name(name);
  exit(1);
}

}  // namespace ombrel
